#include "masterdata/ui/frm_representante_sel.h"

#include <QPushButton>

#include "masterdata/representante.h"
#include "masterdata/ui/chequeos.h"
#include "masterdata/ui/formulario_ventana.h"

TFormSelRep::TFormSelRep(QWidget *parent) : QDialog(parent)
{
    setObjectName("FormSelRep");
    setWindowTitle("Seleccion de Representante");
    nombre = lista(this, "nombre");
    coloco_formulario(this, formulario({{"Nombre:", nombre}}), btnAceptar, "btnAceptar", btnCancelar);
    setMinimumWidth(380);
    connect(btnAceptar, &QPushButton::clicked, this, &TFormSelRep::okClick);
    if (representante)
        representante->cargo_combo(nombre);
}

QString TFormSelRep::nombre_elegido() const { return texto_elegido(nombre); }

void TFormSelRep::okClick()
{
    if (!verifico({{[this] { return nombre->currentIndex() < 0; }, "Debe seleccionar Representante", nombre}}))
        return;
    accept();
}
