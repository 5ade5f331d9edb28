#include "masterdata/ui/frm_documentos_personales.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/mensajes.h"
#include "masterdata/paises.h"
#include "masterdata/tipo_doc_personal.h"

namespace {

QLineEdit *edit_mayusculas(QWidget *padre, const QString &nombre, int largo)
{
    auto *e = new QLineEdit(padre);
    e->setObjectName(nombre);
    if (largo > 0)
        e->setMaxLength(largo);
    QObject::connect(e, &QLineEdit::textEdited, e, [e](const QString &t) {
        const QString m = t.toUpper();
        if (m != t) {
            const int c = e->cursorPosition();
            e->setText(m);
            e->setCursorPosition(c);
        }
    });
    return e;
}

}  // namespace

TFrm_DocumentosPersonales::TFrm_DocumentosPersonales(QWidget *parent) : QDialog(parent)
{
    setObjectName("Frm_DocumentosPersonales");
    setWindowTitle("Documentos Personales");
    cboPais = new QComboBox(this);
    cboPais->setObjectName("cboPais");
    cboPais->setEditable(false);
    if (paises)
        paises->cargo_combo_tipo_1(cboPais);
    cboPais->model()->sort(0);
    cboPais->setCurrentIndex(-1);
    const DescripcionTabla &d = Tipo_Doc_Personal_t::descripcion();
    txtNombre = edit_mayusculas(this, "txtNombre", d.largo("Nombre"));
    txtCodigo = edit_mayusculas(this, "txtCodigo", d.largo("Cod_doc"));
    auto *form = new QFormLayout;
    form->addRow("País :", cboPais);
    form->addRow("Documento:", txtNombre);
    form->addRow("Codigo:", txtCodigo);
    auto *botones = new QDialogButtonBox(this);
    btnAceptar = botones->addButton("Aceptar", QDialogButtonBox::AcceptRole);
    btnAceptar->setObjectName("btnAceptar");
    btnCancelar = botones->addButton("Cancelar", QDialogButtonBox::RejectRole);
    btnCancelar->setObjectName("btnCancelar");
    connect(btnAceptar, &QPushButton::clicked, this, &TFrm_DocumentosPersonales::okClick);
    connect(btnCancelar, &QPushButton::clicked, this, &QDialog::reject);
    auto *v = new QVBoxLayout(this);
    v->addLayout(form);
    v->addWidget(botones);
}

void TFrm_DocumentosPersonales::Cargo_Form()
{
    if (paises)
        cboPais->setCurrentIndex(cboPais->findText(paises->doy_nombre(Tipo_Doc_Personal->Cod_Pais).toUpper()));
    txtNombre->setText(Tipo_Doc_Personal->Nombre);
    txtCodigo->setText(Tipo_Doc_Personal->Cod_Doc);
}

QList<TFrm_DocumentosPersonales::Chequeo> TFrm_DocumentosPersonales::chequeos() const
{
    return {
        {[this] { return cboPais->currentIndex() < 0; }, "Debe indicar Pais del Documento", cboPais},
        {[this] { return txtNombre->text().isEmpty(); }, "Debe indicar Nombre del Documento", txtNombre},
        {[this] { return txtCodigo->text().isEmpty(); }, "Debe indicar Codigo del Documento", txtCodigo},
    };
}

void TFrm_DocumentosPersonales::okClick()
{
    for (const Chequeo &c : chequeos())
        if (c.falla()) {
            muestro_error(c.mensaje);
            c.control->setFocus();
            return;
        }
    Tipo_Doc_Personal->Nombre = txtNombre->text();
    Tipo_Doc_Personal->Cod_Pais = paises ? paises->doy_codigo(cboPais->currentText()) : 0;
    Tipo_Doc_Personal->Cod_Doc = txtCodigo->text();
    try {
        Tipo_Doc_Personal->salvo();
    } catch (const DbError &e) {
        // Nothing was written; the input stays on screen.
        muestro_error("No se pudo grabar el documento.\r" + e.driverMessage());
        return;
    }
    accept();
}
