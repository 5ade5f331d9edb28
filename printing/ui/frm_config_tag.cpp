#include "printing/ui/frm_config_tag.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

TfrmConfigTag::TfrmConfigTag(QWidget *parent) : QDialog(parent)
{
    setObjectName("frmConfigTag");
    setWindowTitle("Configurar Tag");
    auto *f = new QFormLayout;
    auto campo = [&](const char *nombre, const char *rotulo) {
        auto *e = new QLineEdit(this);
        e->setObjectName(nombre);
        f->addRow(rotulo, e);
        return e;
    };
    txtTag = campo("txtTag", "Tag");
    txtTag->setReadOnly(true);
    txtValor = campo("txtValor", "Valor");
    txtTabla = campo("txtTabla", "Tabla de referencia");
    txtCampo = campo("txtCampo", "Campo de referencia");
    txtBase = campo("txtBase", "Base de referencia");
    cboTipoFormato = new QComboBox(this);
    cboTipoFormato->setObjectName("cboTipoFormato");
    cboTipoFormato->addItems({"FLOAT", "BUSCOCHAR", "FALSE", "FECHA", "LISTA", "NOMBREZEZEZI", "NOMBRELUGAROP",
                              "PAISZEZEZI", "RENGCRT", "RENGCRTSHORT", "TEXTO_VALOR", "TRUE"});
    f->addRow("Tipo de formato", cboTipoFormato);
    txtFormato = campo("txtFormato", "Formato");
    auto *b = new QDialogButtonBox(this);
    b->addButton("Aceptar", QDialogButtonBox::AcceptRole)->setObjectName("btnAceptar");
    b->addButton("Cancelar", QDialogButtonBox::RejectRole)->setObjectName("btnCancelar");
    connect(b, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(b, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto *v = new QVBoxLayout(this);
    v->addLayout(f);
    v->addWidget(b);
    setFixedSize(sizeHint());
}

void TfrmConfigTag::muestro(const dataCampoSusutituible &d)
{
    txtTag->setText(d.tag);
    txtValor->setText(d.valor);
    txtTabla->setText(d.tablaRef);
    txtCampo->setText(d.campoRef);
    txtBase->setText(d.baseRef);
    cboTipoFormato->setCurrentIndex(cboTipoFormato->findText(d.tipoformato, Qt::MatchExactly));
    txtFormato->setText(d.formato);
}

void TfrmConfigTag::copio(dataCampoSusutituible &d) const
{
    d.valor = txtValor->text();
    d.tablaRef = txtTabla->text();
    d.campoRef = txtCampo->text();
    d.baseRef = txtBase->text();
    d.tipoformato = cboTipoFormato->currentIndex() < 0 ? QString() : cboTipoFormato->currentText();
    d.formato = txtFormato->text();
}
