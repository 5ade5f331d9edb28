/*
 * Asks for a document type, a company and a country and turns each choice into a code, with 0 for
 * no choice. `cargo_form` has to run first: it fills two of the lists and keeps the connection
 * that `doy_empresa` looks its code up with. Codes are found from the text shown, so sorting a
 * list does not affect them.
 */
#include "printing/ui/frm_armado_copiar_desde.h"

#include <QComboBox>
#include <QFormLayout>

#include "core/ui/lleno_controles.h"
#include "masterdata/empresas.h"
#include "masterdata/paises.h"
#include "printing/ui/formulario_aceptar.h"

// The match is exact, so these strings must stay equal to the items added in the constructor.
int tipo_documento_armado(const QString &texto)
{
    if (texto == "MIC")
        return 1;
    if (texto == "CRT")
        return 2;
    if (texto == "MIC LINEAS")
        return 3;
    return 0;
}

TfrmArmadoCopiarDesde::TfrmArmadoCopiarDesde(QWidget *parent) : QDialog(parent)
{
    setObjectName("frmArmadoCopiarDesde");
    setWindowTitle("Copiar armado de campos");
    cmbTipo = new QComboBox(this);
    cmbTipo->setObjectName("cmbTipo");
    cmbTipo->addItems({"CRT", "MIC", "MIC LINEAS"});
    cmbTipo->setCurrentIndex(-1);
    empresa = new QComboBox(this);
    empresa->setObjectName("empresa");
    cmbpais = new QComboBox(this);
    cmbpais->setObjectName("cmbpais");
    auto *f = new QFormLayout;
    f->addRow("Documento:", cmbTipo);
    f->addRow("Empresa:", empresa);
    f->addRow("Pais Destino:", cmbpais);
    formulario_aceptar(this, f);
}

void TfrmArmadoCopiarDesde::cargo_form(DBConn *db)
{
    db_ = db;
    empresa_t e(db);
    lleno_combo(empresa, e.opciones());
    empresa->model()->sort(0);
    empresa->setCurrentIndex(-1);
    if (paises) {
        lleno_combo(cmbpais, paises->opciones(), Eleccion::Unica);
        cmbpais->model()->sort(0);
    }
    // Added after the sort and even without countries; this blank first entry makes `doy_pais`
    // give 0.
    cmbpais->insertItem(0, QString());
    cmbpais->setCurrentIndex(0);
}

int TfrmArmadoCopiarDesde::doy_tipo_documento() const { return tipo_documento_armado(cmbTipo->currentText()); }

int TfrmArmadoCopiarDesde::doy_empresa() const
{
    if (empresa->currentIndex() < 0 || !db_)
        return 0;
    empresa_t e(db_);
    return e.doy_codigo(empresa->currentText());
}

int TfrmArmadoCopiarDesde::doy_pais() const
{
    return cmbpais->currentText().isEmpty() || !paises ? 0 : paises->doy_codigo(cmbpais->currentText());
}
