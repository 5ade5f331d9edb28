#include "masterdata/ui/frm_bulto_seleccionar.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include "core/mensajes.h"
#include "core/ui/botones_dialogo.h"
#include "masterdata/bultos.h"
#include "masterdata/ui/frm_vehiculos_chequeos.h"

TfrmBultoSeleccionar::TfrmBultoSeleccionar(QWidget *parent) : QDialog(parent)
{
    setObjectName("frmBultoSeleccionar");
    setWindowTitle("Seleccionar tipo de bulto");
    bultos_desc = combo_lista(this, "bultos_desc");
    bultos_cod = combo_lista(this, "bultos_cod");
    auto *form = new QFormLayout;
    form->addRow("Nombre", bultos_desc);
    form->addRow("Codigo", bultos_cod);
    auto *botones = botones_aceptar_cancelar(this, btnAceptar, "btnAceptar", btnCancelar, "btnCancelar");
    connect(btnAceptar, &QPushButton::clicked, this, &TfrmBultoSeleccionar::okClick);
    auto *v = new QVBoxLayout(this);
    v->addLayout(form);
    v->addWidget(botones);

    bultos->cargo_combo_nombre(bultos_desc);
    bultos->cargo_combo_codigo(bultos_cod);
    ordeno_combo(bultos_desc);
    ordeno_combo(bultos_cod);
    connect(bultos_cod, &QComboBox::activated, this, &TfrmBultoSeleccionar::eligio_codigo);
    connect(bultos_desc, &QComboBox::activated, this, &TfrmBultoSeleccionar::eligio_nombre);
}

void TfrmBultoSeleccionar::eligio_codigo(int indice)
{
    if (indice < 0)
        return;
    QSignalBlocker b(bultos_desc);
    bultos_desc->setCurrentIndex(bultos_desc->findText(bultos->doy_nombre(bultos_cod->currentText()), Qt::MatchExactly));
}

void TfrmBultoSeleccionar::eligio_nombre(int indice)
{
    if (indice < 0)
        return;
    QSignalBlocker b(bultos_cod);
    bultos_cod->setCurrentIndex(bultos_cod->findText(bultos->doy_codigo(bultos_desc->currentText()), Qt::MatchExactly));
}

void TfrmBultoSeleccionar::okClick()
{
    if (bultos_cod->currentIndex() < 0) {
        muestro_error("Falta codigo");
        bultos_cod->setFocus();
        return;
    }
    accept();
}
