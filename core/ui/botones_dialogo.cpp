/*
 * Creates the button pair in a box owned by the window and hands both back through the reference
 * parameters. Only "Cancelar" is connected here.
 */
#include "core/ui/botones_dialogo.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QPushButton>

#include "core/ui/ventana_registro.h"

QDialogButtonBox *botones_aceptar_cancelar(QDialog *ventana, QPushButton *&aceptar, const QString &nombre_aceptar,
                                           QPushButton *&cancelar, const QString &nombre_cancelar, bool por_defecto)
{
    auto *botones = new QDialogButtonBox(ventana);
    aceptar = botones->addButton("Aceptar", QDialogButtonBox::AcceptRole);
    aceptar->setObjectName(nombre_aceptar);
    if (por_defecto)
        aceptar->setDefault(true);
    cancelar = botones->addButton("Cancelar", QDialogButtonBox::RejectRole);
    cancelar->setObjectName(nombre_cancelar);
    QObject::connect(cancelar, &QPushButton::clicked, ventana, &QDialog::reject);
    // A TVentanaRegistro is also told which button is its "Aceptar"; for any other dialog the cast
    // gives nullptr and this is skipped.
    if (auto *registro = qobject_cast<TVentanaRegistro *>(ventana))
        registro->boton_aceptar(aceptar);
    return botones;
}
