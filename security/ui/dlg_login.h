#pragma once
// The login dialog.
#include <QDialog>

class QLineEdit;
class QPushButton;

// The login dialog of the security component: user name and password.
class Tdlg_login : public QDialog {
    Q_OBJECT
public:
    explicit Tdlg_login(QWidget *parent = nullptr);

    // Fills the fields; the cursor goes to the user name when it is empty,
    // to the password otherwise.
    void lleno(const QString &nombre, const QString &contrasena);

    QLineEdit *usuario = nullptr;
    QLineEdit *clave = nullptr;
    QPushButton *aceptar = nullptr;
    QPushButton *cancelar = nullptr;
};
