/*
 * Edits the print code and the bulk flag of a package type chosen by name or by code. Either list
 * moves the other to the same row, then muestro_tipo_bulto loads the type into the global bultos
 * object, shows it and remembers the two editable values as shown. On OK, hubo_cambios compares
 * the controls with those values to decide whether an empty print code may pass, and the save step
 * refills the object from the controls.
 */
#include "masterdata/ui/frm_bulto_tipo.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>

#include "core/ui/controles.h"
#include "core/ui/lleno_controles.h"
#include "core/ui/ventana_registro.h"
#include "masterdata/bultos.h"

TfrmTipoDeBulto::TfrmTipoDeBulto(QWidget *parent) : TVentanaRegistro(parent)
{
    setObjectName("frmTipoDeBulto");
    setWindowTitle("Tipo de bulto");
    cboNombre = lista(this, "cboNombre");
    cboCodigo = lista(this, "cboCodigo");
    txtCodigoZezezi = edit_texto(this, "txtCodigoZezezi");
    txtCodigoZezezi->setEnabled(false);
    txtCodZezeziMic = edit_mayusculas(this, "txtCodZezeziMic", bultos_t::largo_zezezi);
    chkGranel = casilla(this, "chkGranel", "Granel");
    auto *form = formulario({{"Tipo de bulto", cboNombre},
                             {"Codigo", cboCodigo},
                             {"Codigo de aduana", txtCodigoZezezi},
                             {"Codigo de aduana impresion", txtCodZezeziMic}});
    form->addRow(QString(), chkGranel);
    coloco_formulario(this, form, btnOk, btnCancelar, {.aceptar = "btnOk"});
    connect(btnOk, &QPushButton::clicked, this, &TfrmTipoDeBulto::btnOkClick);

    // Both lists come from one call and must keep its order, because the handlers pair them by
    // row: row 3 of the codes is row 3 of the names. Sorting one of them would join codes to the
    // wrong names.
    const bultos_t::CodigosNombres tipos = bultos->codigos_y_nombres();
    lleno_combo(cboCodigo, tipos.codigos);
    lleno_combo(cboNombre, tipos.nombres);
    // Connected after both lists are filled, so the filling loads no type.
    connect(cboCodigo, &QComboBox::currentIndexChanged, this, &TfrmTipoDeBulto::eligio_codigo);
    connect(cboNombre, &QComboBox::currentIndexChanged, this, &TfrmTipoDeBulto::eligio_nombre);
}

void TfrmTipoDeBulto::eligio_codigo(int indice)
{
    if (indice < 0)
        return;
    if (cboNombre->currentIndex() != indice) {
        // currentIndexChanged also fires when code moves the combo. Without the blocker
        // eligio_nombre would run too, and the type would be loaded twice.
        QSignalBlocker b(cboNombre);
        cboNombre->setCurrentIndex(indice);
    }
    muestro_tipo_bulto();
}

void TfrmTipoDeBulto::eligio_nombre(int indice)
{
    if (indice < 0)
        return;
    if (cboCodigo->currentIndex() != indice) {
        QSignalBlocker b(cboCodigo);
        cboCodigo->setCurrentIndex(indice);
    }
    muestro_tipo_bulto();
}

void TfrmTipoDeBulto::muestro_tipo_bulto()
{
    // Controls and remembered values are emptied before the load, so a failed load leaves blanks
    // instead of the previous type's data, and hubo_cambios then answers false.
    txtCodigoZezezi->clear();
    txtCodZezeziMic->clear();
    chkGranel->setChecked(false);
    impresion_cargada_.clear();
    granel_cargado_ = false;
    bultos->inicializar();
    if (!bultos->cargo(cboCodigo->currentText()))
        return;
    txtCodigoZezezi->setText(bultos->doy_cod_zezezi(bultos->codigo, true));
    txtCodZezeziMic->setText(bultos->codZezezi);
    chkGranel->setChecked(bultos->granel);
    // Read back from the control and trimmed, as hubo_cambios does, so a text cut by the field's
    // length limit or padded with blanks does not count as a change by the user.
    impresion_cargada_ = txtCodZezeziMic->text().trimmed();
    granel_cargado_ = chkGranel->isChecked();
}

bool TfrmTipoDeBulto::hubo_cambios() const
{
    // A type shown with "AB" and then cleared differs, so OK refuses it; one shown with no print
    // code and left alone does not, so OK lets it pass.
    return txtCodZezeziMic->text().trimmed() != impresion_cargada_ || chkGranel->isChecked() != granel_cargado_;
}

void TfrmTipoDeBulto::btnOkClick()
{
    // A type is stored with its print code: without one, the window closes
    // only when nothing was changed, so no change is dropped unseen.
    acepto(this, {.chequeos = {{[this] { return cboCodigo->currentIndex() < 0 || cboNombre->currentIndex() < 0; },
                                "Debe seleccionar un tipo de bulto"},
                               {[this] { return txtCodZezeziMic->text().trimmed().isEmpty() && hubo_cambios(); },
                                "Ingrese el codigo de aduana impresion", txtCodZezeziMic}},
                  .guardo =
                      [this] {
                          const QString impresion = txtCodZezeziMic->text().trimmed();
                          // The second check lets an empty print code through only when nothing
                          // changed, so there is nothing to write.
                          if (impresion.isEmpty())
                              return;
                          // The object is reset and then filled from the controls, so nothing left
                          // from the last load goes into the save. A chosen code for which existe
                          // answers false is inserted.
                          bultos->inicializar();
                          bultos->codigo = cboCodigo->currentText();
                          bultos->nombre = cboNombre->currentText();
                          bultos->codZezezi = impresion;
                          bultos->granel = chkGranel->isChecked();
                          // Only the edited fields change: the external code stays as stored.
                          if (bultos->existe(bultos->codigo))
                              bultos->modifico_impresion();
                          else
                              bultos->alta();
                      },
                  .si_falla = "No se pudo grabar el tipo de bulto."});
}
