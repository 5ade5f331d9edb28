#include "printing/consulta_solo_lectura.h"

#include <QSqlError>

#include "core/dbconn.h"
#include "core/vlx_query.h"

namespace {

// Whether the text holds more than one statement: a ";" outside quotes with
// something after it. Another statement could end the read-only transaction.
bool varias_sentencias(const QString &sql)
{
    QChar comilla;
    for (int i = 0; i < sql.size(); ++i) {
        const QChar c = sql.at(i);
        if (!comilla.isNull()) {
            if (c == comilla)
                comilla = QChar();
        } else if (c == '\'' || c == '"') {
            comilla = c;
        } else if (c == ';' && !sql.mid(i + 1).trimmed().isEmpty()) {
            return true;
        }
    }
    return false;
}

// Ends the read-only settings of a connection whatever happens.
struct SoloLectura {
    DBConn &db;
    explicit SoloLectura(DBConn &d, int segundos) : db(d)
    {
        if (db.isPostgres()) {
            db.exec("SET TRANSACTION READ ONLY");
            db.exec("SET LOCAL statement_timeout = " + QString::number(qMax(1, segundos) * 1000));
        } else if (db.isSqlite()) {
            db.exec("PRAGMA query_only = 1");
        }
    }
    ~SoloLectura()
    {
        try {
            if (db.isSqlite())
                db.exec("PRAGMA query_only = 0");
        } catch (...) {
        }
    }
};

}  // namespace

ResultadoConsulta ejecuto_solo_lectura(DBConn &db, const QStringList &query, int segundos, int maximo)
{
    if (varias_sentencias(query.join('\n')))
        throw AppError("Error al ejecutar la consulta. Error: la consulta debe ser una sola sentencia");
    ResultadoConsulta r;
    // Always rolled back: nothing the query does stays, and no lock outlives
    // it. The read-only mode must be the transaction's first statement, so
    // the transaction is opened here and never inside another unit.
    if (db.inTransaction())
        throw AppError("Error al ejecutar la consulta. Error: hay una transaccion abierta en la conexion");
    if (!db.db().transaction())
        throw AppError("Error al ejecutar la consulta. Error: " + db.db().lastError().text());
    try {
        SoloLectura ro(db, segundos);
        TVlxQuery q(&db);
        q.Open(query);
        q.GetFieldNames(r.columnas);
        for (; !q.Eof(); q.Next(), ++r.leidas) {
            if (r.leidas >= maximo)
                continue;
            QStringList f;
            for (int i = 0; i < q.FieldCount(); ++i)
                f << q.Field(i).AsString();
            r.filas << f;
        }
        q.Close();
    } catch (const DbError &e) {
        db.db().rollback();
        throw AppError("Error al ejecutar la consulta. Error: " + e.driverMessage());
    }
    db.db().rollback();
    return r;
}
