// The query object against bare QSqlQuery on the same statements, on SQLite.
// Run by hand: build/bench/bench_query. Prints the ratio of each pair at the end.
#include <benchmark/benchmark.h>

#include "banco_comun.h"
#include "core/vlx_query.h"

namespace {

struct Base {
    QTemporaryDir dir;
    DBConn db;
    Base()
    {
        TDBParameters p;
        p.Path = dir.path() + "/bench.db";
        if (!db.Connect(p)) {
            std::fprintf(stderr, "no se pudo abrir %s\n", qPrintable(p.Path));
            std::exit(1);
        }
        db.exec("create table t (cod integer not null, nombre varchar(40), importe double precision)");
        db.exec("create unique index tpx on t (cod)");
        for (int i = 1; i <= 1000; ++i)
            db.exec(QString("insert into t (cod, nombre, importe) values (%1, 'nombre %1', %1.5)").arg(i));
    }
};

Base &base()
{
    static Base b;
    return b;
}

void BM_Insert_Vlx(benchmark::State &st)
{
    Base &b = base();
    TVlxQuery q(&b.db);
    static int n = 100000;
    for (auto _ : st) {
        q.SQL().Clear();
        q.SQL().Add("insert into t (cod, nombre, importe) values (" + QString::number(++n) + ", " + q.StrQuoted("x'y") +
                    ", " + q.FloatToStr(1.25) + ")");
        q.ExecSQL();
    }
}

void BM_Insert_Bare(benchmark::State &st)
{
    Base &b = base();
    QSqlQuery q(b.db.db());
    static int n = 500000;
    for (auto _ : st) {
        q.exec("insert into t (cod, nombre, importe) values (" + QString::number(++n) + ", 'x''y', 1.250000)");
    }
}

void BM_SelectByKey_Vlx(benchmark::State &st)
{
    Base &b = base();
    TVlxQuery q(&b.db);
    int n = 0;
    for (auto _ : st) {
        q.Close();
        q.SQL().Clear();
        q.SQL().Add("select cod, nombre, importe from t where cod = " + QString::number(n++ % 1000 + 1));
        q.Open();
        benchmark::DoNotOptimize(q.FieldByName("nombre").AsString());
        benchmark::DoNotOptimize(q.FieldByName("importe").AsFloat());
    }
}

void BM_SelectByKey_Bare(benchmark::State &st)
{
    Base &b = base();
    int n = 0;
    for (auto _ : st) {
        QSqlQuery q(b.db.db());
        q.setForwardOnly(true);
        q.exec("select cod, nombre, importe from t where cod = " + QString::number(n++ % 1000 + 1));
        q.next();
        benchmark::DoNotOptimize(q.value(q.record().indexOf("nombre")).toString());
        benchmark::DoNotOptimize(q.value(q.record().indexOf("importe")).toDouble());
    }
}

void BM_ProximoCodigo_Vlx(benchmark::State &st)
{
    Base &b = base();
    TVlxQuery q(&b.db);
    for (auto _ : st)
        benchmark::DoNotOptimize(q.ProximoCodigo("t", 0, "cod"));
}

void BM_ProximoCodigo_Bare(benchmark::State &st)
{
    Base &b = base();
    for (auto _ : st) {
        QSqlQuery q(b.db.db());
        q.setForwardOnly(true);
        q.exec("SELECT MAX(cod) AS MaxCodigo From t");
        q.next();
        const int n = q.value(0).toInt() + 1;
        q.finish();
        QSqlQuery i(b.db.db());
        i.exec("INSERT INTO t (cod) Values (" + QString::number(n) + ")");
        benchmark::DoNotOptimize(n);
    }
}

BENCHMARK(BM_Insert_Vlx);
BENCHMARK(BM_Insert_Bare);
BENCHMARK(BM_SelectByKey_Vlx);
BENCHMARK(BM_SelectByKey_Bare);
BENCHMARK(BM_ProximoCodigo_Vlx);
BENCHMARK(BM_ProximoCodigo_Bare);

}  // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    Razones r(Razones::Tiempo::Cpu);
    benchmark::RunSpecifiedBenchmarks(&r);
    for (const char *n : {"Insert", "SelectByKey", "ProximoCodigo"}) {
        const double v = r.tiempos[std::string("BM_") + n + "_Vlx"], s = r.tiempos[std::string("BM_") + n + "_Bare"];
        if (s > 0)
            std::printf("%-14s query object / bare QSqlQuery = %.2f\n", n, v / s);
    }
    return 0;
}
