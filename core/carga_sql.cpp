#include "core/carga_sql.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>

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

namespace {

bool cambia_filas(const QString &sentencia)
{
    const QString inicio = sentencia.section(QRegularExpression("\\s"), 0, 0, QString::SectionSkipEmpty).toLower();
    return inicio == "insert" || inicio == "update" || inicio == "delete";
}

}  // namespace

CargaScript cargo_script_sql(DBConn *db, const QString &script)
{
    CargaScript r;
    DBConn::Transaction tx(*db);
    for (const QString &s : separo_sentencias_sql(script)) {
        const int filas = db->exec(s);
        ++r.sentencias;
        // Only a row statement counts rows: after DDL, SQLite's driver
        // repeats the count of the last one.
        if (filas > 0 && cambia_filas(s))
            r.filas += filas;
    }
    tx.commit();
    return r;
}

QList<CargaScript> cargo_carpeta_sql(DBConn *db, const QString &carpeta)
{
    const QDir dir(carpeta);
    const QStringList nombres = dir.entryList({"*.sql"}, QDir::Files, QDir::Name);
    if (nombres.isEmpty())
        throw DbError({}, "No hay archivos .sql en la carpeta " + carpeta);
    QList<CargaScript> carga;
    for (const QString &nombre : nombres) {
        QFile f(dir.filePath(nombre));
        if (!f.open(QIODevice::ReadOnly))
            throw DbError(nombre, "No se pudo leer el archivo " + f.fileName());
        try {
            carga << cargo_script_sql(db, QString::fromUtf8(f.readAll()));
        } catch (const DbError &e) {
            throw DbError(e.sql(), nombre + ": " + e.driverMessage());
        }
        carga.last().archivo = nombre;
    }
    return carga;
}

namespace {

QString cantidad(int n, const QString &una, const QString &varias)
{
    return QString::number(n) + " " + (n == 1 ? una : varias);
}

QString detalle(int sentencias, int filas)
{
    return cantidad(sentencias, "sentencia", "sentencias") + ", " + cantidad(filas, "fila nueva", "filas nuevas");
}

}  // namespace

QString resumen_carga(const QList<CargaScript> &carga)
{
    QString texto;
    int sentencias = 0, filas = 0;
    for (const CargaScript &c : carga) {
        texto += c.archivo + ": " + detalle(c.sentencias, c.filas) + "\n";
        sentencias += c.sentencias;
        filas += c.filas;
    }
    return texto + "Cargados " + cantidad(int(carga.size()), "archivo", "archivos") + ": " +
           detalle(sentencias, filas) + "\n";
}
