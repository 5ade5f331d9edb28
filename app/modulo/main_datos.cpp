// carvant_datos: creates and fills a database from the SQL scripts of data/.
//   carvant_datos --dsn DNA data/dna         (a data source of odbc.ini)
//   carvant_datos --archivo var/dna.db data/dna   (an SQLite file)
#include <QCoreApplication>
#include <QTextStream>

#include "core/caracteres_utf8.h"
#include "core/carga_sql.h"
#include "core/dbconn.h"
#include "core/errores_motor.h"

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QStringList a = app.arguments();
    QTextStream err(stderr);
    // The scripts' texts reach the SQLite driver through the character type,
    // their numbers the drivers through LC_NUMERIC.
    if (fijo_locale_programa().isEmpty())
        err << "No hay un juego de caracteres UTF-8 en el sistema: los textos fuera de ASCII pueden cargarse mal.\n";
    if (a.size() != 4 || (a[1] != "--dsn" && a[1] != "--archivo")) {
        err << "uso: carvant_datos --dsn NOMBRE|--archivo RUTA CARPETA\n";
        return 2;
    }
    TDBParameters p;
    if (a[1] == "--dsn")
        p.Alias = a[2];
    else
        p.Path = a[2];
    DBConn db;
    if (!db.Connect(p)) {
        err << "No se pudo conectar a " << a[2] << ": " << db.lastError() << "\n";
        return 1;
    }
    try {
        QTextStream(stdout) << resumen_carga(cargo_carpeta_sql(&db, a[3]));
    } catch (const DbError &e) {
        err << explico_texto_motor(e.message(), e.nativeCode()) << "\n";
        return 1;
    }
    return 0;
}
