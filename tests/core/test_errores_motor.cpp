#include <gtest/gtest.h>

#include <QRegularExpression>
#include <functional>

#include "core/dberror.h"
#include "core/errores_motor.h"
#include "core/mensajes.h"
#include "core/ui/ventana_registro.h"
#include "support/base_prueba.h"
#include "support/dialogos_grabados.h"
#include "support/tablas_prueba.h"

namespace {

// The texts the two ODBC drivers give, as they reach DbError.
TEST(ErroresMotor, DriverTextsOfBothEnginesGetTheirKind)
{
    const struct {
        const char *texto;
        FalloMotor fallo;
    } casos[] = {
        {"ERROR: duplicate key value violates unique constraint \"TR600004PX\";\nError while executing the query "
         "QODBC: Unable to execute statement, 23505",
         FalloMotor::ClaveRepetida},
        {"[SQLite]UNIQUE constraint failed: t.c (19) QODBC: Unable to execute statement", FalloMotor::ClaveRepetida},
        {"ERROR: duplicate key value violates unique constraint \"t_pkey\"\nDETAIL: Key (c)=(1) already exists.;\n"
         "Error while executing the query  QODBC: Unable to execute statement",
         FalloMotor::ClaveRepetida},
        {"ERROR: deadlock detected;\nError while executing the query, 40P01", FalloMotor::BloqueoMutuo},
        {"ERROR: could not serialize access due to concurrent update, 40001", FalloMotor::BloqueoMutuo},
        {"[SQLite]database is locked (5) QODBC: Unable to execute statement", FalloMotor::BaseOcupada},
        {"ERROR: canceling statement due to lock timeout;\nError while executing the query  QODBC: Unable to execute "
         "statement",
         FalloMotor::BaseOcupada},
        {"ERROR: canceling statement due to lock timeout, 55P03", FalloMotor::BaseOcupada},
        {"ERROR: could not obtain lock on row in relation \"TR600018\"", FalloMotor::BaseOcupada},
        {"server closed the connection unexpectedly\n\tThis probably means the server terminated abnormally, 08S01",
         FalloMotor::ConexionPerdida},
        {"FATAL: terminating connection due to administrator command;\nThe connection has been lost  QODBC: Unable to "
         "execute statement",
         FalloMotor::ConexionPerdida},
        {"The connection has been lost", FalloMotor::ConexionPerdida},
        {"no connection to the server, 08S01", FalloMotor::ConexionPerdida},
        {"Could not connect to the server;\nConnection refused, 08001", FalloMotor::SinServidor},
        {"connection to server at \"127.0.0.1\", port 1 failed: Connection refused\n\tIs the server running on "
         "that host and accepting TCP/IP connections?\n QODBC: Unable to connect",
         FalloMotor::SinServidor},
        {"timeout expired\n QODBC: Unable to connect", FalloMotor::SinServidor},
        {"could not translate host name \"base.invalid\" to address: Name or service not known",
         FalloMotor::SinServidor},
        {"ERROR: invalid byte sequence for encoding \"UTF8\": 0x00, 22021", FalloMotor::CaracterNulo},
        {"ERROR: value too long for type character varying(5), 22001", FalloMotor::TextoLargo},
        {"[SQLite]unrecognized token: \"'TRANSPORTES = ÑANDÚ =\" (1) QODBC: Unable to execute statement",
         FalloMotor::FueraDelPlano},
        {"[SQLite]unrecognized token: \"'a\" (1) QODBC: Unable to execute statement", FalloMotor::Otro},
        {"ERROR: relation \"tr600099\" does not exist, 42P01", FalloMotor::Otro},
        {"no such table: TR600099 (1) QODBC: Unable to execute statement, HY000", FalloMotor::Otro},
        {"No se pudo guardar el CRT 12\rUNIQUE constraint failed: TR600004.numero", FalloMotor::ClaveRepetida},
    };
    for (const auto &c : casos)
        EXPECT_EQ(clasifico_fallo_motor(QString::fromUtf8(c.texto)), c.fallo) << c.texto;

    // A recognised failure is its sentence alone, the driver's English kept
    // out of the user's sight, also where the data layer put the same
    // sentence before the driver's text; any other text as it is.
    const QString t = explico_texto_motor("database is locked (5), HY000");
    EXPECT_EQ(t, frase_fallo_motor(FalloMotor::BaseOcupada));
    EXPECT_EQ(explico_texto_motor(t), t);
    for (FalloMotor f : {FalloMotor::SinServidor, FalloMotor::ConexionPerdida, FalloMotor::BloqueoMutuo,
                         FalloMotor::BaseOcupada, FalloMotor::DiscoLleno})
        EXPECT_EQ(explico_texto_motor(frase_fallo_motor(f) + "\rcould not receive data from server, 08S01"),
                  frase_fallo_motor(f));
    EXPECT_EQ(explico_texto_motor("no such table: x"), "no such table: x");
}

// A server that cannot be reached, when the connection opens and when a lost
// one is opened again: one Spanish sentence, the same one for every caller.
TEST(ErroresMotor, AnUnreachableServerIsToldInSpanishWhereverItIsMet)
{
    if (!hay_postgres())
        GTEST_SKIP() << "sin PostgreSQL";
    // A loopback port nobody listens on.
    TDBParameters p;
    p.Alias = cadena_postgres("postgres").replace(QRegularExpression("PORT=\\d+"), "PORT=1");
    DBConn db;
    ASSERT_FALSE(db.Connect(p));
    EXPECT_EQ(db.lastError(), frase_fallo_motor(FalloMotor::SinServidor));

    // The server goes while a connection is open: the next statement reopens
    // it and cannot, and the user reads the same sentence.
    TDBParameters bien;
    bien.Alias = cadena_postgres("postgres");
    DBConn abierta;
    ASSERT_TRUE(abierta.Connect(bien)) << abierta.lastError().toStdString();
    abierta.db().setDatabaseName(p.Alias);
    try {
        abierta.exec("select pg_terminate_backend(pg_backend_pid())");
    } catch (const DbError &) {
    }
    try {
        abierta.exec("select 1");
        abierta.exec("select 1");
        ADD_FAILURE() << "the statement ran on a server that cannot be reached";
    } catch (const DbError &e) {
        EXPECT_EQ(texto_excepcion(e), frase_fallo_motor(FalloMotor::SinServidor)) << e.what();
    }
}

class FallosReales : public PruebaEnMotor {
protected:
    // The kind of the error the statement gives.
    FalloMotor fallo_de(const std::function<void()> &sentencia)
    {
        try {
            sentencia();
        } catch (const DbError &e) {
            return clasifico_error_motor(e);
        }
        ADD_FAILURE() << "the statement did not fail";
        return FalloMotor::Otro;
    }
};

EN_AMBOS_MOTORES(FallosReales);

// Failures provoked on the engine itself are recognised from what its driver
// says, and the record windows' failure box tells them in Spanish.
TEST_P(FallosReales, UniqueNulBusyAndLostConnectionAreRecognised)
{
    creo_tabla(db, "t (c integer primary key, n varchar(5))", {"1, 'a'"});
    EXPECT_EQ(fallo_de([&] { db->exec("insert into t values (1, 'b')"); }), FalloMotor::ClaveRepetida);
    const QString nul = QString("insert into t values (2, 'a") + QChar(0) + "b')";
    EXPECT_EQ(fallo_de([&] { db->exec(nul); }), FalloMotor::CaracterNulo);
    // An emoji in a statement's text: stored as it is, or refused with its sentence.
    const QString emoji = QString::fromUtf8("\U0001F600");
    try {
        db->exec("insert into t values (3, 'a" + emoji + "')");
        EXPECT_EQ(valor(db, "select n from t where c = 3"), "a" + emoji);
        db->exec("delete from t where c = 3");
    } catch (const DbError &e) {
        EXPECT_EQ(clasifico_error_motor(e), FalloMotor::FueraDelPlano) << e.driverMessage().toStdString();
    }
    EXPECT_EQ(valor(db, "select count(*) from t"), "1");

    // Another connection holds the write lock longer than this one waits.
    const bool pg = db->isPostgres();
    auto otra = base->otra_conexion();
    otra->exec(pg ? "begin" : "begin immediate");
    otra->exec("update t set n = 'x' where c = 1");
    db->exec(pg ? "set lock_timeout = 200" : "pragma busy_timeout = 200");
    try {
        db->exec("update t set n = 'y' where c = 1");
        ADD_FAILURE() << "the locked row was written";
    } catch (const DbError &e) {
        EXPECT_EQ(clasifico_fallo_motor(e.driverMessage(), e.nativeCode()), FalloMotor::BaseOcupada)
            << e.driverMessage().toStdString();
        DialogosGrabados d;
        muestro_fallo("No se pudo guardar.", e);
        EXPECT_EQ(d.ultimo(), "No se pudo guardar.\r" + frase_fallo_motor(FalloMotor::BaseOcupada));
    }
    otra->exec("rollback");

    if (pg) {  // the server ends the session (a connection that reopens by itself may not fail)
        otra->exec("select pg_terminate_backend(" + valor(db, "select pg_backend_pid()") + ")");
        try {
            db->exec("update t set n = 'y' where c = 1");
        } catch (const DbError &e) {
            EXPECT_EQ(clasifico_fallo_motor(e.driverMessage(), e.nativeCode()), FalloMotor::ConexionPerdida)
                << e.driverMessage().toStdString();
        }
    }
}

}  // namespace
