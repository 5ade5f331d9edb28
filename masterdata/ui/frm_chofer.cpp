#include "masterdata/ui/frm_chofer.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include "core/ui/botones_dialogo.h"
#include "masterdata/empresas_referencias.h"
#include "masterdata/chofer.h"
#include "masterdata/vehiculos_comun.h"

TfrmChofer::TfrmChofer(QWidget *parent) : QDialog(parent)
{
    setObjectName("frmChofer");
    setWindowTitle("Chofer");
    const DescripcionTabla &d = chofer_t::tabla();
    nombre = edit_mayusculas(this, "nombre", d.largo("nombre"));
    direccion = edit_mayusculas(this, "direccion", d.largo("direccion"));
    pais = combo_lista(this, "pais");
    tipo_doc = combo_lista(this, "tipo_doc");
    nro_doc = edit_simple(this, "nro_doc", d.largo("nro_doc"));
    telefono1 = edit_simple(this, "telefono1", d.largo("telefono1"));
    telefono2 = edit_simple(this, "telefono2", d.largo("telefono1"));  // shown, not stored

    auto *form = new QFormLayout;
    form->addRow("Nombre:", nombre);
    form->addRow("Direccion:", direccion);
    form->addRow("Pais:", pais);
    form->addRow("Tipo Doc.:", tipo_doc);
    form->addRow("Nro. Doc.:", nro_doc);
    form->addRow("Telefono:", telefono1);
    form->addRow("Telefono 2:", telefono2);
    auto *botones = botones_aceptar_cancelar(this, btnAceptar, "btnAceptar", btnCancelar, "btnCancelar");
    connect(btnAceptar, &QPushButton::clicked, this, &TfrmChofer::okClick);
    auto *v = new QVBoxLayout(this);
    v->addLayout(form);
    v->addWidget(botones);
    setMinimumWidth(420);

    combo_paises(pais);
    ordeno_combo(pais);
    connect(pais, &QComboBox::currentIndexChanged, this, &TfrmChofer::cambio_pais);
}

void TfrmChofer::cambio_pais(int indice)
{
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
        QSignalBlocker b(pais);
        pais->setCurrentIndex(chofer->pais ? pais->findText(nombre_pais(chofer->pais), Qt::MatchExactly) : -1);
    }
    referencias::cargo_tipos_doc(tipo_doc, chofer->pais);
    ordeno_combo(tipo_doc);
    tipo_doc->setCurrentIndex(chofer->tipo_doc ? tipo_doc->findText(referencias::nombre_tipo_doc(chofer->tipo_doc))
                                               : -1);
    nro_doc->setText(chofer->nro_doc);
    telefono1->setText(chofer->telefono1);
}

QList<ChequeoVentana> TfrmChofer::chequeos()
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
    if (!corro_chequeos(chequeos()))
        return;
    chofer->pais = codigo_pais(pais->currentText());
    chofer->tipo_doc = referencias::codigo_tipo_doc(tipo_doc->currentText(), chofer->pais);
    chofer->nombre = nombre->text();
    chofer->direccion = direccion->text();
    chofer->nro_doc = nro_doc->text();
    chofer->telefono1 = telefono1->text();
    chofer->salvo();
    accept();
}
