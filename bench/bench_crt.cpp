// Saving a new CRT of 50 lines with long descriptions, and loading it, through
// the CRT against what a careful hand writes for the same rows (QSqlQuery:
// full INSERTs in one transaction, selects read by position), on SQLite and,
// when DOVEZIRUV_PG_PORT names a PostgreSQL server, on PostgreSQL.
// Run by hand: build/bench/bench_crt. Prints the ratio of the medians of each
// pair at the end.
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

// A new CRT as a careful hand writes it, in one transaction: the next key,
// the header as one full INSERT, each line as one full INSERT and each piece
// of its description as one INSERT. Nothing to delete and no balance to read:
// a new CRT has no rows yet and no manifest takes from it.
void salvo_a_mano(DBConn &db, const crt_t &c)
{
    QSqlQuery q(db.db());
    q.setForwardOnly(true);
    if (!db.db().transaction())
        falla("BEGIN: " + db.db().lastError().text());
    if (!q.exec("select max(codigo) from TR600004") || !q.next())
        falla(q.lastError().text());
    const int codigo = q.value(0).toInt() + 1;
    const QString cod = QString::number(codigo);
    q.finish();
    TVlxQuery lit(&db);  // the literals only, as the CRT writes them
    RegistroMaestro cabezal;
    cabezal.entero("codigo", codigo).agrego(c.registro_cabezal());
    ejecuto(q, "insert into TR600004 (" + sql_columnas(cabezal) + ") values (" +
                   sql_valores(cabezal, lit, &tabla_crt()) + ")");
    for (int p = 0; p < c.Count(); ++p) {
        crt_lin_t &l = *c.get_item(p);
        const QString lin = QString::number(l.linea);
        l.con_saldo = true;  // a new CRT: no manifest takes from it
        RegistroMaestro r;
        r.entero("numero", codigo).entero("linea", l.linea).agrego(campos_crt_lineas().valores(l));
        ejecuto(q, "insert into TR600003 (" + sql_columnas(r) + ") values (" +
                       sql_valores(r, lit, &tabla_crt_lineas()) + ")");
        const QStringList piezas = l.piezas_descripcion();
        for (int i = 0; i < piezas.size(); ++i)
            ejecuto(q, "insert into TR600127 (cod_crt, linea, orden, texto) values (" + cod + ", " + lin + ", " +
                           QString::number(i) + ", " + lit.StrQuoted(piezas[i]) + ")");
    }
    if (!db.db().commit())
        falla("COMMIT: " + db.db().lastError().text());
}

// A load as a careful hand writes it: the header, the lines, the pieces of
// the descriptions and the image records, every value read by position.
void cargo_a_mano(DBConn &db, int cod)
{
    QSqlQuery q(db.db());
    q.setForwardOnly(true);
    auto leo = [&](const QString &sql) {
        if (!q.exec(sql))
            falla(sql + ": " + q.lastError().text());
        const int columnas = q.record().count();
        while (q.next())
            for (int i = 0; i < columnas; ++i)
                benchmark::DoNotOptimize(q.value(i));
        q.finish();
    };
    const QString c = QString::number(cod);
    leo("select * from TR600004 where codigo=" + c);
    leo("select * from TR600003 where numero=" + c + " order by linea");
    leo("select linea, texto from TR600127 where cod_crt=" + c + " order by linea, orden");
    leo("select * from TR600126 where codcrt=" + c + " order by linea, orden");
}

// Each new CRT its own number: a company stores a number once.
QString otro_numero()
{
    static int n = 0;
    return "UY" + QString::number(++n).rightJustified(8, '0');
}

void BM_Salvo_Crt(benchmark::State &st, bool pg)
{
    if (salto(st, pg))
        return;
    Base &b = base(pg);
    Base::lleno(*b.crt);
    for (auto _ : st) {
        b.crt->Codigo = 0;
        b.crt->Numero = otro_numero();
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
    for (auto _ : st) {
        b.crt->Numero = otro_numero();
        salvo_a_mano(b.db, *b.crt);
    }
}

void BM_Cargo_Crt(benchmark::State &st, bool pg)
{
    if (salto(st, pg))
        return;
    Base &b = base(pg);
    Base::lleno(*b.crt);
    b.crt->Codigo = 0;
    b.crt->Numero = otro_numero();
    if (!b.crt->salvo())
        falla("no se pudo guardar");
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
        for (const std::string op : {"Salvo", "Cargo"})
            r.imprimo_razon(op, motor, "crt of 50 lines", "BM_" + op + "_Crt", "BM_" + op + "_Directo");
    std::fflush(stdout);
    bases.clear();  // the connections go before the application object
    benchmark::Shutdown();
    return 0;
}
