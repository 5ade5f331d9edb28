#include "masterdata/ui/formulario_ventana.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QVBoxLayout>

#include "core/ui/botones_dialogo.h"

QFormLayout *formulario(const QList<QPair<QString, QWidget *>> &filas)
{
    auto *form = new QFormLayout;
    for (const auto &[texto, control] : filas)
        form->addRow(texto, control);
    return form;
}

void coloco_formulario(QDialog *ventana, QFormLayout *form, QPushButton *&aceptar, const QString &nombre_aceptar,
                       QPushButton *&cancelar)
{
    auto *botones = botones_aceptar_cancelar(ventana, aceptar, nombre_aceptar, cancelar, "btnCancelar", true);
    auto *v = new QVBoxLayout(ventana);
    v->addLayout(form);
    v->addWidget(botones);
}
