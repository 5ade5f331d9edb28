#pragma once
// Pick lists and report-style lists filled with the rows a data class gives
// (its texts, in its order): the data class reads, the window shows.
//
//     lleno_combo(para, destinos->nombres(), Eleccion::Unica);
//     lleno_lista(destinos_lista, destinos->filas());
#include <QList>
#include <QStringList>
#include <QTreeWidget>

#include "core/consultas_sql.h"

class QComboBox;

// What a filled pick list starts with chosen: nothing (filling a list does
// not choose for the user), or its only item when it holds exactly one.
enum class Eleccion { Ninguna, Unica };

// Clears the list and adds the texts in their order, each one (an empty text
// too, so lists filled side by side keep the same row at the same position).
void lleno_combo(QComboBox *combo, const QStringList &textos, Eleccion eleccion = Eleccion::Ninguna);

// The same with items that carry their record's key (the item's data).
void lleno_combo(QComboBox *combo, const QList<OpcionClave> &opciones, Eleccion eleccion = Eleccion::Ninguna);

// Clears the list and adds one row per entry: its texts, caption first.
void lleno_lista(QTreeWidget *lista, const QList<QStringList> &filas);

// Clears the list and adds one row per element, in their order: the texts
// `textos(e)` gives, then `marco(item, e)` sets what the row keeps (its keys,
// its tick). The list does not sort while it fills, so row i is element i.
template <class T, class Textos, class Marco>
void lleno_lista_marcada(QTreeWidget *lista, const QList<T> &elementos, Textos textos, Marco marco)
{
    QList<QStringList> filas;
    filas.reserve(elementos.size());
    for (const T &e : elementos)
        filas << textos(e);
    const bool ordenada = lista->isSortingEnabled();
    lista->setSortingEnabled(false);
    lleno_lista(lista, filas);
    for (int i = 0; i < elementos.size(); ++i)
        marco(lista->topLevelItem(i), elementos[i]);
    lista->setSortingEnabled(ordenada);
}
