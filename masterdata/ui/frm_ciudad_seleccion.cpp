/*
 * Asks for a country and one of its cities and gives the city's code to the caller. Changing the
 * country refills the cities; Aceptar demands both choices, and codigo_ciudad turns them into a
 * code on request.
 */
#include "masterdata/ui/frm_ciudad_seleccion.h"

#include <QComboBox>
#include <QFormLayout>
#include <QPushButton>

#include "core/ui/controles.h"
#include "core/ui/lleno_controles.h"
#include "core/ui/ventana_registro.h"
#include "masterdata/ciudades.h"
#include "masterdata/empresas_referencias.h"

TFrm_SeleccionarCiudad::TFrm_SeleccionarCiudad(QWidget *parent) : QDialog(parent)
{
    setObjectName("Frm_SeleccionarCiudad");
    setWindowTitle("Seleccione ciudad");
    cmbPais = lista(this, "cmbPais");
    cmbCiudad = lista(this, "cmbCiudad");
    for (QComboBox *c : {cmbPais, cmbCiudad})
        c->setMinimumContentsLength(20);
    coloco_formulario(this, formulario({{"Pais:", cmbPais}, {"Ciudad:", cmbCiudad}}), BitBtn1, BitBtn2,
                      {.aceptar = "BitBtn1", .cancelar = "BitBtn2", .por_defecto = true});
    connect(BitBtn1, &QPushButton::clicked, this, &TFrm_SeleccionarCiudad::BitBtn1Click);

    referencias::cargo_paises_sin_eleccion(cmbPais);
    connect(cmbPais, &QComboBox::currentIndexChanged, this, [this] {
        lleno_combo(cmbCiudad, Ciudades->nombres(referencias::codigo_pais(texto_elegido(cmbPais))));
        // Clears the first item Qt selects by itself, so a city counts as chosen only when the
        // user picks it.
        cmbCiudad->setCurrentIndex(-1);
    });
}

int TFrm_SeleccionarCiudad::codigo_ciudad() const
{
    const QString ciudad = texto_elegido(cmbCiudad);
    // With no city chosen the answer is 0 and no lookup is made.
    if (ciudad.isEmpty())
        return 0;
    return Ciudades->doy_Codigo_Por_Pais_y_Nombre(referencias::codigo_pais(texto_elegido(cmbPais)), ciudad);
}

void TFrm_SeleccionarCiudad::BitBtn1Click()
{
    // Only checks, with no copy or save step: this window changes no data.
    acepto(this,
           {.chequeos = {{[this] { return cmbPais->currentIndex() < 0; }, "Debe seleccionar un pais", cmbPais},
                         {[this] { return cmbCiudad->currentIndex() < 0; }, "Debe seleccionar un ciudad", cmbCiudad}}});
}
