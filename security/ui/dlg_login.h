#pragma once
#include <QDialog>

class QLineEdit;
class QPushButton;

// The login dialog of the security component: user name and password.
class Tdlg_login : public QDialog {
    Q_OBJECT
public:
    explicit Tdlg_login(QWidget *parent = nullptr);

    QLineEdit *usuario = nullptr;
    QLineEdit *clave = nullptr;
    QPushButton *aceptar = nullptr;
    QPushButton *cancelar = nullptr;
};
