/*
 * Lets the user pick a country and then one of its own customs offices. A change of country fills
 * the office list again, OK demands an office, and the choice is read through nombre_aduana and
 * codigo_pais.
 */
#include "masterdata/ui/frm_aduana_sel.h"

#include <QComboBox>
#include <QPushButton>

#include "core/ui/controles.h"
#include "core/ui/lleno_controles.h"
#include "core/ui/ventana_registro.h"
#include "masterdata/aduanas.h"
#include "masterdata/paises.h"
#include "masterdata/ui/pais_elegido.h"

Tfrm_seladuana::Tfrm_seladuana(QWidget *parent) : QDialog(parent)
{
    setObjectName("frm_seladuana");
    setWindowTitle("Seleccionar Zezezi");
    pais = lista(this, "pais");
    aduana = lista(this, "aduana");
    coloco_formulario(this, formulario({{"Pais:", pais}, {"Zezezi:", aduana}}), btnAceptar, btnCancelar,
                      {.por_defecto = true});
    setMinimumWidth(380);
    connect(btnAceptar, &QPushButton::clicked, this, &Tfrm_seladuana::okClick);

    if (paises)
        lleno_combo(pais, paises->nombres_tipo_1());
    // Connected after the country list is filled, so the filling itself asks for no offices.
    connect(pais, &QComboBox::currentIndexChanged, this, [this] {
        if (aduanas)
            lleno_combo(aduana, aduanas->nombres_propias(codigo_pais()));
    });
}

// Empty while no office is chosen, a state in which okClick does not accept.
QString Tfrm_seladuana::nombre_aduana() const { return texto_elegido(aduana); }

int Tfrm_seladuana::codigo_pais() const { return codigo_pais_elegido(pais); }

void Tfrm_seladuana::okClick()
{
    acepto(this, {.chequeos = {
                      {[this] { return aduana->currentIndex() < 0; }, "Debe seleccionar Zezezi a Modificar", aduana}}});
}
