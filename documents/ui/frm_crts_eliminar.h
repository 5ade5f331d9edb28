#pragma once
// "Eliminar Crt's NO Afectados": the CRTs of a company created in a date range
// that no manifest carries; the ticked ones are deleted after one question,
// each in its own unit that checks again that no manifest carries it.
#include <QDialog>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;
class QToolButton;
class QTreeWidget;

class Tfrmelimino_crt : public QDialog {
    Q_OBJECT
public:
    explicit Tfrmelimino_crt(QWidget *parent = nullptr);

    QComboBox *empresa;
    QLineEdit *txtFechaDesde, *txtFechaHasta;
    QToolButton *btnBuscar;
    QTreeWidget *lista;
    QCheckBox *CheckBox1;
    QToolButton *SpeedButton1;

    void btnBuscarClick();
    void SpeedButton1Click();
};
