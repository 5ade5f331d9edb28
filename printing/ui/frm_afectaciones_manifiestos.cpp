/*
 * Shows a list of allocations in fixed columns and exports it on request. The constructor adds no
 * rows itself, so they are put into the public `lista` from outside before an export makes sense.
 */
#include "printing/ui/frm_afectaciones_manifiestos.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "core/mensajes.h"
#include "core/ui/controles.h"
#include "printing/ui/lista_listado.h"
#include "printing/ui/muestro_planilla.h"

TfrmAfectacionesManifiestos::TfrmAfectacionesManifiestos(QWidget *parent) : QDialog(parent)
{
    setObjectName("frmAfectacionesManifiestos");
    setWindowTitle("Listado de afectaciones a manifiestos");
    lista = lista_listado(this, "lista",
                          {{"Manifiesto", 150},
                           {"Linea crt", 60, Qt::AlignRight},
                           {"Empresa", 250},
                           {"Valor", 100, Qt::AlignRight},
                           {"Cantidad de Bultos", 120, Qt::AlignRight},
                           {"Flete", 100, Qt::AlignRight},
                           {"Peso Bruto", 100, Qt::AlignRight},
                           {"Seguro", 100, Qt::AlignRight}});
    btnPlanilla = boton(this, "btnPlanilla", "Planilla");
    btnCancelar = boton(this, "btnCancelar", "Cancelar");
    auto *v = new QVBoxLayout(this);
    // The stretch of 1 gives the list the extra height when the dialog grows; the button row keeps
    // its own.
    v->addWidget(lista, 1);
    auto *abajo = new QHBoxLayout;
    abajo->addStretch();
    abajo->addWidget(btnPlanilla);
    abajo->addWidget(btnCancelar);
    v->addLayout(abajo);
    resize(900, 400);
    connect(btnPlanilla, &QPushButton::clicked, this, &TfrmAfectacionesManifiestos::Planilla);
    connect(btnCancelar, &QPushButton::clicked, this, &QDialog::reject);
}

void TfrmAfectacionesManifiestos::Planilla()
{
    // An empty list ends here with a message, before the object below is created.
    if (lista->topLevelItemCount() == 0) {
        muestro_error("No hay elementos en la lista");
        return;
    }
    // Lives until the method returns, so it spans the whole export.
    CursorEspera c;
    exporto_lista_con_titulo(lista, {}, QString(), -1);
}
