#pragma once
// "Saldar Crt's": the CRTs of a company that still have lines with balance;
// the ticked ones are settled (no longer offered to manifests).
#include <QDialog>
#include <QList>
#include <QStringList>

class QCheckBox;
class QComboBox;
class QHBoxLayout;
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
// Their company combo: the own companies, sorted, none chosen.
void empresas_sin_elegir(QComboBox *combo);
// Their bottom row: "Marcar Todos" (`marcar`), ticking or clearing every CRT of
// `lista`, and at the right the button `boton` reading `texto`.
QHBoxLayout *pie_marcados(QWidget *padre, QTreeWidget *lista, QCheckBox *&marcar, QToolButton *&boton,
                          const QString &texto);
