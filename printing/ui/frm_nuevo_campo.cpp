/*
 * Asks for a field name and keeps it in capitals while it is typed.
 */
#include "printing/ui/frm_nuevo_campo.h"

#include <QFormLayout>
#include <QLineEdit>

#include "printing/ui/formulario_aceptar.h"

TfrmNuevoCampo::TfrmNuevoCampo(QWidget *parent) : QDialog(parent)
{
    setObjectName("frmNuevoCampo");
    setWindowTitle("Campo Nuevo");
    txtCampo = new QLineEdit(this);
    txtCampo->setObjectName("txtCampo");
    connect(txtCampo, &QLineEdit::textEdited, this, [this](const QString &t) {
        // setText sends the cursor to the end, so its place is saved and restored. It does not
        // emit textEdited, so this handler does not call itself.
        const int pos = txtCampo->cursorPosition();
        txtCampo->setText(t.toUpper());
        txtCampo->setCursorPosition(pos);
    });
    auto *f = new QFormLayout;
    f->addRow("Campo:", txtCampo);
    formulario_aceptar(this, f);
}
