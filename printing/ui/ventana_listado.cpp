/*
 * Builds the common listing dialog and wires its two buttons. The filter row is created empty, so
 * a derived window adds its controls to `filtros` after this constructor has run. A search runs
 * the derived `Buscar` and then aligns the rows; the spreadsheet button copies the list as it
 * stands into a cell grid and shows that.
 */
#include "printing/ui/ventana_listado.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "core/ui/controles.h"
#include "printing/celdas.h"
#include "printing/ui/muestro_planilla.h"

VentanaListado::VentanaListado(QWidget *parent, const QString &nombre, const QString &titulo,
                               const QList<ColumnaListado> &columnas)
    : QDialog(parent), columnas_(columnas)
{
    setObjectName(nombre);
    setWindowTitle(titulo);
    filtros = new QHBoxLayout;
    btnBuscar = boton(this, "btnBuscar", "Buscar");
    lista = lista_listado(this, "lista", columnas);
    btnPlanilla = boton(this, "btnPlanilla", "Planilla");
    auto *v = new QVBoxLayout(this);
    auto *arriba = new QHBoxLayout;
    arriba->addLayout(filtros);
    arriba->addWidget(btnBuscar, 0, Qt::AlignBottom);
    arriba->addStretch();
    v->addLayout(arriba);
    v->addWidget(lista, 1);
    auto *abajo = new QHBoxLayout;
    abajo->addStretch();
    abajo->addWidget(btnPlanilla);
    v->addLayout(abajo);
    resize(900, 500);
    // The virtual call happens at click time, when the derived window is complete. Alignment comes
    // after each fill, so new rows get it too.
    connect(btnBuscar, &QPushButton::clicked, this, [this] {
        Buscar();
        alineo_filas(lista, columnas_);
    });
    connect(btnPlanilla, &QPushButton::clicked, this, &VentanaListado::Planilla);
}

void VentanaListado::Planilla()
{
    // Disabled until the grid has been shown, so a click meanwhile cannot start a second export.
    btnPlanilla->setEnabled(false);
    TCeldas g;
    g.CargoXListView(lista);
    muestro_planilla(g);
    btnPlanilla->setEnabled(true);
}
