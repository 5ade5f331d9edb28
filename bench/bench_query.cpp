// The query object against what a careful hand writes with QSqlQuery for the
// same result, on SQLite and, when DOVEZIRUV_PG_PORT is set, on PostgreSQL:
//   - Insert: one row of three columns with a quoted text (the bare side checks
//     that each insert went in);
//   - SelectByKey: one row by its unique key, two columns read (bare: by position);
//   - ProximoCodigo: the next key reserved with a key-only row (bare: the
//     maximum read by position, then the insert, both checked).
// The inserts take negative keys, below every key ProximoCodigo takes (the
// maximum plus one), so no order of the runs makes one collide with another.
// Run by hand: build/bench/bench_query. Prints the ratio of the medians of each
// pair at the end (CPU time of this process, as the query object's own cost is
// what is compared).
#include <benchmark/benchmark.h>

#include "banco_comun.h"
#include "core/vlx_query.h"

namespace {

constexpr int kFilas = 1000;

struct Base {
    BaseBanco banco;
    DBConn &db;
    explicit Base(bool postgres) : banco(postgres, "bench_query"), db(banco.db)
    {
        db.exec("create table t (cod integer not null, nombre varchar(40), importe double precision)");
        db.exec("create unique index tpx on t (cod)");
        DBConn::Transaction tx(db);
        for (int i = 1; i <= kFilas; ++i)
            db.exec(QString("insert into t (cod, nombre, importe) values (%1, 'nombre %1', %1.5)").arg(i));
        tx.commit();
    }
};

PorMotor<Base> bases;
int clave_negativa = 0;  // the inserts' keys, shared by both sides

void insert_vlx(benchmark::State &st, std::string motor)
{
    Base &b = bases(motor);
    TVlxQuery q(&b.db);
    for (auto _ : st) {
        q.SQL().Clear();
        q.SQL().Add("insert into t (cod, nombre, importe) values (" + QString::number(--clave_negativa) + ", " +
                    q.StrQuoted("x'y") + ", " + q.FloatToStr(1.25) + ")");
        q.ExecSQL();  // throws when the row does not go in
    }
}

void insert_bare(benchmark::State &st, std::string motor)
{
    Base &b = bases(motor);
    QSqlQuery q(b.db.db());
    for (auto _ : st) {
        const QString sql =
            "insert into t (cod, nombre, importe) values (" + QString::number(--clave_negativa) + ", 'x''y', 1.25)";
        if (!q.exec(sql) || q.numRowsAffected() != 1)
            falla(sql + ": " + q.lastError().text());
    }
}

void select_vlx(benchmark::State &st, std::string motor)
{
    Base &b = bases(motor);
    TVlxQuery q(&b.db);
    int n = 0;
    for (auto _ : st) {
        q.Close();
        q.SQL().Clear();
        q.SQL().Add("select cod, nombre, importe from t where cod = " + QString::number(n++ % kFilas + 1));
        q.Open();
        benchmark::DoNotOptimize(q.FieldByName("nombre").AsString());
        benchmark::DoNotOptimize(q.FieldByName("importe").AsFloat());
    }
}

void select_bare(benchmark::State &st, std::string motor)
{
    Base &b = bases(motor);
    QSqlQuery q(b.db.db());
    q.setForwardOnly(true);
    int n = 0;
    for (auto _ : st) {
        if (!q.exec("select cod, nombre, importe from t where cod = " + QString::number(n++ % kFilas + 1)) || !q.next())
            falla(q.lastError().text());
        benchmark::DoNotOptimize(q.value(1).toString());
        benchmark::DoNotOptimize(q.value(2).toDouble());
        q.finish();
    }
}

void proximo_vlx(benchmark::State &st, std::string motor)
{
    Base &b = bases(motor);
    TVlxQuery q(&b.db);
    for (auto _ : st)
        benchmark::DoNotOptimize(q.ProximoCodigo("t", 0, "cod"));
}

void proximo_bare(benchmark::State &st, std::string motor)
{
    Base &b = bases(motor);
    QSqlQuery q(b.db.db());
    q.setForwardOnly(true);
    for (auto _ : st) {
        if (!q.exec("select max(cod) from t") || !q.next())
            falla(q.lastError().text());
        const int n = q.value(0).toInt() + 1;
        q.finish();
        const QString sql = "insert into t (cod) values (" + QString::number(n) + ")";
        if (!q.exec(sql) || q.numRowsAffected() != 1)
            falla(sql + ": " + q.lastError().text());
        benchmark::DoNotOptimize(n);
    }
}

}  // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    inicio_benchmark_intercalado(argc, argv);
    const std::vector<std::string> motores = motores_banco();
    using Fn = void (*)(benchmark::State &, std::string);
    const struct {
        const char *nombre;
        Fn vlx, bare;
    } casos[] = {{"Insert", insert_vlx, insert_bare},
                 {"SelectByKey", select_vlx, select_bare},
                 {"ProximoCodigo", proximo_vlx, proximo_bare}};
    for (const std::string &m : motores)
        for (const auto &c : casos) {
            benchmark::RegisterBenchmark((std::string(c.nombre) + "_Vlx/" + m).c_str(), c.vlx, m);
            benchmark::RegisterBenchmark((std::string(c.nombre) + "_Bare/" + m).c_str(), c.bare, m);
        }
    Razones r(Razones::Tiempo::Cpu);
    benchmark::RunSpecifiedBenchmarks(&r);
    for (const std::string &m : motores)
        for (const auto &c : casos)
            r.imprimo_razon(c.nombre, m, "query object", std::string(c.nombre) + "_Vlx",
                            std::string(c.nombre) + "_Bare");
    std::fflush(stdout);
    bases.clear();  // the connections go before the application object
    benchmark::Shutdown();
    return salida_banco();
}
