#pragma once
#include <QWidget>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;

// The settings window's mail page: the SMTP account, the sender and the
// desktop mail program.
class TPaginaCorreo : public QWidget {
    Q_OBJECT
public:
    explicit TPaginaCorreo(QWidget *parent = nullptr);
    void cargo();
    void salvo();

    QLineEdit *txtHost, *txtPuerto, *txtUsuario, *txtContrasena, *txtRemitente, *txtNombre, *txtCCO;
    QCheckBox *chkValidarEmail, *chkMailEnvioPorSmtp;
    QComboBox *cboClienteCorreo;
    QPushButton *btnProbarConexion;
};
