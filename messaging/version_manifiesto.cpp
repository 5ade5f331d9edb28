/*
 * Raises a manifest's version by one inside the database, without loading the manifest; an empty
 * version column name skips the update.
 */
#include "messaging/version_manifiesto.h"

#include "core/vlx_query.h"
#include "documents/mic_tablas.h"

void subo_version_manifiesto(DBConn *db, int codigo)
{
    const QString v = tablas_mic::cabezal().columna_version();
    if (v.isEmpty())
        return;
    TVlxQuery q(db);
    q.ExecSQL({"update TR600007 set " + v + "=" + v + "+1", "where codigo=" + QString::number(codigo)});
}
