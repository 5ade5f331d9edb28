#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QSqlDriver>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QThread>
#include <atomic>
#include <functional>
#include <thread>
#include <vector>

#include "core/apertura_conexion.h"
#include "core/dbconn.h"
#include "core/errores_motor.h"
#include "support/base_prueba.h"
#include "support/odbc_entorno.h"

namespace {

TDBParameters postgres(const QString &base)
{
    TDBParameters p;
    p.Alias = cadena_postgres(base);
    return p;
}

TDBParameters archivo(const QString &ruta)
{
    TDBParameters p;
    p.Path = ruta;
    return p;
}

}  // namespace

// Two databases opened at once (PostgreSQL: the second on a worker thread) or
// one after the other (an SQLite file among them) both work from the calling
// thread afterwards, each with its own result; a connection that cannot open
// gives its own false and its driver's reason, and leaves the other one open.
TEST(ConectoALaVez, BothConnectionsWorkFromTheCallingThreadAndEachFailsAlone)
{
    QTemporaryDir dir;
    struct Caso {
        const char *nombre;
        bool con_postgres;
        std::function<TDBParameters()> a, b;
        bool bien_a, bien_b;
    };
    const QString malo = dir.path() + "/no/existe/x.db";
    const std::vector<Caso> casos = {
        {"dos PostgreSQL", true, [] { return postgres(creo_base_postgres()); },
         [] { return postgres(creo_base_postgres()); }, true, true},
        {"PostgreSQL que falla", true, [] { return postgres(creo_base_postgres()); },
         [] { return postgres("no_existe_esta_base"); }, true, false},
        {"SQLite y PostgreSQL", true, [&] { return archivo(dir.path() + "/a.db"); },
         [] { return postgres(creo_base_postgres()); }, true, true},
        {"dos SQLite, uno que falla", false, [&] { return archivo(dir.path() + "/b.db"); },
         [&] { return archivo(malo); }, true, false},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nombre);
        if (c.con_postgres && !hay_postgres())
            continue;
        DBConn a, b;
        const auto [bien_a, bien_b] = conecto_a_la_vez(a, c.a(), b, c.b());
        EXPECT_EQ(bien_a, c.bien_a);
        EXPECT_EQ(bien_b, c.bien_b);
        EXPECT_EQ(b.lastError().isEmpty(), c.bien_b);
        for (DBConn *db : {&a, &b}) {
            if (!db->IsConnected())
                continue;
            EXPECT_EQ(db->db().driver()->thread(), QThread::currentThread());
            ejecuto(db, "create table t (n integer)");
            ejecuto(db, "insert into t (n) values (7)");
            EXPECT_EQ(valor(db, "select n from t"), "7");
        }
    }
}

// A data source whose server takes the connection and never says a word (a
// machine that hangs, a port forwarded to nothing): opening it gives up
// after the connections' time limit, in Spanish, and the caller goes on. The
// limit is set short here so the test does not wait the program's own.
TEST(ConectoALaVez, AServerThatAcceptsAndNeverAnswersDoesNotHoldTheOpening)
{
    if (!hay_postgres())
        GTEST_SKIP() << "sin el controlador de PostgreSQL";
    QTcpServer mudo;
    QList<QTcpSocket *> aceptadas;
    QObject::connect(&mudo, &QTcpServer::newConnection, [&] {
        while (QTcpSocket *s = mudo.nextPendingConnection())
            aceptadas << s;  // read nothing, answer nothing
    });
    ASSERT_TRUE(mudo.listen(QHostAddress::LocalHost));
    agrego_dsn_prueba("WS", "PostgreSQL Unicode",
                      {"Servername=127.0.0.1", "Port=" + QString::number(mudo.serverPort()), "Database=ws",
                       "Protocol=7.4-2"});
    const int antes = limite_conexion();
    fijo_limite_conexion(2);

    DBConn ws;
    TDBParameters p;
    p.Alias = "WS";
    std::atomic<bool> termino{false};
    bool bien = true;
    QElapsedTimer reloj;
    reloj.start();
    std::thread hilo([&] {
        bien = ws.Connect(p);
        termino = true;
    });
    // The server side runs here; past a generous margin it hangs up, so a
    // driver that ignores the limit fails the test instead of holding it.
    while (!termino && reloj.elapsed() < 20000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    const qint64 tardo = reloj.elapsed();
    for (QTcpSocket *s : aceptadas)
        s->abort();
    mudo.close();
    hilo.join();
    fijo_limite_conexion(antes);

    EXPECT_FALSE(aceptadas.isEmpty()) << "the driver never reached the server";
    EXPECT_FALSE(bien);
    EXPECT_LT(tardo, 2000 + 4000) << "the opening waited past its limit";
    EXPECT_EQ(ws.lastError(), frase_fallo_motor(FalloMotor::SinServidor));
}
