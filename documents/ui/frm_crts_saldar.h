#pragma once
// "Saldar Crt's": the CRTs of a company that still have lines with balance;
// the ticked ones are settled (no longer offered to manifests).
#include <QDialog>
#include <QList>
#include <QStringList>

class QCheckBox;
class QComboBox;
class QToolButton;
class QTreeWidget;

class Tfrm_saldar_crts : public QDialog {
    Q_OBJECT
public:
    explicit Tfrm_saldar_crts(QWidget *parent = nullptr);

    QComboBox *empresa;
    QTreeWidget *lista;
    QCheckBox *CheckBox1;
    QToolButton *SpeedButton1;

    void cargo_lista();
    void SpeedButton1Click();
};

// Shared by the two bulk windows: a checkable list of CRTs and its "Marcar Todos".
void marco_todos(QTreeWidget *lista, bool marcar);
QList<int> crts_marcados(const QTreeWidget *lista);
QTreeWidget *lista_crts(QWidget *padre, const QStringList &columnas);
