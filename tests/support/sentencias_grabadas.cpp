#include "support/sentencias_grabadas.h"

#include <gtest/gtest.h>

Grabador::Grabador(DBConn *db)
{
    observo_sql([this, db](const DBConn *c, const QString &sql) {
        if (c != db || sql == "select 1" || sql.startsWith("SAVEPOINT ") || sql.startsWith("RELEASE SAVEPOINT ") ||
            sql.startsWith("ROLLBACK TO SAVEPOINT "))
            return;
        QString t = sql;
        t.replace("\r\n", "\\n").replace("\n", "<LF>").replace("\r", "<CR>");
        sentencias << t;
    });
}

Grabador::~Grabador() { observo_sql({}); }

void compruebo(DBConn *db, const std::function<void()> &paso, const QStringList &esperadas)
{
    QStringList grabadas;
    {
        Grabador g(db);
        paso();
        grabadas = g.sentencias;
    }
    QString listado;
    for (const QString &s : grabadas) {
        QString l = s;
        l.replace("\\", "\\\\").replace("\"", "\\\"");
        listado += "        \"" + l + "\",\n";
    }
    EXPECT_EQ(grabadas, esperadas) << listado.toStdString();
}

QStringList reserva(DBConn *db, const QString &tabla, int codigo, const QString &clave)
{
    if (db->isPostgres())
        return {"INSERT INTO " + tabla + " (" + clave + ") SELECT COALESCE(MAX(" + clave + "), 0) + 1 FROM " + tabla +
                " RETURNING " + clave};
    return {"SELECT MAX(" + clave + ") AS MaxCodigo From " + tabla + "\\n",
            "INSERT INTO " + tabla + " (" + clave + ") Values (\\n" + QString::number(codigo) + ")"};
}
