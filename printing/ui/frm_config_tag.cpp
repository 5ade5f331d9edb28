/*
 * Edits the reference and format of one tag in a small form. The caller passes a record to
 * muestro, which fills the widgets, and later calls copio to write the edited texts back into a
 * record. The dialog keeps no copy of the record itself.
 */
#include "printing/ui/frm_config_tag.h"

#include <QComboBox>
#include <QFormLayout>
#include <QLineEdit>

#include "printing/ui/formulario_aceptar.h"

TfrmConfigTag::TfrmConfigTag(QWidget *parent) : QDialog(parent)
{
    setObjectName("frmConfigTag");
    setWindowTitle("Configurar Tag");
    auto *f = new QFormLayout;
    // Creates a line edit and adds it as the next row, so the order of the calls below is the
    // order on screen. The dialog is the parent and owns the edit.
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
    formulario_aceptar(this, f);
    setFixedSize(sizeHint());
}

void TfrmConfigTag::muestro(const dataCampoSusutituible &d)
{
    txtTag->setText(d.tag);
    txtValor->setText(d.valor);
    txtTabla->setText(d.tablaRef);
    txtCampo->setText(d.campoRef);
    txtBase->setText(d.baseRef);
    // findText gives -1 for a text that is not in the list, which leaves the combo without a
    // selection.
    cboTipoFormato->setCurrentIndex(cboTipoFormato->findText(d.tipoformato, Qt::MatchExactly));
    txtFormato->setText(d.formato);
}

void TfrmConfigTag::copio(dataCampoSusutituible &d) const
{
    // nro_campo and tag are left as they are in d: the first has no widget and the second is shown
    // read-only.
    d.valor = txtValor->text();
    d.tablaRef = txtTabla->text();
    d.campoRef = txtCampo->text();
    d.baseRef = txtBase->text();
    // No selection is stored as an empty text.
    d.tipoformato = cboTipoFormato->currentIndex() < 0 ? QString() : cboTipoFormato->currentText();
    d.formato = txtFormato->text();
}
