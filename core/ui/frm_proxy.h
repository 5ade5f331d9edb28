#pragma once
#include "core/ui/ventana_registro.h"

class QComboBox;
class QLineEdit;
class QPushButton;

// The proxy of the workstation's web requests: the per-user proxy settings
// that every request of the HTTP client reads.
class TfrmProxy : public TVentanaRegistro {
    Q_OBJECT
public:
    explicit TfrmProxy(QWidget *parent = nullptr);

    // Fills the controls from the stored proxy settings.
    void cargo_form();
    // Checks the port and stores; closes with OK when stored.
    void OKClick();

    QLineEdit *txtHost, *txtUsuario, *txtContrasena, *txtPuerto;
    // "Sin autenticacion", "Basica", "Digest", "NTLM": the item index is the
    // stored authentication code.
    QComboBox *cboAutenticacion;
    QPushButton *OK, *Cancelar;

private:
    int auth_cargada_ = 0;  // kept when the stored code is not in the list
};
