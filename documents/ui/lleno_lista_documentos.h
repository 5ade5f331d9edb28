#pragma once
// A list of documents filled with the rows a data class gives (lleno_lista),
// each row keeping its document's code where the window reads it back.
//
//     lleno_lista_documentos(lista, afectaciones_crt->crts_con_saldo(emp), CodigoEn::IdEnLista);
#include <QList>

#include "core/ui/lleno_controles.h"
#include "documents/fila_documento.h"

// Where a row keeps its document's code: as its record (an id_en_lista with
// that code) or as its state index (documents/id_en_lista.h).
enum class CodigoEn { IdEnLista, IndiceEstado };

// Clears the list and adds one row per entry, in their order, each with its code.
void lleno_lista_documentos(QTreeWidget *lista, const QList<FilaDocumento> &filas, CodigoEn donde);
