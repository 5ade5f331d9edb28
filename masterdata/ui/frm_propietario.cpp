/*
 * Shows the global `propietarios` object in a form and, on OK, checks the controls, copies them
 * back into that object and saves it. Cargo_Form fills the controls and okClick does the reverse,
 * with chequeos supplying the conditions that can stop it. Countries and document types are shown
 * by name but stored as codes, so both directions translate through lookups. `propietarios` must
 * point to an object before any of these three methods runs.
 */
#include "masterdata/ui/frm_propietario.h"

#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>

#include "core/ui/controles.h"
#include "core/ui/lleno_controles.h"
#include "core/ui/ventana_registro.h"
#include "masterdata/empresas_referencias.h"
#include "masterdata/propietarios.h"
#include "masterdata/vehiculos_comun.h"

namespace {
// The home country, whose document types owners use.
constexpr int kPaisLocal = 858;
}  // namespace

Tprop::Tprop(QWidget *parent) : TVentanaRegistro(parent)
{
    setObjectName("prop");
    setWindowTitle("Propietarios");
    // Field limits come from the table description by column name, so a limit follows its column
    // and the names given here must match the table's.
    const DescripcionTabla &d = propietarios_t::tabla();
    nombre = edit_mayusculas(this, "nombre", d.largo("nombre"));
    direccion = edit_mayusculas(this, "direccion", d.largo("direccion"));
    pais = lista(this, "pais");
    tipo_doc = lista(this, "tipo_doc");
    nro_doc = edit_mayusculas(this, "nro_doc", d.largo("nro_doc"));
    tipo_doc_rep = lista(this, "tipo_doc_rep");
    nro_doc_rep = edit_mayusculas(this, "nro_doc_rep", d.largo("nro_doc_rep"));
    telefono1 = edit_mayusculas(this, "telefono1", d.largo("telefono1"));
    telefono2 = edit_mayusculas(this, "telefono2", d.largo("telefono2"));
    fax = edit_mayusculas(this, "fax", d.largo("fax"));
    contacto = edit_mayusculas(this, "contacto", d.largo("contacto"));
    email = edit_mayusculas(this, "email", d.largo("email"));
    // Unlike the other edits, this one does not use the upper-case variant. It appears in the form
    // under the label "Doc. Extranj.:".
    rol = edit_texto(this, "rol", d.largo("rol"));

    auto *form = new QFormLayout;
    form->addRow("Nombre:", nombre);
    form->addRow("Direccion:", direccion);
    form->addRow("Pais:", pais);
    auto *grpEmpresa = new QGroupBox("Datos Empresa", this);
    auto *fe = new QFormLayout(grpEmpresa);
    fe->addRow("Tipo Doc.:", tipo_doc);
    fe->addRow("Nro. Doc.:", nro_doc);
    auto *grpRep = new QGroupBox("Representante", this);
    auto *fr = new QFormLayout(grpRep);
    fr->addRow("Tipo Doc.:", tipo_doc_rep);
    fr->addRow("Nro. Doc.:", nro_doc_rep);
    // One label column for the whole window; the two groups span both columns.
    form->addRow(grpEmpresa);
    form->addRow(grpRep);
    form->addRow("Telefono 1:", telefono1);
    form->addRow("Telefono 2:", telefono2);
    form->addRow("Fax:", fax);
    form->addRow("Contacto:", contacto);
    form->addRow("E-mail:", email);
    form->addRow("Doc. Extranj.:", rol);

    // Sets btnAceptar and btnCancelar, so it must run before the connect that uses btnAceptar.
    coloco_formulario(this, form, btnAceptar, btnCancelar);
    connect(btnAceptar, &QPushButton::clicked, this, &Tprop::okClick);
    setMinimumWidth(480);

    // The list is sorted after filling, so an item's position says nothing about its country code;
    // the other methods go through the name.
    lleno_combo(pais, nombres_paises());
    ordeno_combo(pais);
    referencias::cargo_tipos_doc(tipo_doc, kPaisLocal);
    referencias::cargo_tipos_doc(tipo_doc_rep, kPaisLocal);
    // Both type lists must be loaded before this, because the preset is found by its text.
    selecciono_texto(tipo_doc, "R.U.T.");
    selecciono_texto(tipo_doc_rep, "R.U.T.");
}

// Overwrites every control from the loaded owner, including the R.U.T. presets made by the
// constructor.
void Tprop::Cargo_Form()
{
    nombre->setText(propietarios->nombre);
    direccion->setText(propietarios->direccion);
    nro_doc->setText(propietarios->nro_doc);
    selecciono_texto(pais, nombre_pais(propietarios->pais));
    // Runs after the selection by name, so an owner with country code 0 ends with nothing chosen
    // whatever that selection did.
    if (propietarios->pais == 0)
        pais->setCurrentIndex(-1);
    // No type stored chooses nothing (not the empty first item).
    const auto elijo = [](QComboBox *c, int codigo) {
        // Reloads the list before choosing, so the index found next belongs to the current items.
        // A code of 0 gives index -1, and so does a name that findText cannot find in the list.
        referencias::cargo_tipos_doc(c, kPaisLocal);
        c->setCurrentIndex(codigo ? c->findText(referencias::nombre_tipo_doc(codigo)) : -1);
    };
    elijo(tipo_doc, propietarios->tipo_doc);
    elijo(tipo_doc_rep, propietarios->tipo_doc_rep);
    nro_doc_rep->setText(propietarios->nro_doc_rep);
    telefono1->setText(propietarios->telefono1);
    telefono2->setText(propietarios->telefono2);
    fax->setText(propietarios->fax);
    contacto->setText(propietarios->contacto);
    email->setText(propietarios->email);
    rol->setText(propietarios->rol);
}

// Builds the conditions in the order the user should meet them: the three required fields first,
// then the search for a repeated name. Each lambda returns true when there is a problem and reads
// its control when it is called, not when the list is built.
std::vector<Chequeo> Tprop::chequeos()
{
    return {
        {[this] { return nombre->text().isEmpty(); }, "Debe digitar Nombre del Propietario", nombre},
        {[this] { return nro_doc->text().isEmpty(); }, "Debe digitar Numero de Documento del Propietario", nro_doc},
        {[this] { return nro_doc_rep->text().isEmpty(); }, "Debe digitar Numero de Documento del Representante",
         nro_doc_rep},
        repetido({[this] { return propietarios->existe_nombre(nombre->text(), propietarios->id()); },
                  "Nombre de Propietario ya existe", nombre}),
    };
}

// Hands acepto the checks, the copy into the owner and the save as separate steps; the copy has to
// precede the save because salvo takes no arguments and works on the object itself.
void Tprop::okClick()
{
    acepto(this, {.chequeos = chequeos(),
                  .copio =
                      [this] {
                          propietarios_t &p = *propietarios;
                          p.nombre = nombre->text();
                          p.direccion = direccion->text();
                          p.pais = codigo_pais(pais->currentText());
                          // The type names are looked up under kPaisLocal, the same country the
                          // lists were loaded with. If the two differed, a listed name could give
                          // the wrong code or none.
                          p.tipo_doc = referencias::codigo_tipo_doc(tipo_doc->currentText(), kPaisLocal);
                          p.tipo_doc_rep = referencias::codigo_tipo_doc(tipo_doc_rep->currentText(), kPaisLocal);
                          p.nro_doc = nro_doc->text();
                          p.nro_doc_rep = nro_doc_rep->text();
                          p.telefono1 = telefono1->text();
                          p.telefono2 = telefono2->text();
                          p.fax = fax->text();
                          p.contacto = contacto->text();
                          p.email = email->text();
                          p.rol = rol->text();
                      },
                  .guardo = [] { propietarios->salvo(); },
                  .si_falla = "No se pudo guardar el propietario."});
}
