#pragma once
// "Operador Economico Autorizado": one authorized economic operator of the
// manifest (country, role, fiscal identifier), edited in memory; "Aceptar"
// runs the checks and copies the controls into the operator.
#include <vector>

#include "core/ui/chequeos.h"
#include "core/ui/ventana_registro.h"

class QComboBox;
class QLineEdit;
class QPushButton;
class TOperadorEconomicoAutorizado;

class TformOperador : public TVentanaRegistro {
    Q_OBJECT
public:
    explicit TformOperador(QWidget *parent = nullptr);

    TOperadorEconomicoAutorizado *Op = nullptr;

    QComboBox *paises, *Roles;
    QLineEdit *idfiscal;
    QPushButton *OKBtn, *CancelBtn;

    void cargo_form();
    std::vector<Chequeo> chequeos();
    void okClick();
};
