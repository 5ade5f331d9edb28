#pragma once
// The new-user window.
#include <QDialog>

#include <QString>

class QLineEdit;
class QPushButton;
class usuario_t;

// "Usuario Nuevo": creates users one after another; each is saved at once.
class Tseg_frmusuario : public QDialog {
    Q_OBJECT
public:
    // `minimo`/`maximo`: the password limits of the administered program (0: none).
    // `editado`: the object each new user is saved through.
    Tseg_frmusuario(usuario_t &editado, int minimo, int maximo, QWidget *parent = nullptr);

    void crear_click();

    QLineEdit *usuario, *nombre, *pass1, *pass2, *mail;
    QPushButton *crear, *cerrar;
    int minPass = 0, maxPass = 0;

private:
    void limpio();
    usuario_t &editado_;
};

// Password and confirmation differ.
inline const QString kNoConfirmada = QString::fromUtf8(
    "La contraseña no se confirmo correctamente. Asegurese que la Contraseña y la confirmacion sean identicas");
