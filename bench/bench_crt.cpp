// Saving and loading a CRT of 50 lines with long descriptions, against the
// same statements run bare (QSqlQuery, one transaction), on SQLite and, when
// DOVEZIRUV_PG_PORT names a PostgreSQL server, on PostgreSQL.
// Run by hand: build/bench/bench_crt. Prints the ratio of each pair at the end.
#include <benchmark/benchmark.h>

#include "banco_comun.h"
#include "documents/crt.h"
#include "documents/crt_descripciones.h"

namespace {

constexpr int kLineas = 50;

struct Base {
    BaseBanco banco;
    DBConn &db;
    std::unique_ptr<crt_t> crt;

    explicit Base(bool pg) : banco(pg, "bench_crt"), db(banco.db)
    {
        db.exec(
            "create table TR600009 (codigo integer, cod_crt integer, linea integer, bultos double precision, "
            "pesobruto double precision, valor double precision, monto_flete double precision, "
            "monto_seguro double precision)");
        db.exec("create index TR600009X on TR600009 (cod_crt, linea)");
        crt = std::make_unique<crt_t>(&db);
        lleno(*crt);
    }
    // A CRT of 50 lines, each with a long description of three pieces.
    static void lleno(crt_t &c)
    {
        c.inicializo();
        c.Numero = "UY000123";
        c.empresa = 1;
        c.remitente = 2;
        c.destinatario = 3;
        c.Monto_Flete = 1500.5;
        c.lugar_emision = "MONTEVIDEO";
        c.fecha_emision = 45000;
        for (int i = 1; i <= kLineas; ++i) {
            crt_lin_t *l = c.add();
            l->linea = i;
            l->bultos = 10 + i;
            l->valor = 100.25 * i;
            l->pesobruto = 33.3 * i;
            l->tipobulto = "CAJ";
            l->moneda = 840;
            l->setDescripcion(QString("MERCADERIA %1 DE 'PRUEBA'\r\n").arg(i) + QString(560, 'M') + "\tFIN");
        }
    }
};

std::map<bool, std::unique_ptr<Base>> bases;

Base &base(bool pg)
{
    auto &b = bases[pg];
    if (!b)
        b = std::make_unique<Base>(pg);
    return *b;
}

bool salto(benchmark::State &st, bool pg)
{
    if (pg && qEnvironmentVariableIsEmpty("DOVEZIRUV_PG_PORT")) {
        st.SkipWithError("sin servidor PostgreSQL (DOVEZIRUV_PG_PORT)");
        return true;
    }
    return false;
}

void ejecuto(QSqlQuery &q, const QString &sql)
{
    if (!q.exec(sql))
        falla(sql + ": " + q.lastError().text());
    q.finish();
}

// The statements of a save of a new CRT, as the CRT writes them.
void salvo_a_mano(DBConn &db, const crt_t &c)
{
    QSqlQuery q(db.db());
    q.setForwardOnly(true);
    db.db().transaction();
    if (db.isPostgres())
        ejecuto(q, "select 1");
    if (!q.exec("SELECT MAX(CODIGO) AS MaxCodigo From TR600004") || !q.next())
        falla(q.lastError().text());
    const QString cod = QString::number(q.value(0).toInt() + 1);
    q.finish();
    ejecuto(q, "SAVEPOINT sp_vlx_1");
    ejecuto(q, "INSERT INTO TR600004 (CODIGO) Values (\r\n" + cod + ")");
    ejecuto(q, "RELEASE SAVEPOINT sp_vlx_1");
    TVlxQuery lit(&db);
    ejecuto(q, "update TR600004 set " + sql_asignaciones(c.registro_cabezal(), lit, &tabla_crt()) +
                   "\r\nwhere codigo=" + cod + "\r\n");
    if (!q.exec("select linea, sum(bultos) as bultos from TR600009\r\nwhere cod_crt=" + cod + "\r\ngroup by linea\r\n"))
        falla(q.lastError().text());
    while (q.next())
        benchmark::DoNotOptimize(q.value(1).toDouble());
    q.finish();
    ejecuto(q, "delete from TR600003 where numero=" + cod + "\r\n");
    for (int p = 0; p < c.Count(); ++p) {
        const crt_lin_t &l = *c.get_item(p);
        const QString lin = QString::number(l.linea);
        ejecuto(q, "insert into TR600003 (numero,linea) values (" + cod + "," + lin + ")\r\n");
        ejecuto(q, "update TR600003 set " + sql_asignaciones(l.registro(true), lit, &tabla_crt_lineas()) +
                       "\r\nwhere numero = " + cod + "\r\nand linea=" + lin + "\r\n");
        ejecuto(q, "delete from TR600127\r\nwhere cod_crt = " + cod + " and linea = " + lin + "\r\n");
        const QStringList piezas = l.piezas_descripcion();
        for (int i = 0; i < piezas.size(); ++i)
            ejecuto(q, "insert into TR600127\r\nvalues (" + cod + ", " + lin + ", " + QString::number(i) + ", " +
                           lit.StrQuoted(piezas[i]) + ")\r\n");
        ejecuto(q, "delete\r\nfrom TR600126\r\nwhere linea=" + lin + "\r\nand codcrt=" + cod + "\r\n");
    }
    db.db().commit();
}

// The statements of a load, every column read by name.
void cargo_a_mano(DBConn &db, int cod)
{
    QSqlQuery q(db.db());
    q.setForwardOnly(true);
    auto leo = [&](const QString &sql) {
        if (!q.exec(sql))
            falla(sql + ": " + q.lastError().text());
        const QSqlRecord r = q.record();
        while (q.next())
            for (int i = 0; i < r.count(); ++i)
                benchmark::DoNotOptimize(q.value(r.indexOf(r.fieldName(i))));
        q.finish();
    };
    const QString c = QString::number(cod);
    leo("select * from TR600004\r\nwhere codigo=" + c + "\r\n");
    leo("select * from TR600003 where numero=" + c + "\r\norder by linea\r\n");
    leo("select linea, texto from TR600127\r\nwhere cod_crt = " + c + "\r\norder by linea, orden\r\n");
    leo("select * from TR600126\r\nwhere codcrt = " + c + "\r\norder by linea, orden\r\n");
}

void BM_Salvo_Crt(benchmark::State &st, bool pg)
{
    if (salto(st, pg))
        return;
    Base &b = base(pg);
    Base::lleno(*b.crt);
    for (auto _ : st) {
        b.crt->Codigo = 0;
        if (!b.crt->salvo())
            falla("no se pudo guardar");
    }
}

void BM_Salvo_Directo(benchmark::State &st, bool pg)
{
    if (salto(st, pg))
        return;
    Base &b = base(pg);
    Base::lleno(*b.crt);
    for (auto _ : st)
        salvo_a_mano(b.db, *b.crt);
}

void BM_Cargo_Crt(benchmark::State &st, bool pg)
{
    if (salto(st, pg))
        return;
    Base &b = base(pg);
    Base::lleno(*b.crt);
    b.crt->Codigo = 0;
    b.crt->salvo();
    const int cod = b.crt->Codigo;
    for (auto _ : st)
        benchmark::DoNotOptimize(b.crt->cargo(cod));
}

void BM_Cargo_Directo(benchmark::State &st, bool pg)
{
    if (salto(st, pg))
        return;
    Base &b = base(pg);
    const int cod = b.crt->Codigo > 0 ? b.crt->Codigo : 1;
    for (auto _ : st)
        cargo_a_mano(b.db, cod);
}

BENCHMARK_CAPTURE(BM_Salvo_Crt, SQLite, false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Salvo_Directo, SQLite, false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Cargo_Crt, SQLite, false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Cargo_Directo, SQLite, false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Salvo_Crt, PostgreSQL, true)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Salvo_Directo, PostgreSQL, true)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Cargo_Crt, PostgreSQL, true)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Cargo_Directo, PostgreSQL, true)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    Razones r;
    benchmark::RunSpecifiedBenchmarks(&r);
    for (const char *motor : {"SQLite", "PostgreSQL"})
        for (const char *op : {"Salvo", "Cargo"}) {
            const double v = r.tiempos[std::string("BM_") + op + "_Crt/" + motor];
            const double s = r.tiempos[std::string("BM_") + op + "_Directo/" + motor];
            if (v > 0 && s > 0)
                std::printf("%-10s %-5s crt / bare statements = %.2f\n", motor, op, v / s);
        }
    std::fflush(stdout);
    bases.clear();  // the connections go before the application object
    benchmark::Shutdown();
    return 0;
}
