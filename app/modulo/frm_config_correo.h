#pragma once
#include <QWidget>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;

// The settings window's mail page: the SMTP account, the sender, the desktop
// mail program, and beside the mail password the workstation's database
// password (PASSWD), both shown masked.
class TPaginaCorreo : public QWidget {
    Q_OBJECT
public:
    explicit TPaginaCorreo(QWidget *parent = nullptr);
    void cargo();
    void salvo();

    QLineEdit *txtHost, *txtPuerto, *txtUsuario, *txtContrasena, *txtRemitente, *txtNombre, *txtCCO;
    QLineEdit *txtContrasenaBD;
    QCheckBox *chkValidarEmail, *chkMailEnvioPorSmtp;
    QComboBox *cboClienteCorreo;
    QPushButton *btnProbarConexion;
};
