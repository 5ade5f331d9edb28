#include "core/carga_sql.h"

#include <QDir>
#include <QFile>

#include "core/dbconn.h"

QStringList separo_sentencias_sql(const QString &script)
{
    QStringList sentencias;
    QString actual;
    bool enComillas = false;
    const QStringList lineas = QString(script).replace("\r\n", "\n").split('\n');
    for (const QString &linea : lineas) {
        if (!enComillas && linea.trimmed().startsWith("--"))
            continue;
        for (QChar c : linea)
            if (c == '\'')
                enComillas = !enComillas;
        actual += linea + "\n";
        if (!enComillas && linea.trimmed().endsWith(';')) {
            QString s = actual.trimmed();
            s.chop(1);
            if (!s.trimmed().isEmpty())
                sentencias << s.trimmed();
            actual.clear();
        }
    }
    if (!actual.trimmed().isEmpty())
        sentencias << actual.trimmed();
    return sentencias;
}

void cargo_script_sql(DBConn *db, const QString &script)
{
    DBConn::Transaction tx(*db);
    for (const QString &s : separo_sentencias_sql(script))
        db->exec(s);
    tx.commit();
}

void cargo_carpeta_sql(DBConn *db, const QString &carpeta)
{
    const QDir dir(carpeta);
    for (const QString &nombre : dir.entryList({"*.sql"}, QDir::Files, QDir::Name)) {
        QFile f(dir.filePath(nombre));
        if (!f.open(QIODevice::ReadOnly))
            throw DbError(nombre, "No se pudo leer el archivo " + f.fileName());
        try {
            cargo_script_sql(db, QString::fromUtf8(f.readAll()));
        } catch (const DbError &e) {
            throw DbError(e.sql(), nombre + ": " + e.driverMessage());
        }
    }
}
