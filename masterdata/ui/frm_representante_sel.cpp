/*
 * Lets the user pick one representative by name; the caller reads the choice through
 * nombre_elegido after the dialog has closed.
 */
#include "masterdata/ui/frm_representante_sel.h"

#include <QComboBox>
#include <QPushButton>

#include "core/ui/controles.h"
#include "core/ui/lleno_controles.h"
#include "core/ui/ventana_registro.h"
#include "masterdata/representante.h"

TFormSelRep::TFormSelRep(QWidget *parent) : QDialog(parent)
{
    setObjectName("FormSelRep");
    setWindowTitle("Seleccion de Representante");
    nombre = lista(this, "nombre");
    coloco_formulario(this, formulario({{"Nombre:", nombre}}), btnAceptar, btnCancelar, {.por_defecto = true});
    setMinimumWidth(380);
    connect(btnAceptar, &QPushButton::clicked, this, &TFormSelRep::okClick);
    // Without the global representative the list stays empty, and the check in okClick then finds
    // nothing selected.
    if (representante)
        lleno_combo(nombre, representante->nombres());
}

QString TFormSelRep::nombre_elegido() const { return texto_elegido(nombre); }

void TFormSelRep::okClick()
{
    // A check is a condition that is true when the input is bad.
    acepto(this,
           {.chequeos = {{[this] { return nombre->currentIndex() < 0; }, "Debe seleccionar Representante", nombre}}});
}
