#include "masterdata/ui/frm_bulto_tipo.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include "core/mensajes.h"
#include "core/ui/botones_dialogo.h"
#include "masterdata/bultos.h"
#include "masterdata/ui/frm_vehiculos_chequeos.h"

TfrmTipoDeBulto::TfrmTipoDeBulto(QWidget *parent) : QDialog(parent)
{
    setObjectName("frmTipoDeBulto");
    setWindowTitle("Tipo de bulto");
    cboNombre = combo_lista(this, "cboNombre");
    cboCodigo = combo_lista(this, "cboCodigo");
    txtCodigoZezezi = edit_simple(this, "txtCodigoZezezi");
    txtCodigoZezezi->setEnabled(false);
    txtCodZezeziMic = edit_mayusculas(this, "txtCodZezeziMic", bultos_t::largo_zezezi);
    chkGranel = new QCheckBox("Granel", this);
    chkGranel->setObjectName("chkGranel");
    auto *form = new QFormLayout;
    form->addRow("Tipo de bulto", cboNombre);
    form->addRow("Codigo", cboCodigo);
    form->addRow("Codigo de aduana", txtCodigoZezezi);
    form->addRow("Codigo de aduana impresion", txtCodZezeziMic);
    form->addRow(QString(), chkGranel);
    auto *botones = botones_aceptar_cancelar(this, btnOk, "btnOk", btnCancelar, "btnCancelar");
    connect(btnOk, &QPushButton::clicked, this, &TfrmTipoDeBulto::btnOkClick);
    auto *v = new QVBoxLayout(this);
    v->addLayout(form);
    v->addWidget(botones);

    bultos->cargo_combo_codigoNombre(cboCodigo, cboNombre);
    connect(cboCodigo, &QComboBox::currentIndexChanged, this, &TfrmTipoDeBulto::eligio_codigo);
    connect(cboNombre, &QComboBox::currentIndexChanged, this, &TfrmTipoDeBulto::eligio_nombre);
}

void TfrmTipoDeBulto::eligio_codigo(int indice)
{
    if (indice < 0)
        return;
    if (cboNombre->currentIndex() != indice) {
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
    txtCodigoZezezi->clear();
    txtCodZezeziMic->clear();
    chkGranel->setChecked(false);
    bultos->inicializar();
    if (!bultos->cargo(cboCodigo->currentText()))
        return;
    txtCodigoZezezi->setText(bultos->doy_cod_zezezi(bultos->codigo, true));
    txtCodZezeziMic->setText(bultos->codZezezi);
    chkGranel->setChecked(bultos->granel);
}

void TfrmTipoDeBulto::btnOkClick()
{
    if (cboCodigo->currentIndex() < 0 || cboNombre->currentIndex() < 0) {
        muestro_error("Debe seleccionar un tipo de bulto");
        return;
    }
    const QString impresion = txtCodZezeziMic->text().trimmed();
    if (impresion.isEmpty()) {
        accept();
        return;
    }
    bultos->inicializar();
    bultos->codigo = cboCodigo->currentText();
    bultos->nombre = cboNombre->currentText();
    bultos->codZezezi = impresion;
    bultos->granel = chkGranel->isChecked();
    // Only the edited fields change: the external code stays as stored.
    const bool ok = bultos->existe(bultos->codigo) ? bultos->modifico_impresion() : bultos->alta();
    if (!ok) {
        muestro_error("No se pudo grabar el tipo de bulto.\r" + bultos->ultimo_error());
        return;
    }
    accept();
}
