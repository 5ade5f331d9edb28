/*
 * Exercises the data layer: reading and running SQL, reserving keys, transactions and savepoints,
 * schema probes, engine detection, and the helpers that build SQL text. The QueryEnMotor tests run
 * once per engine, each on a table t made in SetUp, and mostly check a query object's work by
 * reading the table back with valor. The DosPuestos tests need PostgreSQL, because they set two
 * connections on separate threads against one unique index. The remaining tests look at
 * connections, literals and text functions, several of them with a DBConn that is never connected.
 * Where statements share a transaction, the order of savepoint, failure, rollback and commit is
 * what is being tested.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <atomic>
#include <functional>
#include <mutex>
#include <thread>

#include "core/errores_motor.h"
#include "core/tabla_maestra.h"
#include "core/vlx_query.h"
#include "support/base_prueba.h"
#include "support/dialogos_grabados.h"
#include "support/odbc_entorno.h"

// The data-layer tests run on both engines.
class QueryEnMotor : public ::testing::TestWithParam<Motor> {
protected:
    void SetUp() override
    {
        // Stands ahead of BasePrueba, so that a missing engine is dealt with before a database of
        // that engine is asked for.
        SALTO_SIN_POSTGRES(GetParam());
        base = std::make_unique<BasePrueba>(GetParam());
        db = base->db();
        ejecuto(db, "create table t (cod integer not null, nombre varchar(40), importe double precision)");
        // Makes a repeated cod fail. The duplicate-key tests below depend on this index, as the
        // table itself declares no primary key.
        ejecuto(db, "create unique index tpx on t (cod)");
    }
    std::unique_ptr<BasePrueba> base;
    // Borrowed from base, which owns the connection, so it is valid for as long as base lives.
    DBConn *db = nullptr;
};

// The lambda puts the engine's name in each test's name, so a failure shows which engine it came
// from.
INSTANTIATE_TEST_SUITE_P(Motores, QueryEnMotor, ::testing::Values(Motor::SQLite, Motor::PostgreSQL),
                         [](const auto &i) { return std::string(nombre_motor(i.param)); });

TEST_P(QueryEnMotor, ReadsRowsWithCaseInsensitiveNamesAndNullAsEmpty)
{
    // The doubled quote is one quote once stored. The accented letters check that text survives
    // the trip to the engine and back.
    ejecuto(db, "insert into t (cod, nombre, importe) values (1, 'Ñandú O''Neil', 12.5)");
    ejecuto(db, "insert into t (cod) values (2)");
    TVlxQuery q(db);
    q.SQL().Add("select cod, nombre, importe from t");
    // Neither line carries a space at the join, so the lines must be put together with white space
    // between them; otherwise the engine would get "torder by".
    q.SQL().Add("order by cod");
    q.Open();
    ASSERT_FALSE(q.Eof());
    EXPECT_EQ(q.FieldByName("COD").AsInteger(), 1);
    EXPECT_EQ(q.FieldByName("Nombre").AsString(), QString("Ñandú O'Neil"));
    EXPECT_DOUBLE_EQ(q.FieldByName("importe").AsFloat(), 12.5);
    q.Next();
    ASSERT_FALSE(q.Eof());
    // A null QString and an empty one compare equal in Qt, so this accepts either.
    EXPECT_EQ(q.FieldByName("nombre").AsString(), QString());
    EXPECT_EQ(q.FieldByName("importe").AsFloat(), 0.0);
    EXPECT_FALSE(q.FieldByName("nombre").AsBoolean());
    q.Next();
    EXPECT_TRUE(q.Eof());

    // Last makes the last row current and ends the reading.
    q.Open();
    q.Last();
    EXPECT_TRUE(q.Eof());
    EXPECT_EQ(q.FieldByName("cod").AsInteger(), 2);

    // Lines given at once replace the previous ones.
    q.ExecSQL({"update t set nombre = 'X'", "where cod = 2"});
    q.Open({"select nombre from t", "where cod = 2"});
    EXPECT_EQ(q.FieldByName("nombre").AsString(), QString("X"));
    // Appending would have left six lines here: two of the first select, two of the update and two
    // of this one.
    EXPECT_EQ(q.SQL().Count(), 2);

    // Parameters given after the lines are substituted on opening, and dropped on closing.
    q.SQL().Clear();
    // :codigo begins with the letters of :COD. Replacing by prefix would turn it into "2igo",
    // while whole names give cod = 2 or cod = 7.
    q.SQL().Add("select cod from t where cod = :COD or cod = :codigo");
    q.ParamByName("cod", "2");
    q.ParamByName("codigo", "7");
    q.Open();
    ASSERT_FALSE(q.Eof());
    EXPECT_EQ(q.FieldByName("cod").AsInteger(), 2);
    q.Close();
    EXPECT_TRUE(q.Parameters().isEmpty());
}

TEST_P(QueryEnMotor, QuotedLiteralsRoundTrip)
{
    TVlxQuery q(db);
    // StrQuoted adds the outer quotes and doubles the inner one, so the semicolons and the dashes
    // stay inside a single literal.
    q.SQL().Add("insert into t (cod, nombre) values (1, " + q.StrQuoted("O'Neil; drop table t; --") + ")");
    q.ExecSQL();
    EXPECT_EQ(valor(db, "select nombre from t where cod = 1"), QString("O'Neil; drop table t; --"));
}

TEST_P(QueryEnMotor, UpdateWithoutWhereIsRefusedAndReported)
{
    // Must exist before the refused statement runs, so that the report ends up in errores_sistema.
    DialogosGrabados dlg;
    ejecuto(db, "insert into t (cod, nombre) values (1, 'a')");
    TVlxQuery q(db);
    q.SQL().Add("UPDATE t SET nombre='b'");
    EXPECT_THROW(q.ExecSQL(), DbError);
    ASSERT_EQ(dlg.errores_sistema.size(), 1);
    EXPECT_EQ(dlg.errores_sistema[0].value(0), QString("Formulario: VlxQuery"));
    EXPECT_EQ(dlg.errores_sistema[0].value(1), QString("Descripción: Falta el where en la consulta"));
    // The row still holds 'a': the refusal comes in place of the update, not after it.
    EXPECT_EQ(valor(db, "select nombre from t"), QString("a"));

    q.SQL().Clear();
    q.SQL().Add("update t set nombre='c'");
    // A condition true for every row is accepted. The check asks for the presence of a where, not
    // for how much it selects.
    q.SQL().Add("where 1=1");
    q.ExecSQL();
    EXPECT_EQ(valor(db, "select nombre from t"), QString("c"));

    // WHERE followed by a line break is a WHERE clause too.
    q.SQL().Clear();
    // The word ends its line here, so a search for "where" followed by a space in the raw line
    // would miss it.
    q.SQL().Add("UPDATE t SET nombre='d' WHERE");
    q.SQL().Add("cod=1");
    q.ExecSQL();
    EXPECT_EQ(valor(db, "select nombre from t"), QString("d"));
}

TEST_P(QueryEnMotor, ProximoCodigoReservesNextKey)
{
    TVlxQuery q(db);
    // An empty table has no maximum and the first key is 1. The call leaves that row stored, so
    // the table then holds 1, 2 and 5, and the next key is 6: one above the maximum, with the gap
    // at 3 and 4 left unfilled.
    EXPECT_EQ(q.ProximoCodigo("t", 0, "cod"), 1);
    ejecuto(db, "insert into t (cod) values (2)");
    ejecuto(db, "insert into t (cod) values (5)");
    EXPECT_EQ(q.ProximoCodigo("t", 0, "cod"), 6);
    // The key is reserved by inserting its row, so it is taken as soon as the method returns.
    EXPECT_EQ(valor(db, "select count(*) from t where cod = 6"), QString("1"));
}

TEST_P(QueryEnMotor, ProximoCodigoWithKeyInsideFailedTransactionLosesNothing)
{
    ejecuto(db, "insert into t (cod, nombre) values (7, 'siete')");
    TVlxQuery q(db);
    try {
        // Declared inside the try block so that its destructor rolls back before the handler and
        // the final read run.
        DBConn::Transaction tx(*db);
        // A key other than 0 is returned as given, and its record is made anew. The name 'siete'
        // therefore has to come back through the rollback.
        EXPECT_EQ(q.ProximoCodigo("t", 7, "cod"), 7);
        q.SQL().Clear();
        // The text has a where, so it gets past the missing-where check and fails in the engine.
        q.SQL().Add("update t set nombre = 1/0x where cod = 7");
        q.ExecSQL();
        FAIL() << "the broken UPDATE ran";
    } catch (const DbError &) {
    }
    EXPECT_EQ(valor(db, "select nombre from t where cod = 7"), QString("siete"));
}

TEST_P(QueryEnMotor, ProximoCodigoFailsOnMissingTableInsteadOfGivingZero)
{
    TVlxQuery q(db);
    // An exception keeps the caller from taking 0 for a reserved key and storing a record under
    // it.
    EXPECT_THROW(q.ProximoCodigo("no_existe", 0, "cod"), DbError);
}

TEST_P(QueryEnMotor, ProximoCodigoRetriesOnlyOnTakenKeys)
{
    // A NOT NULL column without default makes every insert fail for another reason.
    ejecuto(db, "create table u (cod integer not null, otro integer not null)");
    TVlxQuery q(db);
    // The insert fails because otro gets no value, which no other key would cure. Trying the next
    // key is useful just when the key was taken, so here the error has to come out.
    EXPECT_THROW(q.ProximoCodigo("u", 0, "cod"), DbError);
    EXPECT_EQ(valor(db, "select count(*) from u"), QString("0"));

    // Recreating a given key whose insert fails keeps the record, also without a transaction.
    ejecuto(db, "insert into u (cod, otro) values (7, 1)");
    EXPECT_THROW(q.ProximoCodigo("u", 7, "cod"), DbError);
    // Reads otro instead of counting rows: the 1 shows that this is the original record and not an
    // empty one with the same key.
    EXPECT_EQ(valor(db, "select otro from u where cod = 7"), QString("1"));
}

TEST_P(QueryEnMotor, RecordCountsKeepLiteralsAsWritten)
{
    ejecuto(db, "insert into t (cod, nombre) values (1, 'abc')");
    ejecuto(db, "insert into t (cod, nombre) values (2, 'abc')");
    // Differs from the others in case alone, so a count that changed the case of the query text
    // would give itself away.
    ejecuto(db, "insert into t (cod, nombre) values (3, 'ABC')");
    TVlxQuery q(db);
    q.SQL().Add("select distinct nombre from t");
    q.SQL().Add("order by nombre");
    // Three rows hold two distinct names, 'abc' and 'ABC'.
    EXPECT_EQ(q.RecordCount(), 2);
    q.SQL().Clear();
    q.SQL().Add("select cod from t where nombre = 'abc' order by cod");
    // Turning the whole statement to upper case would look for 'ABC' and count 1 instead of 2.
    EXPECT_EQ(q.RecordCount(), 2);
    EXPECT_EQ(q.RecordCountX(), 2);
    q.SQL().Clear();
    q.SQL().Add("select nombre, count(*) from t group by nombre order by nombre");
    // Counts the rows the query returns, one per group, not the three rows of the table.
    EXPECT_EQ(q.RecordCount(), 2);
}

TEST_P(QueryEnMotor, VerificarCampoAddsColumnOnce)
{
    TVlxQuery q(db);
    // True means that the column was added by this call; the repeated call finds it there and
    // answers false.
    EXPECT_TRUE(q.verificar_campo("extra", "t", ftString, 30));
    EXPECT_FALSE(q.verificar_campo("extra", "t", ftString, 30));
    // No column otra exists, yet the answer is false for a boolean type. False on its own
    // therefore does not tell that the column is present.
    EXPECT_FALSE(q.verificar_campo("otra", "t", ftBoolean, 0));
    EXPECT_TRUE(q.verificar_campo_existencia("extra", "t", ftString, 30));
    ejecuto(db, "insert into t (cod, extra) values (1, 'x')");
    // The value is passed bare, without SQL quotes, together with its field type.
    EXPECT_TRUE(q.set_value_for_all("extra", "t", "y", ftString));
    EXPECT_EQ(valor(db, "select extra from t"), QString("y"));
}

// A unique index's refusal says so in Spanish to whoever catches it, with the
// driver's text after it, once.
TEST_P(QueryEnMotor, ARepeatedKeyIsRefusedInSpanishForEveryCaller)
{
    ejecuto(db, "insert into t (cod) values (1)");
    try {
        db->exec("insert into t (cod) values (1)");
        FAIL() << "a repeated key was stored";
    } catch (const DbError &e) {
        const QString frase = frase_fallo_motor(FalloMotor::ClaveRepetida);
        // A carriage return separates the Spanish sentence from the driver's own text, and the
        // extra 1 in the size check below stands for it.
        EXPECT_TRUE(e.driverMessage().startsWith(frase + "\r")) << e.driverMessage().toStdString();
        EXPECT_GT(e.driverMessage().size(), frase.size() + 1);  // the driver's text follows
        // The error must still be recognised with the Spanish sentence in front of the driver's
        // text.
        EXPECT_EQ(clasifico_error_motor(e), FalloMotor::ClaveRepetida);
        // The message already carries the sentence, so the functions that explain an error must
        // not put it in again.
        EXPECT_EQ(explico_error_motor(e).count(frase), 1);
        EXPECT_EQ(texto_excepcion(e).count(frase), 1);
    }
}

TEST_P(QueryEnMotor, TransactionRollsBackWhenAnExceptionLeavesIt)
{
    try {
        DBConn::Transaction tx(*db);
        ejecuto(db, "insert into t (cod) values (1)");
        {
            // This inner unit ends normally, but its row belongs to the outer one. When the
            // duplicate key breaks that, rows 1 and 2 both go and the count is 0.
            DBConn::Transaction interna(*db);
            ejecuto(db, "insert into t (cod) values (2)");
        }
        db->exec("insert into t (cod) values (1)");  // duplicate key
    } catch (const DbError &e) {
        // The exception carries the statement that failed.
        EXPECT_FALSE(e.sql().isEmpty());
    }
    EXPECT_EQ(valor(db, "select count(*) from t"), QString("0"));
    {
        // No commit() is called here: leaving the block without an exception commits, as the count
        // of 1 shows.
        DBConn::Transaction tx(*db);
        ejecuto(db, "insert into t (cod) values (3)");
    }
    EXPECT_EQ(valor(db, "select count(*) from t"), QString("1"));
    EXPECT_FALSE(db->inTransaction());
}

TEST_P(QueryEnMotor, AFailedStatementUnderASavepointLeavesTheTransactionUsable)
{
    {
        DBConn::Transaction tx(*db);
        ejecuto(db, "insert into t (cod) values (1)");
        // Taken after row 1, so going back to it keeps that row.
        const QString sp = db->savepoint();
        EXPECT_THROW(db->exec("insert into tabla_que_no_existe (a) values (1)"), DbError);
        // PostgreSQL refuses further statements in a transaction after an error until it is rolled
        // back, wholly or to a savepoint. Without this line the insert of row 2 would fail there.
        db->rollbackToSavepoint(sp);
        ejecuto(db, "insert into t (cod) values (2)");
        tx.commit();
    }
    EXPECT_EQ(valor(db, "select count(*) from t"), QString("2"));

    // The same after a nested unit has committed inside the transaction.
    {
        DBConn::Transaction tx(*db);
        {
            DBConn::Transaction interna(*db);
            ejecuto(db, "insert into t (cod) values (3)");
            interna.commit();
        }
        // The inner unit has already ended, so this savepoint has to work at the outer level, and
        // returning to it must keep row 3.
        const QString sp = db->savepoint();
        EXPECT_THROW(db->exec("select * from tabla_que_no_existe"), DbError);
        db->rollbackToSavepoint(sp);
        ejecuto(db, "insert into t (cod) values (4)");
        tx.commit();
    }
    EXPECT_EQ(valor(db, "select count(*) from t"), QString("4"));

    // And when the guarded statement is the first one of the transaction.
    {
        DBConn::Transaction tx(*db);
        // Nothing has run in this transaction yet, so the savepoint cannot count on an earlier
        // statement having started it on the server.
        const QString sp = db->savepoint();
        EXPECT_THROW(db->exec("select * from tabla_que_no_existe"), DbError);
        db->rollbackToSavepoint(sp);
        ejecuto(db, "insert into t (cod) values (5)");
        tx.commit();
    }
    EXPECT_EQ(valor(db, "select count(*) from t"), QString("5"));
}

TEST_P(QueryEnMotor, WidenColumn)
{
    EXPECT_TRUE(db->widenColumn("t", "nombre", 200));
    // 150 characters exceed the declared 40 and fit in 200. SQLite does not enforce varchar
    // lengths, so the insert is a real test of the width on PostgreSQL.
    const QString largo(150, 'x');
    ejecuto(db, "insert into t (cod, nombre) values (1, '" + largo + "')");
    EXPECT_EQ(valor(db, "select nombre from t"), largo);
    if (!db->isPostgres())
        return;
    // Never narrowed, whatever the column's declared length or lack of one;
    // a column that is not there is not widened.
    ejecuto(db, "create table w (ancha varchar(300), libre varchar, texto text, Mayus varchar(10))");
    // Asks the PostgreSQL catalogue for the column's type with its length. Names are given in
    // lower case, as unquoted names are stored that way.
    auto tipo = [&](const QString &c) {
        return valor(db,
                     "select format_type(atttypid, atttypmod) from pg_attribute where attrelid = 'w'::regclass "
                     "and attname = '" +
                         c + "'");
    };
    // True means wide enough, not changed: 300 already covers 200, and the type read below is
    // still 300.
    EXPECT_TRUE(db->widenColumn("W", "ancha", 200));
    EXPECT_TRUE(db->widenColumn("w", "libre", 200));
    EXPECT_TRUE(db->widenColumn("w", "texto", 200));
    // Mayus was created unquoted and is stored as mayus, so the lookup has to ignore case. This is
    // the one column of w that grows, from 10 to 20.
    EXPECT_TRUE(db->widenColumn("w", "MAYUS", 20));
    EXPECT_FALSE(db->widenColumn("w", "falta", 20));
    EXPECT_EQ(tipo("ancha"), "character varying(300)");
    EXPECT_EQ(tipo("libre"), "character varying");
    EXPECT_EQ(tipo("texto"), "text");
    EXPECT_EQ(tipo("mayus"), "character varying(20)");
}

// A probe tells whether the engine takes it; a failed one leaves the unit it
// ran in usable; a probe on a session the server ended says "missing" and the
// next operation runs on a new session.
TEST_P(QueryEnMotor, ProbeTellsWhetherTheEngineTakesIt)
{
    TVlxQuery q(db);
    // The table is empty and no row has cod 0: a probe depends on the statement being accepted,
    // not on finding rows.
    EXPECT_TRUE(existe_sql(q, "select nombre from t where cod=0"));
    EXPECT_TRUE(existe_sql(q, "select * from t"));
    EXPECT_FALSE(existe_sql(q, "select falta from t where cod=0"));
    EXPECT_FALSE(existe_sql(q, "select cod from no_existe"));
    {
        DBConn::Transaction tx(*db);
        ejecuto(db, "insert into t (cod) values (1)");
        EXPECT_FALSE(existe_sql(q, "select falta from t where cod=0"));
        EXPECT_TRUE(existe_sql(q, "select cod from t where cod=1"));
        ejecuto(db, "insert into t (cod) values (2)");
        tx.commit();
    }
    EXPECT_EQ(valor(db, "select count(*) from t"), "2");
    if (!db->isPostgres())
        return;
    // The process number identifies the server session, so a different one later proves a
    // reconnection.
    const QString pid = valor(db, "select pg_backend_pid()");
    base->otra_conexion()->exec("select pg_terminate_backend(" + pid + ")");
    // This exact text has not been probed before in this test. An earlier true answer could be
    // given from memory and would not touch the ended session.
    EXPECT_FALSE(existe_sql(q, "select cod from t where cod=0"));
    EXPECT_TRUE(db->perdida());
    EXPECT_TRUE(existe_sql(q, "select cod from t where cod=0"));
    q.Open({"select pg_backend_pid()"});
    EXPECT_NE(q.Field(0).AsString(), pid);
    q.Close();
}

// A probe the connection found true is answered again without a statement,
// until the connection drops or alters something, or a unit in which it was
// found rolls back (the unit may have made what it saw).
TEST_P(QueryEnMotor, AProbeFoundTrueIsNotSentAgainUntilTheSchemaMayHaveChanged)
{
    TVlxQuery q(db);
    const QString sonda = "select cod from u where cod=0";
    int enviadas = 0;
    // The observer also hears other statements and connections, so it counts just this probe on
    // db; simplified() evens out white space before comparing.
    observo_sql([&](const DBConn *c, const QString &sql) {
        if (c == db && sql.simplified() == sonda)
            ++enviadas;
    });
    // Removes the observer however the test ends. It is declared after the variables the lambda
    // refers to and so is destroyed before them.
    struct Fin {
        ~Fin() { observo_sql({}); }
    } fin;
    // The steps build on each other: each starts from the table and the remembered answer that the
    // one before it left.
    const struct {
        const char *que;
        std::function<void()> antes;
        bool existe;
        int sentencias;
    } pasos[] = {
        {"first probe", [&] { db->exec("create table u (cod integer)"); }, true, 1},
        {"found already", [] {}, true, 0},
        {"dropped by this connection", [&] { db->exec("drop table u"); }, false, 1},
        {"made and found inside a unit rolled back",
         [&] {
             // One statement finds the table inside the unit. The rollback takes away the table
             // and the remembered answer, so the check in the loop sends a second one: 2 in all.
             DBConn::Transaction tx(*db);
             db->exec("create table u (cod integer)");
             EXPECT_TRUE(existe_sql(q, sonda));
             tx.rollback();
         },
         false, 2},
    };
    for (const auto &p : pasos) {
        SCOPED_TRACE(p.que);
        // Reset before antes runs, so that probes sent by the preparation count too.
        enviadas = 0;
        p.antes();
        EXPECT_EQ(existe_sql(q, sonda), p.existe);
        EXPECT_EQ(enviadas, p.sentencias);
    }
}

// Two workstations on one PostgreSQL database, each on its own thread and
// connection (a connection belongs to the thread that opened it).
class DosPuestos : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (!hay_postgres())
            GTEST_SKIP() << "sin PostgreSQL";
        base = std::make_unique<BasePrueba>(Motor::PostgreSQL);
        ejecuto(base->db(), "create table k (cod integer not null, dato varchar(10))");
        // PostgreSQL makes an insert wait on this index while another open transaction holds the
        // same key. Both tests of this class rely on that.
        ejecuto(base->db(), "create unique index kpx on k (cod)");
    }
    // Runs `f` on a new thread with a connection of its own.
    std::thread puesto(std::function<void(DBConn &)> f)
    {
        return std::thread([this, f] {
            std::unique_ptr<DBConn> c;
            {
                // Opening is done one thread at a time. The lock is released before f runs, or the
                // stations could not work at once.
                std::lock_guard<std::mutex> l(conexiones);
                c = base->otra_conexion();
            }
            // An exception leaving a thread's function ends the program, so the callers catch
            // DbError inside f.
            f(*c);
            std::lock_guard<std::mutex> l(conexiones);
            // Closes the connection on the thread that opened it, with the lock still held.
            c.reset();
        });
    }
    std::unique_ptr<BasePrueba> base;
    std::mutex conexiones;
};

TEST_F(DosPuestos, AStationThatReadTheSameMaximumWaitsAndTakesTheNextKey)
{
    DBConn *a = base->db();
    TVlxQuery qa(a);
    DBConn::Transaction ta(*a);
    ASSERT_EQ(qa.ProximoCodigo("k", 0, "cod"), 1);  // not committed yet

    // -1 means the second station has not finished, 0 that it failed; any other value is its key.
    std::atomic<int> claveB{-1};
    std::thread b = puesto([&](DBConn &c) {
        TVlxQuery qb(&c);
        try {
            DBConn::Transaction tb(c);
            claveB = qb.ProximoCodigo("k", 0, "cod");
            tb.commit();
        } catch (const DbError &e) {
            ADD_FAILURE() << e.message().toStdString();
            claveB = 0;
        }
    });
    // The other station read the same maximum and now waits on key 1.
    bool espera = false;
    // Waits at most about 5 seconds, 500 turns of 10 ms, and stops sooner if a waiting lock shows
    // up or the second station finishes.
    for (int i = 0; i < 500 && !espera && claveB < 0; ++i) {
        espera = valor(a, "select count(*) from pg_locks where not granted") != "0";
        if (!espera)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    EXPECT_TRUE(espera) << "the second station did not wait on the first one's key";
    // Must come before the join: the second station waits for this transaction to end, and joining
    // first would block both.
    ta.commit();
    b.join();
    // Once key 1 is committed, the waiting insert is refused as a duplicate and the method goes on
    // to 2.
    EXPECT_EQ(claveB, 2);
    EXPECT_EQ(valor(a, "select count(*) from k"), QString("2"));
}

TEST_F(DosPuestos, StationsReservingAtOnceNeverGetTheSameKey)
{
    QList<int> claves[2];
    std::thread h[2];
    // Each thread writes to its own list, and the lists are read after both joins, so they need no
    // lock.
    for (int p = 0; p < 2; ++p)
        h[p] = puesto([&claves, p](DBConn &c) {
            TVlxQuery q(&c);
            try {
                for (int i = 0; i < 15; ++i) {
                    // One transaction per key, so a station holds the other up for a single
                    // reservation at most.
                    DBConn::Transaction tx(c);
                    claves[p] << q.ProximoCodigo("k", 0, "cod");
                    tx.commit();
                }
            } catch (const DbError &e) {
                ADD_FAILURE() << e.message().toStdString();
            }
        });
    for (auto &x : h)
        x.join();
    const QList<int> todas = claves[0] + claves[1];
    // Two stations with 15 keys each; a repeated key would make the set smaller than 30.
    EXPECT_EQ(QSet<int>(todas.begin(), todas.end()).size(), 30);
    EXPECT_EQ(valor(base->db(), "select count(*) from k"), QString("30"));
}

TEST(Conexion, EngineFromTheDriverOfTheDataSource)
{
    const struct {
        const char *descripcion, *motor;
    } casos[] = {
        {"Microsoft Access Driver (*.mdb)", "ACCESS"},
        {"Microsoft Access dBASE Driver (*.dbf, *.ndx, *.mdx)", "DBF"},  // the later hit wins
        {"sql server native client 11.0", "SQLSERVER"},
        {"Adaptive Server Enterprise", "SYBASE"},
        {"InterBase IB7 driver", "INTERBASE"},
        {"PostgreSQL Unicode", ""},
        {"", ""},
    };
    // Matching ignores case, as the lower-case "sql server" entry shows. A description with no
    // known name, PostgreSQL among them, gives an empty engine.
    for (const auto &c : casos)
        EXPECT_EQ(motor_de_descripcion(c.descripcion), QString(c.motor)) << c.descripcion;

    agrego_dsn_prueba("ACC_PRUEBA", "Microsoft Access Driver (*.mdb)", {});
    agrego_dsn_prueba("PG_PRUEBA", "PostgreSQL Unicode", {});
    // unixODBC reads its ini files again only after a second.
    std::this_thread::sleep_for(std::chrono::milliseconds(1100));
    // The alias is registered in capitals and asked for in small letters.
    EXPECT_EQ(motor_de_alias("acc_prueba"), QString("ACCESS"));
    EXPECT_EQ(motor_de_alias("PG_PRUEBA"), QString());
    EXPECT_EQ(motor_de_alias("NO_EXISTE"), QString());
}

TEST(Conexion, EmptyCredentialsBecomeTheDefaultsAndAFailureIsOnlyFalse)
{
    QTemporaryDir dir;
    DBConn db;
    EXPECT_FALSE(db.IsConnected());
    TDBParameters p;
    // Just the path is filled in. The user and password stay empty, which is what brings in the
    // defaults checked below.
    p.Path = dir.path() + "/a.db";
    ASSERT_TRUE(db.Connect(p)) << db.lastError().toStdString();
    EXPECT_TRUE(db.IsConnected());
    EXPECT_EQ(db.Usuario, QString("sysdba"));
    EXPECT_EQ(db.Password, QString("quintarol"));
    EXPECT_TRUE(db.isSqlite());

    DBConn otra;
    TDBParameters q;
    q.Alias = "NO_EXISTE";
    // An unknown data source does not throw: the caller gets false and finds the reason in
    // lastError().
    EXPECT_FALSE(otra.Connect(q));
    EXPECT_FALSE(otra.IsConnected());
    EXPECT_FALSE(otra.lastError().isEmpty());
}

TEST(Conexion, SqliteCommitsThroughAWriteAheadLogSynchronisedInFull)
{
    // Opened by file and through a data source written as the run command
    // writes it (no journal or synchronisation options of its own).
    QTemporaryDir dir;
    agrego_dsn_prueba("SQLITE_PRUEBA", "SQLite3", {"Database=" + dir.path() + "/dsn.db", "Timeout=30000"});
    std::this_thread::sleep_for(std::chrono::milliseconds(1100));  // unixODBC rereads its ini files after a second
    TDBParameters archivo, fuente;
    archivo.Path = dir.path() + "/archivo.db";
    fuente.Alias = "SQLITE_PRUEBA";
    for (const TDBParameters &p : {archivo, fuente}) {
        DBConn db;
        ASSERT_TRUE(db.Connect(p)) << db.lastError().toStdString();
        ASSERT_TRUE(db.isSqlite());
        EXPECT_EQ(valor(&db, "PRAGMA journal_mode"), QString("wal")) << p.Alias.toStdString();
        // SQLite keeps WAL mode in the database file, but the synchronous setting belongs to the
        // connection and has to be made on each opening.
        EXPECT_EQ(valor(&db, "PRAGMA synchronous"), QString("2")) << p.Alias.toStdString();  // FULL
    }
}

// What one engine is expected to write for an empty text, a day, a day with its time, true, false,
// and the type name of a floating-point column.
struct CasoLiteral {
    const char *motor;
    QString texto, fecha, fechaHora, verdadero, falso, doble;
};

TEST(Literals, ByEngine)
{
    const double dia = 45000;        // 15/03/2023
    // Dates are counts of days with the time as a fraction, so .5 is noon.
    const double conHora = 45000.5;  // 12:00
    // The first row differs most: an empty text becomes one space, dates are plain numbers and
    // true is -1. The last, with no engine named, gives empty date and boolean texts.
    const CasoLiteral casos[] = {
        {"ACCESS", "' '", "45000.0000000000", "45000.5000000000", "-1", "0", "DOUBLE"},
        {"SQLSERVER", "''", "'03/15/2023'", "'03/15/2023 12:00:00'", "'T'", "'F'", "DOUBLE PRECISION"},
        {"ORACLE", "''", "'15/03/23'", "'15/03/23 12:00:00'", "'T'", "'F'", "DOUBLE PRECISION"},
        {"MYSQL", "''", "'2023-03-15 00:00:00'", "'2023-03-15 12:00:00'", "'T'", "'F'", "DOUBLE PRECISION"},
        {"", "''", "", "", "", "", "DOUBLE PRECISION"},
    };
    for (const auto &c : casos) {
        DBConn db;
        // Naming the engine is enough to choose the literals; no connection is opened.
        db.TipoMotor = c.motor;
        TVlxQuery q(&db);
        SCOPED_TRACE(c.motor);
        EXPECT_EQ(q.StrQuoted(""), c.texto);
        EXPECT_EQ(q.StrQuoted("O'Neil"), QString("'O''Neil'"));
        EXPECT_EQ(q.fecha_sql(dia), c.fecha);
        EXPECT_EQ(q.fecha_sql(conHora), c.fechaHora);
        EXPECT_EQ(q.bool_sql(true), c.verdadero);
        EXPECT_EQ(q.bool_sql(false), c.falso);
        EXPECT_EQ(q.DoubleDef(), c.doble);
    }
    DBConn db;
    TVlxQuery q(&db);
    EXPECT_EQ(q.FloatToStr(12.5), QString("12.500000"));
    EXPECT_EQ(q.FloatToStr(-3), QString("-3.000000"));
    EXPECT_EQ(q.strYYYYMMDDtodate("20230315"), 45000.0);
    // The x makes the text no date, and the result is 0 instead of an exception.
    EXPECT_EQ(q.strYYYYMMDDtodate("2023x315"), 0.0);
    db.TipoMotor = "DBF";
    TVlxQuery dbf(&db);
    // Names are cut to ten characters for this engine.
    EXPECT_EQ(dbf.FieldName("descripcion_larga"), QString("descripcio"));
}

TEST(SqlText, ParametersMatchWholeNamesInAnyCase)
{
    EXPECT_EQ(sustituyo_parametro("where a = :COD and b = :codigo and c=:cod", "cod", "5"),
              QString("where a = 5 and b = :codigo and c=5"));
    // The line break becomes two spaces, the distinct moves inside the count, and the order by is
    // dropped. The X variant below wraps the select as a subquery instead.
    EXPECT_EQ(sql_record_count("select distinct a\r\nfrom t order by a"), QString("select count(distinct a)  from t "));
    EXPECT_EQ(sql_record_count_x("select a from t where b='x' order by a"),
              QString("SELECT COUNT(*) FROM (select a from t where b='x' ) AS CANTIDAD "));
    EXPECT_FALSE(tieneWhere("UPDATE t SET a=1"));
    EXPECT_TRUE(tieneWhere(" UPDATE t SET a=1"));
    // A line break after update is taken like a space, so the missing where is still noticed.
    EXPECT_FALSE(tieneWhere("update\r\nt SET a=1"));
    EXPECT_TRUE(tieneWhere("update\r\nt SET a=1\r\nwhere b=2"));
    // Worked through: the outer spaces go, the apostrophe and the backquote are removed, and each
    // double quote becomes a space, which leaves two before the x.
    EXPECT_EQ(entrecomillo_sql("  d'Ar`c \"x\"  ", true, true), QString("'dArc  x'"));
    EXPECT_EQ(entrecomillo_sql("   ", false, true), QString("'   '"));
    EXPECT_EQ(espacios_a_ceros_sql(" 12 3"), QString("01203"));
}

TEST(SqlLog, KeepsAtMostFiveHundredLinesAndAPair)
{
    // The log is shared by the whole process, so lines from earlier tests are cleared first.
    log_sql().clear();
    for (int i = 0; i < 400; ++i)
        agrego_log_sql("select " + QString::number(i));
    EXPECT_LE(log_sql().size(), 502);
    // Whatever is dropped to keep the limit, the newest statement stays at the end.
    EXPECT_EQ(log_sql().last(), QString("select 399"));
}
