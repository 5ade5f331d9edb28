/*
 * Turns SQL script files into executed statements and a printable tally. A folder load takes the
 * files in name order; each is read whole, checked as UTF-8, split into statements and run in its
 * own transaction, so a file commits before the next one is opened. Failures leave as DbError
 * carrying the file's name, and the counts gathered per file feed the final report.
 */
#include "core/carga_sql.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QStringDecoder>

#include "core/dbconn.h"
#include "platform/archivos_protegidos.h"

QStringList separo_sentencias_sql(const QString &script)
{
    QStringList sentencias;
    QString actual;
    bool enComillas = false;
    const QStringList lineas = QString(script).replace("\r\n", "\n").split('\n');
    for (const QString &linea : lineas) {
        // Only outside quotes: a line starting with "--" inside an open literal is data and must
        // be kept.
        if (!enComillas && linea.trimmed().startsWith("--"))
            continue;
        // A doubled quote flips the state twice, so 'O''Higgins' ends closed; a literal may also
        // span lines, since the state outlives each one.
        for (QChar c : linea)
            if (c == '\'')
                enComillas = !enComillas;
        actual += linea + "\n";
        if (!enComillas && linea.trimmed().endsWith(';')) {
            QString s = actual.trimmed();
            // Drops the final semicolon; a line holding only ";" leaves nothing and adds no
            // statement.
            s.chop(1);
            if (!s.trimmed().isEmpty())
                sentencias << s.trimmed();
            actual.clear();
        }
    }
    // The last statement may lack its semicolon.
    if (!actual.trimmed().isEmpty())
        sentencias << actual.trimmed();
    return sentencias;
}

namespace {

// The script's text; a byte sequence that is not UTF-8 stops the load, naming
// the first line that holds one (read as Latin-1 it would store other letters).
QString texto_utf8(const QString &nombre, const QByteArray &bytes)
{
    QStringDecoder utf8(QStringDecoder::Utf8);
    QString texto = utf8(bytes);
    if (!utf8.hasError())
        return texto;
    // A second pass, made only after a failure. Splitting at the newline byte is sound because
    // UTF-8 never uses it inside a longer sequence.
    int linea = 1;
    for (const QByteArray &l : bytes.split('\n')) {
        // A new decoder per line, so one line's state cannot affect the next.
        QStringDecoder d(QStringDecoder::Utf8);
        (void)QString(d(l));
        if (d.hasError())
            break;
        ++linea;
    }
    throw DbError(nombre, "El archivo " + nombre + " no es texto UTF-8 válido (línea " + QString::number(linea) + ")");
}

bool cambia_filas(const QString &sentencia)
{
    // The first word decides: "INSERT INTO t ..." gives "insert".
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
    // Name order compares text, not numbers: "10.sql" runs before "2.sql".
    const QStringList nombres = dir.entryList({"*.sql"}, QDir::Files, QDir::Name);
    if (nombres.isEmpty())
        throw DbError({}, "No hay archivos .sql en la carpeta " + carpeta);
    QList<CargaScript> carga;
    for (const QString &nombre : nombres) {
        QFile f(dir.filePath(nombre));
        if (const QString error = abro_archivo_usuario(f); !error.isEmpty())
            throw DbError(nombre, error);
        const QString script = texto_utf8(nombre, f.readAll());
        try {
            carga << cargo_script_sql(db, script);
        } catch (const DbError &e) {
            // Keeps the failing statement and puts the file's name before the driver's message.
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
    // One file with 1 statement and 3 rows gives "a.sql: 1 sentencia, 3 filas nuevas", then
    // "Cargados 1 archivo: 1 sentencia, 3 filas nuevas".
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
