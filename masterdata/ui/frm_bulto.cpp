#include "masterdata/ui/frm_bulto.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/mensajes.h"
#include "core/ui/botones_dialogo.h"
#include "masterdata/bultos.h"
#include "masterdata/ui/frm_vehiculos_chequeos.h"

TfrmBulto::TfrmBulto(QWidget *parent) : QDialog(parent)
{
    setObjectName("frmBulto");
    setWindowTitle("Tipo de bulto");
    txtCodigo = edit_simple(this, "txtCodigo", bultos_t::largo_codigo);
    txtNombre = edit_mayusculas(this, "txtNombre", bultos_t::largo_nombre);
    txtExterno = edit_simple(this, "txtExterno", bultos_t::largo_externo);
    txtZezezi = edit_simple(this, "txtZezezi", bultos_t::largo_zezezi);
    chkGranel = new QCheckBox("Granel", this);
    chkGranel->setObjectName("chkGranel");
    auto *form = new QFormLayout;
    form->addRow("Codigo", txtCodigo);
    form->addRow("Nombre", txtNombre);
    form->addRow("Cod. externo", txtExterno);
    form->addRow("Cod. aduana", txtZezezi);
    form->addRow(QString(), chkGranel);
    auto *botones = botones_aceptar_cancelar(this, btnAceptar, "btnAceptar", btnCancelar, "btnCancelar");
    connect(btnAceptar, &QPushButton::clicked, this, &TfrmBulto::okClick);
    auto *v = new QVBoxLayout(this);
    v->addLayout(form);
    v->addWidget(botones);
}

void TfrmBulto::cargo_form()
{
    txtCodigo->setText(bultos->codigo);
    txtNombre->setText(bultos->nombre);
    txtExterno->setText(bultos->codExterno);
    txtZezezi->setText(bultos->codZezezi);
    chkGranel->setChecked(bultos->granel);
    txtCodigo->setEnabled(false);  // a code is never changed
}

void TfrmBulto::okClick()
{
    if (txtCodigo->text().trimmed().isEmpty()) {
        muestro_error("Falta codigo");
        txtCodigo->setFocus();
        return;
    }
    bultos->codigo = txtCodigo->text().trimmed();
    bultos->nombre = txtNombre->text().trimmed();
    bultos->codExterno = txtExterno->text().trimmed();
    bultos->codZezezi = txtZezezi->text().trimmed();
    bultos->granel = chkGranel->isChecked();
    if (!(alta ? bultos->alta() : bultos->modificar())) {
        muestro_error("No se pudo grabar el tipo de bulto.\r" + bultos->ultimo_error());
        (alta ? txtCodigo : txtNombre)->setFocus();
        return;
    }
    accept();
}
