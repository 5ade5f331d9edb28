/*
 * Captures the SQL run on one or two connections through the global statement observer and
 * compares it with expected lists. compruebo() runs a step while a Grabador is alive; reserva()
 * supplies the expected texts for reserving a key.
 */
#include "support/sentencias_grabadas.h"

#include <gtest/gtest.h>

Grabador::Grabador(DBConn *db, DBConn *dna)
{
    observo_sql([this, db, dna](const DBConn *c, const QString &sql) {
        // Statements of other connections are dropped here, as is "select 1" on either engine.
        if ((c != db && (!dna || c != dna)) || sql == "select 1" || sql.startsWith("SAVEPOINT ") ||
            sql.startsWith("RELEASE SAVEPOINT ") || sql.startsWith("ROLLBACK TO SAVEPOINT "))
            return;
        QString t = sql;
        // The pair goes first: otherwise "a\r\nb" would be recorded as a<CR><LF>b instead of a\nb,
        // with a literal backslash and n.
        t.replace("\r\n", "\\n").replace("\n", "<LF>").replace("\r", "<CR>");
        (c == db ? sentencias : sentencias_dna) << t;
    });
}

// The observer captures this object, so it must be removed before the lists go away.
Grabador::~Grabador() { observo_sql({}); }

namespace {

// The recorded list in the form of an expected one.
std::string listado(const QStringList &grabadas)
{
    QString r;
    for (const QString &s : grabadas) {
        QString l = s;
        // Backslashes are doubled before quotes are escaped; the other way round, the backslash
        // added for a quote would be doubled too.
        l.replace("\\", "\\\\").replace("\"", "\\\"");
        r += "        \"" + l + "\",\n";
    }
    return r.toStdString();
}

}  // namespace

void compruebo(DBConn *db, const std::function<void()> &paso, const QStringList &esperadas)
{
    QStringList grabadas;
    {
        Grabador g(db);
        paso();
        grabadas = g.sentencias;
    }
    EXPECT_EQ(grabadas, esperadas) << listado(grabadas);
}

void compruebo(DBConn *db, DBConn *dna, const std::function<void()> &paso, const QStringList &esperadas,
               const QStringList &esperadas_dna)
{
    Grabador g(db, dna);
    paso();
    EXPECT_EQ(g.sentencias, esperadas) << listado(g.sentencias);
    EXPECT_EQ(g.sentencias_dna, esperadas_dna) << "(reference connection)\n" << listado(g.sentencias_dna);
}

QStringList reserva(DBConn *db, const QString &tabla, int codigo, const QString &clave)
{
    // `codigo` plays no part here, since the server works the key out inside the statement.
    if (db->isPostgres())
        return {"INSERT INTO " + tabla + " (" + clave + ") SELECT COALESCE(MAX(" + clave + "), 0) + 1 FROM " + tabla +
                " RETURNING " + clave};
    return {"SELECT MAX(" + clave + ") AS MaxCodigo From " + tabla + "\\n",
            "INSERT INTO " + tabla + " (" + clave + ") Values (\\n" + QString::number(codigo) + ")"};
}
