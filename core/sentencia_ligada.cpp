/*
 * Runs one statement on a query of its own over the connection and throws the exception db.fallo
 * builds when it fails.
 */
#include "core/sentencia_ligada.h"

#include <QSqlError>

#include "core/dbconn.h"
#include "core/dberror.h"

QSqlQuery ejecuto_ligado(DBConn &db, const QString &sql, const QVariantList &ligados)
{
    db.preparo_operacion();
    // Only the text is noted, without the bound values.
    anoto_sql(&db, sql);
    QSqlQuery q(db.db());
    q.setForwardOnly(true);
    bool ok = true;
    if (ligados.isEmpty()) {
        ok = q.exec(sql);
    } else {
        ok = q.prepare(sql);
        for (const QVariant &v : ligados)
            q.addBindValue(v);
        // A failed prepare skips exec, so lastError still tells of the prepare.
        ok = ok && q.exec();
    }
    if (!ok)
        throw db.fallo(sql, q.lastError());
    return q;
}
