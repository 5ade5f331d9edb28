#include <gtest/gtest.h>

#include <QSqlDriver>
#include <QTemporaryDir>
#include <QThread>
#include <functional>
#include <vector>

#include "core/dbconn.h"
#include "support/base_prueba.h"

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
