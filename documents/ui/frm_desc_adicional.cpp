/*
 * A plain text editor in a dialog: OK just accepts and nothing is copied here, so the text goes in
 * and out through Memo1.
 */
#include "documents/ui/frm_desc_adicional.h"

#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/ui/controles.h"

TfrmDescAdicional::TfrmDescAdicional(QWidget *parent) : TVentanaRegistro(parent)
{
    setObjectName("frmDescAdicional");
    setWindowTitle("Descripcion Adicional de Mercaderia");
    Memo1 = creo_control<QPlainTextEdit>(this, "Memo1");
    Memo1->setMinimumSize(520, 300);
    auto *v = new QVBoxLayout;
    v->addWidget(Memo1);
    // btnAceptar gets its value in this call, so the connection has to come after it.
    coloco_formulario(this, v, btnAceptar, btnCancelar);
    connect(btnAceptar, &QPushButton::clicked, this, &QDialog::accept);
}
