// A database that cannot write (a full disk, a read-only file) says so in
// Spanish, stores nothing, and a save reported as done after the disk has
// room again is stored and seen by the other workstations.
#include <gtest/gtest.h>
#include <unistd.h>

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include "core/errores_motor.h"
#include "core/tabla_maestra.h"
#include "support/base_prueba.h"
#include "support/tablas_prueba.h"

namespace {

// The save of one row in its own unit; the message the user reads, or "" when stored.
QString guardo(DBConn *db, int c, const QString &n)
{
    try {
        DBConn::Transaction tx(*db);
        db->exec("insert into t values (" + QString::number(c) + ", '" + n + "')");
        tx.commit();
    } catch (const DbError &e) {
        return explico_error_motor(e);
    }
    return {};
}

// The file's size limit is what a full disk is to SQLite (SQLITE_FULL): the
// limit of a connection goes with it, as the room freed on a disk does.
TEST(DiscoLleno, AFullDiskIsToldInSpanishAndTheNextSaveIsStoredAndSeenElsewhere)
{
    BasePrueba b(Motor::SQLite);
    DBConn *db = b.db();
    auto otra = b.otra_conexion();
    ejecuto(db, "create table t (c integer primary key, n text)");
    ejecuto(db, "pragma max_page_count = " + valor(db, "pragma page_count"));
    const int generacion = db->generacion();

    const QString m = guardo(db, 1, QString(50000, 'x'));
    EXPECT_TRUE(m.startsWith("El disco está lleno")) << m.toStdString();
    EXPECT_EQ(valor(otra.get(), "select count(*) from t"), "0");

    EXPECT_EQ(guardo(db, 2, "B"), "");
    EXPECT_GT(db->generacion(), generacion);  // opened again
    EXPECT_EQ(valor(otra.get(), "select n from t where c=2"), "B");
    EXPECT_EQ(guardo(otra.get(), 3, "C"), "");
    EXPECT_EQ(valor(db, "select count(*) from t"), "2");
}

// A real small disk where the system lets the test mount one (root): the
// unit's statements fit in memory and its COMMIT finds the disk full.
TEST(DiscoLleno, ACommitOnAFullDiskIsToldAndTheSaveAfterFreeingRoomIsSeenElsewhere)
{
    QTemporaryDir dir;
    if (geteuid() != 0 || QProcess::execute("mount", {"-t", "tmpfs", "-o", "size=2m", "tmpfs", dir.path()}) != 0)
        GTEST_SKIP() << "sin permiso para montar un disco pequeño";
    struct Desmonto {
        QString ruta;
        ~Desmonto() { QProcess::execute("umount", {"-l", ruta}); }
    } desmonto{dir.path()};
    TDBParameters p;
    p.Path = dir.path() + "/mic.db";
    DBConn db, otra;
    ASSERT_TRUE(db.Connect(p)) << db.lastError().toStdString();
    ASSERT_TRUE(otra.Connect(p)) << otra.lastError().toStdString();
    ejecuto(&db, "create table t (c integer primary key, n text)");
    {
        QFile relleno(dir.path() + "/relleno");
        ASSERT_TRUE(relleno.open(QIODevice::WriteOnly));
        relleno.write(QByteArray(1900 * 1024, 'r'));
    }
    QString m;
    try {
        DBConn::Transaction tx(db);
        for (int i = 1; i <= 30; ++i)
            db.exec("insert into t values (" + QString::number(i) + ", hex(randomblob(20000)))");
        tx.commit();
    } catch (const DbError &e) {
        m = explico_error_motor(e);
    }
    EXPECT_TRUE(m.startsWith("El disco está lleno")) << m.toStdString();
    EXPECT_EQ(valor(&otra, "select count(*) from t"), "0");

    QFile::remove(dir.path() + "/relleno");
    EXPECT_EQ(guardo(&db, 100, "LIBRE"), "");
    EXPECT_EQ(valor(&otra, "select n from t where c=100"), "LIBRE");
    EXPECT_EQ(guardo(&otra, 101, "OTRO"), "");
    EXPECT_EQ(valor(&db, "select count(*) from t"), "2");
}

// A read-only file system (where the system lets the test mount one): the
// start that finds a table missing says the database is read-only.
TEST(DiscoLleno, AReadOnlyFileSystemSaysTheDatabaseIsReadOnly)
{
    QTemporaryDir dir;
    if (geteuid() != 0 || QProcess::execute("mount", {"-t", "tmpfs", "-o", "size=4m", "tmpfs", dir.path()}) != 0)
        GTEST_SKIP() << "sin permiso para montar un disco";
    struct Desmonto {
        QString ruta;
        ~Desmonto() { QProcess::execute("umount", {"-l", ruta}); }
    } desmonto{dir.path()};
    TDBParameters p;
    p.Path = dir.path() + "/mic.db";
    {
        DBConn db;
        ASSERT_TRUE(db.Connect(p)) << db.lastError().toStdString();
        ejecuto(&db, "create table t (c integer primary key, n text)");
        ejecuto(&db, "insert into t values (1, 'A')");
    }
    ASSERT_EQ(QProcess::execute("mount", {"-o", "remount,ro", dir.path()}), 0);
    DBConn db;
    ASSERT_TRUE(db.Connect(p)) << db.lastError().toStdString();
    const QString m = guardo(&db, 2, "B");
    EXPECT_TRUE(m.startsWith("La base de datos es de solo lectura")) << m.toStdString();
    const DescripcionTabla d{"TR600004", "codigo", {{"codigo", TipoColumna::Entero}}, {}, {}};
    TablaMaestra t(&db, d);
    try {
        t.preparo();
        ADD_FAILURE() << "a table was made on a read-only file system";
    } catch (const DbError &e) {
        const QString texto = explico_error_motor(e);
        EXPECT_TRUE(texto.startsWith("La base de datos es de solo lectura")) << texto.toStdString();
        EXPECT_FALSE(texto.contains("No se pudo crear la tabla")) << texto.toStdString();
    }
}

class SoloLecturaEnMotor : public PruebaEnMotor {};
EN_AMBOS_MOTORES(SoloLecturaEnMotor);

// A database that refuses every write says so; never that a table could not
// be made, nor only the driver's English.
TEST_P(SoloLecturaEnMotor, AReadOnlyDatabaseSaysSoAndNotThatATableFailed)
{
    ejecuto(db, "create table t (c integer primary key, n varchar(10))");
    ejecuto(db, GetParam() == Motor::SQLite ? "PRAGMA query_only = 1"
                                            : "SET SESSION CHARACTERISTICS AS TRANSACTION READ ONLY");
    const QString m = guardo(db, 1, "A");
    EXPECT_TRUE(m.startsWith("La base de datos es de solo lectura")) << m.toStdString();

    const DescripcionTabla d{"TRNUEVA", "codigo", {{"codigo", TipoColumna::Entero}}, {}, {}};
    TablaMaestra t(db, d);
    try {
        t.preparo();
        ADD_FAILURE() << "a table was made on a read-only database";
    } catch (const DbError &e) {
        const QString texto = explico_error_motor(e);
        EXPECT_TRUE(texto.startsWith("La base de datos es de solo lectura")) << texto.toStdString();
        EXPECT_FALSE(texto.contains("No se pudo crear la tabla")) << texto.toStdString();
    }
}

}  // namespace
