#pragma once
// A list of documents filled with the rows a data class gives (lleno_lista),
// each row keeping its document's code where the window reads it back.
//
//     lleno_lista_documentos(lista, afectaciones_crt->crts_con_saldo(emp), CodigoEn::IdEnLista);
#include <QList>
#include <QStringList>
#include <QTreeWidget>

#include "core/ui/lleno_controles.h"
#include "documents/fila_documento.h"

// Where a row keeps its document's code: as its record (an id_en_lista with
// that code) or as its state index (documents/id_en_lista.h).
enum class CodigoEn { IdEnLista, IndiceEstado };

// Clears the list and adds one row per entry, in their order, each with its code.
void lleno_lista_documentos(QTreeWidget *lista, const QList<FilaDocumento> &filas, CodigoEn donde);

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
