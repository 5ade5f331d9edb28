#pragma once
// The properties window of a user.
#include "core/ui/ventana_registro.h"

class QLabel;
class QLineEdit;
class QWidget;
class TListaMiembros;
class Grupo_t;
class usuario_t;

// A user's properties: names, password and groups. Closing it over changes
// asks first, as every record window does.
class Tseg_prop_usuario : public TVentanaRegistro {
    Q_OBJECT
public:
    // `editado`: the user edited, already loaded; `de_grupos` lists the groups.
    Tseg_prop_usuario(usuario_t &editado, Grupo_t &de_grupos, QWidget *parent = nullptr);

    void cargo_form(int usuario_logueado, bool es_administrador);
    void aceptar_click();

    QLabel *usuario;
    QLineEdit *nombre, *mail, *pass1, *pass2;
    QWidget *pass;
    TListaMiembros *grupos_usr, *grupos;

private:
    usuario_t &editado_;
    Grupo_t &grupos_;
};
