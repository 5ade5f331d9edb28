#pragma once
// "Cuenta de Correo": edits one sending account (account panel) or one
// recipient (recipient panel) of the address book; the caller shows one of
// the two panels and says whether the entry is new (`alta`).
#include <vector>

#include "core/ui/ventana_registro.h"

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;
struct Chequeo;

class Tcuenta : public TVentanaRegistro {
    Q_OBJECT
public:
    enum class Panel { Cuenta, Destino };
    Tcuenta(Panel panel, bool alta, QWidget *parent = nullptr);

    // The loaded account (`origenes`) or recipient (`destinos`) into the
    // controls. An account's name and default mark cannot be changed here.
    void CargoForm();
    std::vector<Chequeo> chequeos();
    // Checks, copies into the account or recipient and saves; the dialog
    // closes only when it was saved.
    void AceptarClick();

    QLineEdit *nombre, *casilla;
    QWidget *panel_cuenta, *panel_destino;
    QLineEdit *servidor, *usuario;
    QCheckBox *predeterminada;
    QComboBox *zezezi;
    QPushButton *btnAceptar, *btnCancelar;

private:
    Panel panel_;
    bool alta_;
    QString nombre_anterior_;  // the recipient's name when it was loaded
};
