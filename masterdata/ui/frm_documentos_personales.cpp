/*
 * Edits one personal document type, held in the global `Tipo_Doc_Personal`, which must exist
 * before Cargo_Form or okClick is called. The constructor prepares the sorted countries and limits
 * both edits to their columns. On Aceptar the values reach the object only after the three checks
 * pass, and salvo then stores them.
 */
#include "masterdata/ui/frm_documentos_personales.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

#include "core/ui/controles.h"
#include "core/ui/lleno_controles.h"
#include "core/ui/ventana_registro.h"
#include "masterdata/paises.h"
#include "masterdata/tipo_doc_personal.h"

TFrm_DocumentosPersonales::TFrm_DocumentosPersonales(QWidget *parent) : TVentanaRegistro(parent)
{
    setObjectName("Frm_DocumentosPersonales");
    setWindowTitle("Documentos Personales");
    cboPais = lista(this, "cboPais");
    if (paises)
        lleno_combo(cboPais, paises->nombres_tipo_1());
    // Sorted by name after filling. The selection is cleared last, so a new document starts
    // without a country.
    cboPais->model()->sort(0);
    cboPais->setCurrentIndex(-1);
    const DescripcionTabla &d = Tipo_Doc_Personal_t::descripcion();
    txtNombre = edit_mayusculas(this, "txtNombre", d.largo("Nombre"));
    txtCodigo = edit_mayusculas(this, "txtCodigo", d.largo("Cod_doc"));
    coloco_formulario(this, formulario({{"País :", cboPais}, {"Documento:", txtNombre}, {"Codigo:", txtCodigo}}),
                      btnAceptar, btnCancelar);
    connect(btnAceptar, &QPushButton::clicked, this, &TFrm_DocumentosPersonales::okClick);
}

void TFrm_DocumentosPersonales::Cargo_Form()
{
    // findText matches the whole text and its case, hence the upper-casing to fit the list. A name
    // not found gives -1, which leaves no country selected and makes the first check ask for one.
    if (paises)
        cboPais->setCurrentIndex(cboPais->findText(paises->doy_nombre(Tipo_Doc_Personal->Cod_Pais).toUpper()));
    txtNombre->setText(Tipo_Doc_Personal->Nombre);
    txtCodigo->setText(Tipo_Doc_Personal->Cod_Doc);
}

std::vector<Chequeo> TFrm_DocumentosPersonales::chequeos() const
{
    // The lambdas read the controls when they run, not when the list is built.
    return {
        {[this] { return cboPais->currentIndex() < 0; }, "Debe indicar Pais del Documento", cboPais},
        {[this] { return txtNombre->text().isEmpty(); }, "Debe indicar Nombre del Documento", txtNombre},
        {[this] { return txtCodigo->text().isEmpty(); }, "Debe indicar Codigo del Documento", txtCodigo},
    };
}

void TFrm_DocumentosPersonales::okClick()
{
    acepto(this, {.chequeos = chequeos(),
                  .copio =
                      [this] {
                          Tipo_Doc_Personal->Nombre = txtNombre->text();
                          // The combo holds names, so the country goes back to its code here;
                          // without the table of countries it becomes 0.
                          Tipo_Doc_Personal->Cod_Pais = paises ? paises->doy_codigo(cboPais->currentText()) : 0;
                          Tipo_Doc_Personal->Cod_Doc = txtCodigo->text();
                      },
                  .guardo = [] { Tipo_Doc_Personal->salvo(); },
                  .si_falla = "No se pudo grabar el documento."});
}
