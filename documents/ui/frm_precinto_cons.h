#pragma once
#include <QDialog>

class QComboBox;
class QLineEdit;
class QPushButton;

// "Precinto de Consolidado": a seal of a consolidated DUA, its type and number.
class TFrmPrecintoCons : public QDialog {
    Q_OBJECT
public:
    explicit TFrmPrecintoCons(QWidget *parent = nullptr);

    QComboBox *tipo_precinto;
    QLineEdit *numero;
    QPushButton *btnAceptar, *btnCancelar;
};
