/*
 * Loads folders of SQL scripts into a test database and checks the summary text, the rows left
 * behind and the errors raised. Each test writes its scripts to a temporary folder and passes that
 * folder, with the fixture's connection, to cargo_carpeta_sql. The scripts are written to be
 * repeatable, which lets a test load the same folder twice.
 */
#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include "core/carga_sql.h"
#include "support/base_prueba.h"
#include "support/tablas_prueba.h"

namespace {

class CargaSql : public PruebaEnMotor {};

EN_AMBOS_MOTORES(CargaSql);

// The file is closed when f goes out of scope, so the text is on disk before the loader looks. A
// failed ASSERT_TRUE leaves only this helper; the calling test goes on.
void escribo(const QString &ruta, const QByteArray &texto)
{
    QFile f(ruta);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(texto);
}

}  // namespace

TEST_P(CargaSql, LoadReportsStatementsAndNewRowsPerFileAndInTotal)
{
    QTemporaryDir dir;
    // Written first although it needs the table that a.sql creates: the load works only if files
    // run in name order.
    escribo(dir.filePath("b.sql"), "INSERT INTO t (c) VALUES (3) ON CONFLICT DO NOTHING;\n");
    escribo(dir.filePath("a.sql"),
            "-- the table\nCREATE TABLE IF NOT EXISTS t (c integer PRIMARY KEY);\n"
            "INSERT INTO t (c) VALUES (1) ON CONFLICT DO NOTHING;\n"
            "INSERT INTO t (c) VALUES (2) ON CONFLICT DO NOTHING;\n");
    escribo(dir.filePath("leame.txt"), "not a script");
    EXPECT_EQ(resumen_carga(cargo_carpeta_sql(db, dir.path())).toStdString(),
              "a.sql: 3 sentencias, 2 filas nuevas\n"
              "b.sql: 1 sentencia, 1 fila nueva\n"
              "Cargados 2 archivos: 4 sentencias, 3 filas nuevas\n");
    // Again: the rows are there already.
    EXPECT_EQ(resumen_carga(cargo_carpeta_sql(db, dir.path())).toStdString(),
              "a.sql: 3 sentencias, 0 filas nuevas\n"
              "b.sql: 1 sentencia, 0 filas nuevas\n"
              "Cargados 2 archivos: 4 sentencias, 0 filas nuevas\n");

    // A folder without scripts (a mistyped one) is an error, not an empty load.
    EXPECT_THROW(cargo_carpeta_sql(db, dir.filePath("no_existe")), DbError);
}

// Scripts are UTF-8: accents and signs beyond Latin-1 arrive as written, and
// a script in another encoding stops the load before any of its statements.
TEST_P(CargaSql, ScriptsAreReadAsUtf8AndAnotherEncodingIsAnError)
{
    QTemporaryDir dir;
    escribo(dir.filePath("a.sql"),
            "CREATE TABLE IF NOT EXISTS t (c integer PRIMARY KEY, n varchar(20));\n"
            "INSERT INTO t VALUES (1, 'Ñandú €') ON CONFLICT DO NOTHING;\n");
    cargo_carpeta_sql(db, dir.path());
    EXPECT_EQ(valor(db, "select n from t where c = 1"), QString("Ñandú €"));

    // The literal is split after \xD1 because the following "a" would otherwise be read as another
    // hex digit.
    escribo(dir.filePath("b.sql"),
            "INSERT INTO t VALUES (2, 'ok') ON CONFLICT DO NOTHING;\n"
            "INSERT INTO t VALUES (3, '\xD1"
            "and\xFA') ON CONFLICT DO NOTHING;\n");
    try {
        cargo_carpeta_sql(db, dir.path());
        ADD_FAILURE() << "a Latin-1 script was loaded";
    } catch (const DbError &e) {
        EXPECT_EQ(e.driverMessage(), "El archivo b.sql no es texto UTF-8 válido (línea 2)");
    }
    // Only the row from a.sql: row 2, valid and ahead of the bad line, did not go in either.
    EXPECT_EQ(valor(db, "select count(*) from t"), "1");
}
