#pragma once
#include <QDialog>

class QLineEdit;
class QPushButton;

// "Precinto": one seal number.
class Tfrmprecinto : public QDialog {
    Q_OBJECT
public:
    explicit Tfrmprecinto(QWidget *parent = nullptr);

    QLineEdit *numero;
    QPushButton *btnAceptar, *btnCancelar;
};
