/*
 * Shows one CRT line and container and lets the user change the packages and the operation. OK
 * passes the checks on the packages to acepto; they use the number tests shared with the CRT line
 * form. The caller sets bultos_linea before OK, since it is the upper limit.
 */
#include "documents/ui/frmasocont.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

#include "core/ui/chequeo_tecleo.h"
#include "core/ui/controles.h"
#include "documents/mic_tablas.h"
#include "documents/ui/lin_crt.h"

Tfrmasocont::Tfrmasocont(QWidget *parent) : TVentanaRegistro(parent)
{
    setObjectName("frmasocont");
    setWindowTitle("Asociacion Crt - Contenedor");
    conocimiento = edit_texto(this, "conocimiento");
    linea = edit_texto(this, "linea");
    contenedor = edit_texto(this, "contenedor", tablas_mic::asociaciones().largo("contenedor"));
    for (QLineEdit *e : {conocimiento, linea, contenedor})
        e->setReadOnly(true);
    bultos = edit_numero(this, "bultos");
    operacion = lista(this, "operacion");
    operacion->addItems({"", "Alta", "Baja", "Modificacion"});
    coloco_formulario(this,
                      formulario({{"Conocimiento:", conocimiento},
                                  {"Linea:", linea},
                                  {"Contenedor:", contenedor},
                                  {"Bultos:", bultos},
                                  {"Operacion:", operacion}}),
                      btnAceptar, btnCancelar);
    connect(btnAceptar, &QPushButton::clicked, this, &Tfrmasocont::okClick);
}

std::vector<Chequeo> Tfrmasocont::chequeos()
{
    // A blank or zero count passes the second check. With bultos_linea at 10, 10 packages pass and
    // 11 are refused; left at its default of 0, a positive count is refused.
    return {
        chequeo_tecleo(bultos, "Bultos", Tecleo::Entero),
        {[this] { return !numero_opcional(bultos->text()); }, "Cantidad de Bultos Incorrecta", bultos},
        {[this] { return leo_numero_tecleado(bultos->text()) > bultos_linea; },
         "Los bultos del contenedor no pueden superar los de la linea (" + entero_campo(bultos_linea) + ")", bultos},
    };
}

// The checks are built again on each press because the limit's message takes the value of
// bultos_linea at that moment.
void Tfrmasocont::okClick() { acepto(this, {.chequeos = chequeos()}); }
