#include "printing/ui/frm_armado_copiar_desde.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QPushButton>
#include <QVBoxLayout>

#include "masterdata/empresas.h"
#include "masterdata/paises.h"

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
    auto *b = new QDialogButtonBox(this);
    b->addButton("Aceptar", QDialogButtonBox::AcceptRole)->setObjectName("btnAceptar");
    b->addButton("Cancelar", QDialogButtonBox::RejectRole)->setObjectName("btnCancelar");
    connect(b, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(b, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto *v = new QVBoxLayout(this);
    v->addLayout(f);
    v->addWidget(b);
}

void TfrmArmadoCopiarDesde::cargo_form(DBConn *db)
{
    db_ = db;
    empresa_t e(db);
    e.cargo_combo(empresa);
    empresa->model()->sort(0);
    empresa->setCurrentIndex(-1);
    if (paises) {
        paises->cargo_combo(cmbpais);
        cmbpais->model()->sort(0);
    }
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
