/*
 * Gives a dialog its standard button row and outer layout, so a caller only builds the form's
 * rows.
 */
#include "printing/ui/formulario_aceptar.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QPushButton>
#include <QVBoxLayout>

void formulario_aceptar(QDialog *ventana, QFormLayout *formulario)
{
    auto *b = new QDialogButtonBox(ventana);
    b->addButton("Aceptar", QDialogButtonBox::AcceptRole)->setObjectName("btnAceptar");
    b->addButton("Cancelar", QDialogButtonBox::RejectRole)->setObjectName("btnCancelar");
    QObject::connect(b, &QDialogButtonBox::accepted, ventana, &QDialog::accept);
    QObject::connect(b, &QDialogButtonBox::rejected, ventana, &QDialog::reject);
    // The dialog must not have a layout yet: Qt refuses a second one.
    auto *v = new QVBoxLayout(ventana);
    v->addLayout(formulario);
    v->addWidget(b);
}
