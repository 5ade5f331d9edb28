/*
 * Edits one driver held in the global chofer object. The document types offered depend on the
 * country: cambio_pais reloads them when the user picks another one, and cargo_form loads them
 * itself while the country's signal is blocked. okClick gives acepto the checks, the copy into the
 * object and the save. Whoever opens the window prepares the object first, then calls cargo_form,
 * and can read the accepted driver from the object afterwards.
 */
#include "masterdata/ui/frm_chofer.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <utility>

#include "core/mensajes.h"
#include "core/ui/controles.h"
#include "core/ui/lleno_controles.h"
#include "core/ui/ventana_registro.h"
#include "masterdata/chofer.h"
#include "masterdata/empresas_referencias.h"
#include "masterdata/vehiculos_comun.h"

TfrmChofer::TfrmChofer(QWidget *parent) : TVentanaRegistro(parent)
{
    setObjectName("frmChofer");
    setWindowTitle("Chofer");
    const DescripcionTabla &d = chofer_t::tabla();
    nombre = edit_mayusculas(this, "nombre", d.largo("nombre"));
    direccion = edit_mayusculas(this, "direccion", d.largo("direccion"));
    pais = lista(this, "pais");
    tipo_doc = lista(this, "tipo_doc");
    nro_doc = edit_texto(this, "nro_doc", d.largo("nro_doc"));
    telefono1 = edit_texto(this, "telefono1", d.largo("telefono1"));
    // Shown as the window always had it, but nothing stores it: disabled, so
    // nothing typed there is lost.
    telefono2 = edit_texto(this, "telefono2", d.largo("telefono1"));
    telefono2->setEnabled(false);

    coloco_formulario(this,
                      formulario({{"Nombre:", nombre},
                                  {"Direccion:", direccion},
                                  {"Pais:", pais},
                                  {"Tipo Doc.:", tipo_doc},
                                  {"Nro. Doc.:", nro_doc},
                                  {"Telefono:", telefono1},
                                  {"Telefono 2:", telefono2}}),
                      btnAceptar, btnCancelar);
    connect(btnAceptar, &QPushButton::clicked, this, &TfrmChofer::okClick);
    setMinimumWidth(420);
    // The repeated drivers found at start-up, said once.
    if (::chofer && !::chofer->informe_indices.isEmpty())
        muestro_error(std::exchange(::chofer->informe_indices, QString()));

    // Filled and sorted before the connect below, so neither step reloads the document types.
    lleno_combo(pais, nombres_paises());
    ordeno_combo(pais);
    connect(pais, &QComboBox::currentIndexChanged, this, &TfrmChofer::cambio_pais);
}

void TfrmChofer::cambio_pais(int indice)
{
    // With no country chosen, the document types stay as they were.
    if (indice < 0)
        return;
    referencias::cargo_tipos_doc(tipo_doc, codigo_pais(pais->currentText()));
    ordeno_combo(tipo_doc);
}

void TfrmChofer::cargo_form()
{
    nombre->setText(chofer->nombre);
    direccion->setText(chofer->direccion);
    {
        // Blocked so that cambio_pais does not load the same document types a second time. The
        // load below cannot be left to that signal: it does not fire when the row stays the same,
        // and cambio_pais does nothing for -1.
        QSignalBlocker b(pais);
        pais->setCurrentIndex(chofer->pais ? pais->findText(nombre_pais(chofer->pais), Qt::MatchExactly) : -1);
    }
    // The types must be in the list before one can be selected by name, and sorted before its row
    // number is taken. This also runs for country 0, when no country is selected.
    referencias::cargo_tipos_doc(tipo_doc, chofer->pais);
    ordeno_combo(tipo_doc);
    // Code 0 means no document type, so nothing is selected. The same goes for a name not among
    // this country's types, as findText then gives -1.
    tipo_doc->setCurrentIndex(chofer->tipo_doc ? tipo_doc->findText(referencias::nombre_tipo_doc(chofer->tipo_doc))
                                               : -1);
    nro_doc->setText(chofer->nro_doc);
    telefono1->setText(chofer->telefono1);
}

std::vector<Chequeo> TfrmChofer::chequeos()
{
    return {
        {[this] { return nombre->text().isEmpty(); }, "Nombre del Chofer Incorrecto", nombre},
        {[this] { return tipo_doc->currentIndex() <= 0 || tipo_doc->currentText().isEmpty(); },
         "Tipo de documento incorrecto", tipo_doc},
        {[this] { return nro_doc->text().isEmpty(); }, "Nro. de documento incorrecto", nro_doc},
    };
}

void TfrmChofer::okClick()
{
    acepto(this, {.chequeos = chequeos(),
                  .copio =
                      [this] {
                          // The country goes first because the next line reads chofer->pais to
                          // turn the type's name into a code. In the other order the name would be
                          // looked up under the previous country.
                          chofer->pais = codigo_pais(pais->currentText());
                          chofer->tipo_doc = referencias::codigo_tipo_doc(tipo_doc->currentText(), chofer->pais);
                          chofer->nombre = nombre->text();
                          chofer->direccion = direccion->text();
                          chofer->nro_doc = nro_doc->text();
                          chofer->telefono1 = telefono1->text();
                      },
                  .guardo = [] { chofer->salvo(); },
                  .si_falla = "No se pudo guardar el chofer."});
}
