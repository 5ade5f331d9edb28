#include "documents/ui/lleno_lista_documentos.h"

#include <QTreeWidget>

#include "core/ui/lleno_controles.h"
#include "documents/id_en_lista.h"

void lleno_lista_documentos(QTreeWidget *lista, const QList<FilaDocumento> &filas, CodigoEn donde)
{
    QList<QStringList> textos;
    textos.reserve(filas.size());
    for (const FilaDocumento &f : filas)
        textos << f.fila;
    // Each row gets its code in the order the rows came.
    const bool ordenada = lista->isSortingEnabled();
    lista->setSortingEnabled(false);
    lleno_lista(lista, textos);
    for (int i = 0; i < filas.size(); ++i) {
        QTreeWidgetItem *it = lista->topLevelItem(i);
        if (donde == CodigoEn::IdEnLista) {
            id_en_lista id;
            id.codigo = filas[i].codigo;
            pongo_id_en_lista(it, id);
        } else {
            pongo_indice_estado(it, filas[i].codigo);
        }
    }
    lista->setSortingEnabled(ordenada);
}
