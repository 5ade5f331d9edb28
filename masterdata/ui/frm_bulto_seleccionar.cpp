/*
 * Picks a package type through two lists, names and codes, kept on the same type. Each list is
 * sorted on its own, so their row numbers do not match, and a choice in one is carried to the
 * other by looking up its text in bultos. OK needs a code.
 */
#include "masterdata/ui/frm_bulto_seleccionar.h"

#include <QComboBox>
#include <QFormLayout>
#include <QPushButton>
#include <QSignalBlocker>

#include "core/ui/controles.h"
#include "core/ui/lleno_controles.h"
#include "core/ui/ventana_registro.h"
#include "masterdata/bultos.h"

TfrmBultoSeleccionar::TfrmBultoSeleccionar(QWidget *parent) : QDialog(parent)
{
    setObjectName("frmBultoSeleccionar");
    setWindowTitle("Seleccionar tipo de bulto");
    bultos_desc = lista(this, "bultos_desc");
    bultos_cod = lista(this, "bultos_cod");
    coloco_formulario(this, formulario({{"Nombre", bultos_desc}, {"Codigo", bultos_cod}}), btnAceptar, btnCancelar);
    connect(btnAceptar, &QPushButton::clicked, this, &TfrmBultoSeleccionar::okClick);

    lleno_combo(bultos_desc, bultos->nombres(), Eleccion::Unica);
    lleno_combo(bultos_cod, bultos->codigos(), Eleccion::Unica);
    ordeno_combo(bultos_desc);
    ordeno_combo(bultos_cod);
    // activated fires for a choice made by the user, not for setCurrentIndex, so the two handlers
    // do not set each other off.
    connect(bultos_cod, &QComboBox::activated, this, &TfrmBultoSeleccionar::eligio_codigo);
    connect(bultos_desc, &QComboBox::activated, this, &TfrmBultoSeleccionar::eligio_nombre);
}

void TfrmBultoSeleccionar::eligio_codigo(int indice)
{
    if (indice < 0)
        return;
    QSignalBlocker b(bultos_desc);
    // If the name is not in the list, findText gives -1 and the name combo shows no choice.
    bultos_desc->setCurrentIndex(
        bultos_desc->findText(bultos->doy_nombre(bultos_cod->currentText()), Qt::MatchExactly));
}

void TfrmBultoSeleccionar::eligio_nombre(int indice)
{
    if (indice < 0)
        return;
    QSignalBlocker b(bultos_cod);
    // A name whose code is not found clears the code list in the same way, and okClick then
    // answers "Falta codigo".
    bultos_cod->setCurrentIndex(bultos_cod->findText(bultos->doy_codigo(bultos_desc->currentText()), Qt::MatchExactly));
}

void TfrmBultoSeleccionar::okClick()
{
    acepto(this, {.chequeos = {{[this] { return bultos_cod->currentIndex() < 0; }, "Falta codigo", bultos_cod}}});
}
