/*
 * Fills the list through lleno_lista_marcada with two callbacks, one giving the row to show and
 * one storing the document's code on the new item in the form donde selects.
 */
#include "documents/ui/lleno_lista_documentos.h"

#include "documents/id_en_lista.h"

void lleno_lista_documentos(QTreeWidget *lista, const QList<FilaDocumento> &filas, CodigoEn donde)
{
    lleno_lista_marcada(
        lista, filas, [](const FilaDocumento &f) { return f.fila; },
        [donde](QTreeWidgetItem *it, const FilaDocumento &f) {
            if (donde == CodigoEn::IdEnLista) {
                id_en_lista id;
                id.codigo = f.codigo;
                pongo_id_en_lista(it, id);
            } else {
                pongo_indice_estado(it, f.codigo);
            }
        });
}
