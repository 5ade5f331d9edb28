/*
 * Builds the listing windows' tree widgets as flat, read-only tables from a list of column
 * descriptions, and later aligns their rows. The same column list must be given to both functions,
 * as columns are matched by position.
 */
#include "printing/ui/lista_listado.h"

#include <QHeaderView>
#include <QTreeWidget>

#include "core/ui/creo_control.h"
#include "printing/celdas.h"

QTreeWidget *lista_listado(QWidget *padre, const QString &nombre, const QList<ColumnaListado> &columnas)
{
    auto *l = creo_control<QTreeWidget>(padre, nombre);
    l->setRootIsDecorated(false);
    // Lets the view take one height for all rows instead of measuring each.
    l->setUniformRowHeights(true);
    l->setAllColumnsShowFocus(true);
    l->setSelectionBehavior(QAbstractItemView::SelectRows);
    l->setSelectionMode(QAbstractItemView::SingleSelection);
    l->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // The selected row names its colours: with the items styled, its text
    // would be drawn in the highlighted colour over the plain background.
    l->setStyleSheet(
        "QTreeView::item { border-right: 1px solid #d0d0d0; border-bottom: 1px solid #d0d0d0; }"
        "QTreeView::item:selected { background: palette(highlight); color: palette(highlighted-text); }");
    QStringList titulos;
    for (const ColumnaListado &c : columnas)
        titulos << c.titulo;
    // Sets the number of columns too, so it comes before the widths and header alignments.
    l->setHeaderLabels(titulos);
    for (int i = 0; i < columnas.size(); ++i) {
        l->setColumnWidth(i, columnas[i].ancho);
        l->headerItem()->setTextAlignment(i, columnas[i].alineacion | Qt::AlignVCenter);
        if (columnas[i].fecha)
            marco_columna_de_fechas(l, i);
    }
    return l;
}

// Alignment belongs to each item, so only rows already in the list are changed; call it again
// after a refill.
void alineo_filas(QTreeWidget *lista, const QList<ColumnaListado> &columnas)
{
    // Left is the default, so only the other columns are collected: with left, right, centre the
    // list holds 1 and 2.
    QList<int> derecha;
    for (int i = 0; i < columnas.size(); ++i)
        if (!(columnas[i].alineacion & Qt::AlignLeft))
            derecha << i;
    if (derecha.isEmpty())
        return;
    for (int k = 0, n = lista->topLevelItemCount(); k < n; ++k)
        for (int c : derecha)
            lista->topLevelItem(k)->setTextAlignment(c, columnas[c].alineacion | Qt::AlignVCenter);
}
