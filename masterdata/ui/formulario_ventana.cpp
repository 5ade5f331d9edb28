#include "masterdata/ui/formulario_ventana.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QVBoxLayout>

#include "core/ui/botones_dialogo.h"
#include "masterdata/paises.h"
#include "masterdata/ui/chequeos.h"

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

int codigo_pais_elegido(const QComboBox *combo)
{
    const QString t = texto_elegido(combo);
    return t.isEmpty() || !paises ? 0 : paises->doy_codigo(t);
}
