// Two workstations on one database: numbers, allocations, vanished documents
// and a connection the server ends.
#include <gtest/gtest.h>
#include <QThread>
#include <functional>
#include <thread>

#include "documents/mic_saldos.h"
#include "masterdata/numeraciones.h"
#include "mic_prueba.h"

namespace {

// First column of the first row, through the query object (which reopens a lost connection).
QString leo(DBConn *db, const QString &sql)
{
    TVlxQuery q(db);
    q.Open({sql});
    return q.Eof() ? QString() : q.Field(0).AsString();
}

class Puestos : public PruebaMic {
protected:
    void SetUp() override
    {
        PruebaMic::SetUp();
        if (IsSkipped())
            return;
        otra = base->otra_conexion();
    }
    void TearDown() override
    {
        otra.reset();
        PruebaMic::TearDown();
    }
    std::unique_ptr<DBConn> otra;
};

TEST_P(Puestos, TwoConnectionsTakingTheNextNumberOfOneCompanyAtOnceGetTwoNumbers)
{
    ejecuto(db,
            "create table TR600018 (codigo integer,pais integer,mic integer,crt integer,"
            "formato_mic varchar(50),formato_crt varchar(50))");
    ejecuto(db, "insert into TR600018 values (7, 0, 0, 0, 'M@0000', 'UY@0000')");
    Numeraciones_t a(db);
    QString primero, segundo;
    bool esperaba = false;
    {
        DBConn::Transaction tx(*db);
        // Both were proposed UY0001.
        primero = a.numero_en_la_transaccion(7, "CRT", 0, "UY0001", 1);
        std::thread puesto([&] {
            std::unique_ptr<DBConn> c = base->otra_conexion();
            Numeraciones_t b(c.get());
            DBConn::Transaction t2(*c);
            segundo = b.numero_en_la_transaccion(7, "CRT", 0, "UY0001", 1);
            t2.commit();
        });
        QThread::msleep(400);
        esperaba = segundo.isEmpty();  // the counter's row is held by the first unit
        tx.commit();
        puesto.join();
    }
    EXPECT_TRUE(esperaba);
    EXPECT_EQ(primero, "UY0001");
    EXPECT_EQ(segundo, "UY0002");
    EXPECT_EQ(valor(db, "select crt from TR600018 where codigo=7"), "2");
    EXPECT_EQ(valor(db, "select count(*) from TR600018"), "1");

    // A number typed above the proposal moves the counter up, never down;
    // a counter at its maximum refuses the next number.
    {
        DBConn::Transaction tx(*db);
        EXPECT_EQ(a.numero_en_la_transaccion(7, "CRT", 0, "UY0009", 3), "UY0009");
        EXPECT_EQ(a.numero_en_la_transaccion(7, "CRT", 0, "UY0005", 3), "UY0005");
        tx.commit();
    }
    EXPECT_EQ(valor(db, "select crt from TR600018 where codigo=7"), "9");
    ejecuto(db, "update TR600018 set crt=2147483647 where codigo=7");
    DBConn::Transaction tx(*db);
    EXPECT_THROW(a.numero_en_la_transaccion(7, "CRT", 0, "UY2147483647", 2147483647), AppError);
}

TEST_P(Puestos, TwoConnectionsAllocatingTheLastPackagesOfALineOneSucceedsOneGetsTheMessage)
{
    agrego_crt(db, 1, "UY0001", {10, 4});
    asigno(*mic, 1, 1, 6);
    mic->numero = "M1";
    ASSERT_NO_THROW(mic->salvo(false));

    QString mensaje;
    bool guardo_b = false;
    {
        DBConn::Transaction tx(*db);
        mic_t a(db);
        a.numero = "M2";
        asigno(a, 1, 1, 3);
        a.crts.get_item(0)->numero_crt = "UY0001";
        a.salvo(false);
        // The second workstation wants 3 of the 4 left too.
        std::thread puesto([&] {
            std::unique_ptr<DBConn> c = base->otra_conexion();
            mic_t b(c.get());
            b.numero = "M3";
            asigno(b, 1, 1, 3);
            b.crts.get_item(0)->numero_crt = "UY0001";
            try {
                b.salvo(false);
                guardo_b = true;
            } catch (const AppError &e) {
                mensaje = e.message();
            }
        });
        QThread::msleep(300);
        tx.commit();
        puesto.join();
    }
    EXPECT_FALSE(guardo_b);
    EXPECT_TRUE(mensaje.contains("linea 1 del CRT UY0001")) << mensaje.toStdString();
    EXPECT_TRUE(mensaje.contains("quedan 1")) << mensaje.toStdString();
    EXPECT_EQ(valor(db, "select sum(bultos) from TR600009 where cod_crt=1 and linea=1").toDouble(), 9.0);
    EXPECT_EQ(valor(db, "select count(*) from TR600007 where numero='M3'"), "0");

    // What no window produces is refused as well, and nothing is stored.
    struct Caso {
        const char *nombre;
        int crt, linea;
        double bultos;
        int repetida;  // a second line of the same number
    };
    for (const Caso &c : {Caso{"missing line", 1, 9, 1, 0}, Caso{"missing CRT", 8, 1, 1, 0},
                          Caso{"line zero", 1, 0, 1, 0}, Caso{"zero packages", 1, 2, 0, 0},
                          Caso{"negative packages", 1, 2, -2, 0}, Caso{"same line twice", 1, 2, 1, 2}}) {
        SCOPED_TRACE(c.nombre);
        mic_t m(db);
        m.numero = "X";
        asigno(m, c.crt, c.linea, c.bultos);
        if (c.repetida) {
            Mic_linea_t *otra_vez = m.crts.get_item(0)->lineas.add();
            otra_vez->linea = c.repetida;
            otra_vez->bultos = 1;
        }
        EXPECT_THROW(m.salvo(false), AppError);
        EXPECT_EQ(valor(db, "select count(*) from TR600007 where numero='X'"), "0");
    }
}

TEST_P(Puestos, ASaveAfterAnotherConnectionsDeleteGetsItsMessageAndStoresNothing)
{
    agrego_crt(db, 1, "UY0001", {10});
    asigno(*mic, 1, 1, 2);
    mic->numero = "M1";
    mic->salvo(false);
    const int cod = mic->id();
    mic_t otro(otra.get());
    otro.eliminar(cod);

    asigno(*mic, 1, 1, 3);
    try {
        mic->salvo(false);
        ADD_FAILURE() << "saved a deleted manifest";
    } catch (const AppError &e) {
        EXPECT_TRUE(e.message().contains("El documento fue eliminado en otro puesto. (Manifiesto M1)"))
            << e.message().toStdString();
    }
    EXPECT_EQ(valor(db, "select count(*) from TR600007"), "0");
    EXPECT_EQ(valor(db, "select count(*) from TR600009"), "0");
    EXPECT_EQ(valor(db, "select count(*) from TR600008"), "0");

    // The CRT the same way.
    crt_t c(db);
    ASSERT_TRUE(c.cargo(1));
    crt_t(otra.get()).elimino(1);
    try {
        c.salvo();
        ADD_FAILURE() << "saved a deleted CRT";
    } catch (const AppError &e) {
        EXPECT_TRUE(e.message().contains("El documento fue eliminado en otro puesto. (CRT UY0001)"))
            << e.message().toStdString();
    }
    EXPECT_EQ(valor(db, "select count(*) from TR600003"), "0");
    EXPECT_EQ(valor(db, "select count(*) from TR600004"), "0");
}

// What a CRT save refuses because manifests carry its lines: the user's
// change, the message's words, and the line as it stays stored.
TEST_P(Puestos, ACrtSaveThatLeavesManifestsCarryingMoreThanItsLinesIsRefusedAndStoresNothing)
{
    agrego_crt(db, 1, "UY0001", {20, 8});
    struct Caso {
        const char *nombre;
        std::function<void(crt_t &)> cambio;
        QStringList palabras;  // in the refusal; empty: accepted
    };
    const Caso casos[] = {
        {"line lowered below what manifests carry",
         [](crt_t &c) { c.get_linea(1)->bultos = 5; },
         {"La linea 1 del CRT UY0001 no puede tener menos de 20 bultos", "los manifiestos M1, M2"}},
        {"allocated line removed",
         [](crt_t &c) { c.elimino_item(1); },
         {"La linea 2 del CRT UY0001 no puede eliminarse", "el manifiesto M2", "asignados 3 bultos"}},
        {"line lowered to what manifests carry", [](crt_t &c) { c.get_linea(1)->bultos = 20; }, {}},
    };
    for (const Caso &k : casos) {
        SCOPED_TRACE(k.nombre);
        // The other workstation's CRT window was opened before the manifests were saved.
        crt_t viejo(otra.get());
        ASSERT_TRUE(viejo.cargo(1));
        ejecuto(db, "delete from TR600009 where 1=1");
        ejecuto(db, "delete from TR600008 where 1=1");
        ejecuto(db, "delete from TR600007 where 1=1");
        mic_t m1(db), m2(db);
        m1.numero = "M1";
        asigno(m1, 1, 1, 12);
        m1.salvo(false);
        m2.numero = "M2";
        asigno(m2, 1, 1, 8);
        asigno(m2, 1, 2, 3);
        m2.salvo(false);

        k.cambio(viejo);
        try {
            viejo.salvo();
            EXPECT_TRUE(k.palabras.isEmpty()) << "accepted";
        } catch (const AppError &e) {
            EXPECT_FALSE(k.palabras.isEmpty()) << e.message().toStdString();
            for (const QString &p : k.palabras)
                EXPECT_TRUE(e.message().contains(p)) << e.message().toStdString();
            EXPECT_EQ(valor(db, "select sum(bultos) from TR600003 where numero=1").toDouble(), 28.0);
            EXPECT_EQ(valor(db, "select count(*) from TR600003 where numero=1"), "2");
        }
    }
}

// The manifest's save holds the CRT's lines: the CRT's save waits, then
// counts what the manifest allocated.
TEST_P(Puestos, ACrtSaveWaitingOnAManifestSaveCountsItsAllocation)
{
    agrego_crt(db, 1, "UY0001", {20});
    crt_t c(otra.get());
    ASSERT_TRUE(c.cargo(1));
    c.get_linea(1)->bultos = 5;
    QString mensaje;
    {
        DBConn::Transaction tx(*db);
        mic_t m(db);
        m.numero = "M1";
        asigno(m, 1, 1, 20);
        m.salvo(false);
        std::thread puesto([&] {
            try {
                c.salvo();
            } catch (const AppError &e) {
                mensaje = e.message();
            }
        });
        QThread::msleep(300);
        tx.commit();
        puesto.join();
    }
    EXPECT_TRUE(mensaje.contains("no puede tener menos de 20 bultos: el manifiesto M1")) << mensaje.toStdString();
    EXPECT_EQ(valor(db, "select bultos from TR600003 where numero=1").toDouble(), 20.0);
}

// Two workstations saving one document they both loaded: the later save is
// refused and the earlier one's values stay; reloaded, it saves.
TEST_P(Puestos, TheLaterOfTwoSavesOfOneDocumentIsRefusedAndTheEarlierStays)
{
    agrego_crt(db, 1, "UY0001", {10});
    // The manifest: A changes the allocation and the observations, B the phone.
    asigno(*mic, 1, 1, 2);
    mic->numero = "M1";
    mic->salvo(false);
    const int cod = mic->id();
    mic_t a(db), b(otra.get());
    ASSERT_TRUE(a.cargo(cod));
    ASSERT_TRUE(b.cargo(cod));
    a.crts.get_item(0)->lineas.get_linea(1)->bultos = 7;
    a.Observaciones = "DE A";
    a.salvo(false);
    b.celular = "099";
    try {
        b.salvo(false);
        ADD_FAILURE() << "B overwrote A's save";
    } catch (const AppError &e) {
        EXPECT_TRUE(e.message().contains("El registro fue modificado en otro puesto. (Manifiesto M1)"))
            << e.message().toStdString();
    }
    EXPECT_EQ(valor(db, "select bultos from TR600009 where codigo=" + QString::number(cod)).toDouble(), 7.0);
    EXPECT_EQ(valor(db, "select observaciones from TR600007"), "DE A");
    EXPECT_EQ(valor(db, "select celular from TR600007"), "");
    ASSERT_TRUE(b.cargo(cod));
    b.celular = "099";
    EXPECT_NO_THROW(b.salvo(false));
    EXPECT_EQ(valor(db, "select observaciones || celular from TR600007"), "DE A099");

    // The CRT the same way; a refused save keeps what it loaded, so a
    // refusal for the lines leaves the window able to save once corrected.
    crt_t ca(db), cb(otra.get());
    ASSERT_TRUE(ca.cargo(1));
    ASSERT_TRUE(cb.cargo(1));
    ca.factura = "F-A";
    ca.salvo();
    ca.get_linea(1)->bultos = 1;
    EXPECT_THROW(ca.salvo(), AppError);  // the manifest carries 7
    ca.get_linea(1)->bultos = 10;
    ca.factura = "F-A2";
    EXPECT_NO_THROW(ca.salvo());
    cb.factura = "F-B";
    try {
        cb.salvo();
        ADD_FAILURE() << "B overwrote A's save";
    } catch (const AppError &e) {
        EXPECT_TRUE(e.message().contains("El registro fue modificado en otro puesto. (CRT UY0001)"))
            << e.message().toStdString();
    }
    EXPECT_EQ(valor(db, "select factura from TR600004"), "F-A2");
}

// Two workstations shown the same next number: both documents are stored,
// the second under the next free number; numbers already carried by a
// document are passed over.
TEST_P(Puestos, TwoNewCrtsShownTheSameNextNumberAreBothStoredUnderFreeNumbers)
{
    ejecuto(db,
            "create table TR600018 (codigo integer,pais integer,mic integer,crt integer,"
            "formato_mic varchar(50),formato_crt varchar(50))");
    ejecuto(db, "insert into TR600018 values (1, 0, 0, 0, 'M@0000', 'UY@0000')");
    creo_tablas_crt(db);
    agrego_crt(db, 9, "UY0002", {1});  // typed by hand, above the counter
    auto guardo = [](DBConn *c) {
        crt_t nuevo(c);
        Numeraciones_t n(c);
        nuevo.Numero = "UY0001";
        nuevo.empresa = 1;
        nuevo.add()->linea = 1;
        nuevo.salvo({}, [&] {
            nuevo.Numero = n.numero_en_la_transaccion(1, "CRT", 0, "UY0001", 1,
                                                      [&](const QString &t) { return nuevo.existe(t, 1, 0); });
        });
        return nuevo.Numero;
    };
    EXPECT_EQ(guardo(db), "UY0001");
    EXPECT_EQ(guardo(otra.get()), "UY0003");
    EXPECT_EQ(valor(db, "select count(*) from TR600004 where numero in ('UY0001','UY0002','UY0003')"), "3");
}

EN_AMBOS_MOTORES(Puestos);

TEST(PuestoPostgres, AConnectionEndedByTheServerIsOpenedAgainOnTheNextOperation)
{
    if (!hay_postgres())
        GTEST_SKIP() << "sin servidor PostgreSQL de pruebas (DOVEZIRUV_PG_PORT)";
    BasePrueba b(Motor::PostgreSQL);
    ejecuto(b.db(), "create table t (codigo integer)");
    const QString pid = leo(b.db(), "select pg_backend_pid()");
    auto otra = b.otra_conexion();
    otra->exec("select pg_terminate_backend(" + pid + ")");

    // The operation in flight fails with a clear message...
    try {
        TVlxQuery q(b.db());
        q.Open({"select count(*) from t"});
        ADD_FAILURE() << "the query ran on an ended session";
    } catch (const DbError &e) {
        EXPECT_TRUE(e.driverMessage().startsWith("Se perdió la conexión con la base de datos"))
            << e.driverMessage().toStdString();
    }
    // ...the next one runs on a new session, a unit of work too.
    EXPECT_NE(leo(b.db(), "select pg_backend_pid()"), pid);
    {
        DBConn::Transaction tx(*b.db());
        TVlxQuery q(b.db());
        q.ExecSQL({"insert into t values (1)"});
        tx.commit();
    }
    EXPECT_EQ(valor(otra.get(), "select count(*) from t"), "1");

    // Ended inside a unit: the unit fails, nothing of it stays, the next one works.
    const QString pid2 = leo(b.db(), "select pg_backend_pid()");
    EXPECT_THROW(
        {
            DBConn::Transaction tx(*b.db());
            b.db()->exec("insert into t values (2)");
            otra->exec("select pg_terminate_backend(" + pid2 + ")");
            b.db()->exec("insert into t values (3)");
            tx.commit();
        },
        DbError);
    EXPECT_EQ(valor(otra.get(), "select count(*) from t"), "1");
    EXPECT_NO_THROW(b.db()->exec("insert into t values (4)"));
    EXPECT_EQ(valor(otra.get(), "select count(*) from t"), "2");
}

}  // namespace
