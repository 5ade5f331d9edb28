/*
 * Enters a semi-trailer with fewer fields than the full window, writing them into the global
 * `semis` on OK and saving it. Chassis and capacities are not touched here and keep whatever
 * `semis` held, so its state before the window opens matters.
 */
#include "masterdata/ui/frm_semi_alta.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

#include "core/ui/controles.h"
#include "core/ui/lleno_controles.h"
#include "core/ui/ventana_registro.h"
#include "masterdata/propietarios.h"
#include "masterdata/semis.h"
#include "masterdata/ui/panel_vehiculo.h"

TfrmAltaSemis::TfrmAltaSemis(QWidget *parent) : TVentanaRegistro(parent)
{
    setObjectName("frmAltaSemis");
    setWindowTitle("Alta de Semi");
    const DescripcionTabla &d = semis_t::tabla();
    matricula = edit_mayusculas(this, "matricula", d.largo("matricula"));
    marca = edit_mayusculas(this, "marca", d.largo("marca"));
    modelo = edit_mayusculas(this, "modelo", d.largo("modelo"));
    ano = edit_entero(this, "ano", 4);
    propietario = lista(this, "propietario");
    tipo = lista(this, "tipo");
    // Position 0 is the trailer here but the semi-trailer in TfrmSemi; the switch in okClick
    // translates, so a change in this order must be made there too.
    tipo->addItems({"Acoplado", "Semi Remolque"});
    tipo->setCurrentIndex(-1);
    coloco_formulario(this,
                      formulario({{"Matricula:", matricula},
                                  {"Marca:", marca},
                                  {"Modelo:", modelo},
                                  {"Año:", ano},
                                  {"Propietario:", propietario},
                                  {"Tipo:", tipo}}),
                      btnAceptar, btnCancelar);
    connect(btnAceptar, &QPushButton::clicked, this, &TfrmAltaSemis::okClick);
    setMinimumWidth(420);  // room for the owner names in the lists

    // Each item carries the owner's code as its data, which okClick reads back; sorting changes
    // only the positions.
    lleno_combo(propietario, propietarios->opciones());
    ordeno_combo(propietario);
}

std::vector<Chequeo> TfrmAltaSemis::chequeos()
{
    // A year is required here: toInt fails on an empty text, while the full window would store 0.
    // The format check may replace the plate, so the duplicate check comes after it and looks up
    // the corrected text.
    return {
        {[this] { return matricula->text().isEmpty(); }, "Matricula invalida", matricula},
        {[this] {
             bool ok = false;
             ano->text().toInt(&ok);
             return !ok;
         },
         "ingrese un año valido", ano},
        {[this] { return propietario->currentIndex() < 0; }, "Seleccione un Propietario", propietario},
        chequeo_formato_matricula(matricula),
        repetido({[this] { return semis->existe(semis->id(), matricula->text()); }, "La Matricula ya existe, verifique",
                  matricula}),
    };
}

void TfrmAltaSemis::okClick()
{
    // The copy touches `semis` field by field, and the save then works on that same global object.
    acepto(this, {.chequeos = chequeos(),
                  .copio =
                      [this] {
                          semis->matricula = matricula->text();
                          semis->marca = marca->text();
                          semis->modelo = modelo->text();
                          // The kinds are stored as the semi-trailer window stores them (0
                          // semi-trailer, 1 trailer), whatever the order of this window's list.
                          switch (tipo->currentIndex()) {
                          // "Acoplado" is at index 0 in this list and is stored as 1.
                          case 0:
                              semis->tipo = 1;
                              break;
                          case 1:
                              semis->tipo = 0;
                              break;
                          // With nothing chosen the index is -1 and so is the stored kind, which
                          // TfrmSemi shows as an empty choice.
                          default:
                              semis->tipo = -1;
                              break;
                          }
                          // The code comes from the item's data, with no lookup by name; the owner
                          // check has ruled out an empty choice, which would read as 0.
                          semis->propietario = propietario->currentData().toInt();
                          semis->ano = ano->text().toInt();
                      },
                  .guardo = [] { semis->salvo(); },
                  .si_falla = "No se pudo guardar el semi/acoplado."});
}
