#include "printing/ui/frm_nuevo_campo.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

TfrmNuevoCampo::TfrmNuevoCampo(QWidget *parent) : QDialog(parent)
{
    setObjectName("frmNuevoCampo");
    setWindowTitle("Campo Nuevo");
    txtCampo = new QLineEdit(this);
    txtCampo->setObjectName("txtCampo");
    connect(txtCampo, &QLineEdit::textEdited, this, [this](const QString &t) {
        const int pos = txtCampo->cursorPosition();
        txtCampo->setText(t.toUpper());
        txtCampo->setCursorPosition(pos);
    });
    auto *f = new QFormLayout;
    f->addRow("Campo:", txtCampo);
    auto *b = new QDialogButtonBox(this);
    b->addButton("Aceptar", QDialogButtonBox::AcceptRole)->setObjectName("btnAceptar");
    b->addButton("Cancelar", QDialogButtonBox::RejectRole)->setObjectName("btnCancelar");
    connect(b, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(b, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto *v = new QVBoxLayout(this);
    v->addLayout(f);
    v->addWidget(b);
}
