/*
 * Asks for the type and the number of one seal. OK hands acepto two checks, a chosen type and a
 * number that is not blank, each tied to the field it concerns.
 */
#include "documents/ui/frm_precinto_cons.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

#include "core/ui/controles.h"
#include "core/ui/ventana_registro.h"
#include "documents/consolidado.h"
#include "masterdata/te_tipo_precinto.h"

TFrmPrecintoCons::TFrmPrecintoCons(QWidget *parent) : TVentanaRegistro(parent)
{
    setObjectName("FrmPrecintoCons");
    setWindowTitle("Precinto de Consolidado");
    tipo_precinto = lista(this, "tipo_precinto");
    // The type table is a global that can be null; the list is then not filled here.
    if (te_tipo_precinto)
        te_tipo_precinto->cargo_combo(tipo_precinto);
    numero = edit_texto(this, "numero", tablas_consolidado::precintos().largo("numero"));
    coloco_formulario(this, formulario({{"Tipo de Precinto:", tipo_precinto}, {"Numero:", numero}}), btnAceptar,
                      btnCancelar);
    connect(btnAceptar, &QPushButton::clicked, this, [this] {
        // The number is trimmed for the test alone: three spaces count as empty, while the field
        // keeps its text as typed.
        acepto(this, {.chequeos = {{[this] { return tipo_precinto->currentIndex() < 0; },
                                    "Seleccione el tipo de precinto", tipo_precinto},
                                   {[this] { return numero->text().trimmed().isEmpty(); },
                                    "Ingrese el numero del precinto", numero}}});
    });
}
