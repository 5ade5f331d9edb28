/*
 * Keeps a temporary folder with the ODBC driver list and data sources of the test process.
 * preparo_odbc_pruebas() writes both files and aims the environment variables at them;
 * agrego_dsn_prueba() then rewrites odbc.ini and so needs that preparation first.
 */
#include "support/odbc_entorno.h"

#include <QDir>
#include <QFile>
#include <QStringList>
#include <QTemporaryDir>
#include <QTextStream>

namespace {
// Null until the folder is prepared; a second preparation sees it set and returns, keeping the
// data sources already added.
QTemporaryDir *carpeta = nullptr;

QString libreria(const QStringList &candidatos)
{
    for (const QString &c : candidatos)
        if (QFile::exists(c))
            return c;
    // With no candidate installed the first path is written anyway, so the driver entry still
    // names a file.
    return candidatos.value(0);
}
}  // namespace

QString carpeta_odbc_pruebas() { return carpeta ? carpeta->path() : QString(); }

void preparo_odbc_pruebas()
{
    if (carpeta)
        return;
    carpeta = new QTemporaryDir(QDir::tempPath() + "/carvant-odbc-XXXXXX");
    const QString dir = carpeta->path();
    QFile inst(dir + "/odbcinst.ini");
    inst.open(QIODevice::WriteOnly);
    QTextStream s(&inst);
    s << "[SQLite3]\nDescription=SQLite3 ODBC Driver\nDriver="
      << libreria(
             {"/usr/lib/x86_64-linux-gnu/odbc/libsqlite3odbc.so", "/usr/lib/aarch64-linux-gnu/odbc/libsqlite3odbc.so"})
      << "\n\n[PostgreSQL Unicode]\nDescription=PostgreSQL ODBC driver (Unicode version)\nDriver="
      << libreria({"/usr/lib/x86_64-linux-gnu/odbc/psqlodbcw.so", "/usr/lib/aarch64-linux-gnu/odbc/psqlodbcw.so"})
      << "\n";
    s.flush();
    inst.close();
    // Created empty so that agrego_dsn_prueba() has a file to read.
    QFile ini(dir + "/odbc.ini");
    ini.open(QIODevice::WriteOnly);
    ini.close();
    qputenv("ODBCSYSINI", dir.toUtf8());
    qputenv("ODBCINI", (dir + "/odbc.ini").toUtf8());
}

void agrego_dsn_prueba(const QString &nombre, const QString &driver, const QStringList &lineas)
{
    QFile ini(carpeta_odbc_pruebas() + "/odbc.ini");
    ini.open(QIODevice::ReadOnly);
    QString texto = QString::fromUtf8(ini.readAll());
    ini.close();
    // Drop an earlier section of the same name.
    QStringList salida;
    bool saltando = false;
    for (const QString &l : texto.split('\n')) {
        // Each section header decides for the lines up to the next one. Replacing "b" in [A], x=1,
        // [B], y=2 keeps the first two lines and drops the last two, as case is ignored.
        if (l.startsWith('['))
            saltando = l.trimmed().compare("[" + nombre + "]", Qt::CaseInsensitive) == 0;
        if (!saltando)
            salida << l;
    }
    texto = salida.join('\n').trimmed();
    texto += "\n\n[" + nombre + "]\nDriver=" + driver + "\n" + lineas.join('\n') + "\n";
    ini.open(QIODevice::WriteOnly | QIODevice::Truncate);
    ini.write(texto.toUtf8());
}
