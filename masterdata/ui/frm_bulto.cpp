/*
 * Edits one package type, new or stored, held in the global bultos object. The flag alta starts
 * true and cargo_form turns it false, so okClick inserts when cargo_form was not called and
 * updates when it was. The object must exist before either method runs, since both use it
 * directly.
 */
#include "masterdata/ui/frm_bulto.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QPushButton>

#include "core/ui/controles.h"
#include "core/ui/ventana_registro.h"
#include "masterdata/bultos.h"

TfrmBulto::TfrmBulto(QWidget *parent) : TVentanaRegistro(parent)
{
    setObjectName("frmBulto");
    setWindowTitle("Tipo de bulto");
    txtCodigo = edit_texto(this, "txtCodigo", bultos_t::largo_codigo);
    txtNombre = edit_mayusculas(this, "txtNombre", bultos_t::largo_nombre);
    txtExterno = edit_texto(this, "txtExterno", bultos_t::largo_externo);
    txtZezezi = edit_texto(this, "txtZezezi", bultos_t::largo_zezezi);
    chkGranel = casilla(this, "chkGranel", "Granel");
    auto *form = formulario(
        {{"Codigo", txtCodigo}, {"Nombre", txtNombre}, {"Cod. externo", txtExterno}, {"Cod. aduana", txtZezezi}});
    // Added apart from the other rows because the check box carries its own caption, so the label
    // column stays empty.
    form->addRow(QString(), chkGranel);
    coloco_formulario(this, form, btnAceptar, btnCancelar);
    connect(btnAceptar, &QPushButton::clicked, this, &TfrmBulto::okClick);
}

void TfrmBulto::cargo_form()
{
    alta = false;
    txtCodigo->setText(bultos->codigo);
    txtNombre->setText(bultos->nombre);
    txtExterno->setText(bultos->codExterno);
    txtZezezi->setText(bultos->codZezezi);
    chkGranel->setChecked(bultos->granel);
    txtCodigo->setEnabled(false);  // a code is never changed
}

void TfrmBulto::okClick()
{
    // Blanks alone count as no code, and copio trims as well: " AB " is stored as "AB".
    // foco_si_falla is worked out at each click: the code field for a new type, the name field for
    // a stored one, whose code field is disabled and could not take the focus.
    acepto(this, {.chequeos = {{[this] { return txtCodigo->text().trimmed().isEmpty(); }, "Falta codigo", txtCodigo}},
                  .copio =
                      [this] {
                          bultos->codigo = txtCodigo->text().trimmed();
                          bultos->nombre = txtNombre->text().trimmed();
                          bultos->codExterno = txtExterno->text().trimmed();
                          bultos->codZezezi = txtZezezi->text().trimmed();
                          bultos->granel = chkGranel->isChecked();
                      },
                  .guardo =
                      [this] {
                          if (alta)
                              bultos->alta();
                          else
                              bultos->modificar();
                      },
                  .si_falla = "No se pudo grabar el tipo de bulto.",
                  .foco_si_falla = alta ? txtCodigo : txtNombre});
}
