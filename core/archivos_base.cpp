/*
 * Lists the files behind an SQLite connection and registers each one, ending quietly when the
 * query fails.
 */
#include "core/archivos_base.h"

#include "core/dberror.h"
#include "core/dialogos_archivo.h"
#include "core/mensajes.h"
#include "core/vlx_query.h"
#include "platform/archivos_protegidos.h"

void protejo_archivos_de(DBConn *db)
{
    if (!db || !db->isSqlite())
        return;
    try {
        TVlxQuery q(db);
        q.Open({"PRAGMA database_list"});
        // Column 2 holds the file's path, which is empty for an in-memory database.
        for (; !q.Eof(); q.Next())
            if (const QString archivo = q.Field(2).AsString(); !archivo.isEmpty()) {
                protejo_carpeta_de_dialogos(archivo);
                protejo_archivo(archivo);
            }
    } catch (const DbError &) {
    }
}
