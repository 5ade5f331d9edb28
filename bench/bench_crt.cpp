// Saving a new CRT of 50 lines with long descriptions, and loading it, through
// the CRT against what a careful hand writes for the same rows with QSqlQuery
// and its own SQL text: the next key as the maximum, one INSERT of the header,
// one of each line and one of each 250-character piece of its description, in
// one transaction, each checked to store its row; the load as four selects read
// by position. On SQLite and, when DOVEZIRUV_PG_PORT names a PostgreSQL server,
// on PostgreSQL; three repetitions in random order unless the command line
// says otherwise. Run by hand: build/bench/bench_crt. Prints the ratio of the
// medians of each pair at the end.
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
    int cod = 0;  // the stored CRT both loads read

    explicit Base(bool pg) : banco(pg, "bench_crt"), db(banco.db)
    {
        db.exec(
            "create table TR600009 (codigo integer, cod_crt integer, linea integer, bultos double precision, "
            "pesobruto double precision, valor double precision, monto_flete double precision, "
            "monto_seguro double precision)");
        db.exec("create index TR600009X on TR600009 (cod_crt, linea)");
        crt = std::make_unique<crt_t>(&db);
        lleno(*crt);
        crt->Numero = "UY-CARGA";
        crt->salvo();
        cod = crt->Codigo;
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

// A text literal as a careful hand quotes it.
QString literal(const QString &t) { return "'" + QString(t).replace('\'', "''") + "'"; }

// One INSERT that must store its row.
void inserto(QSqlQuery &q, const QString &sql)
{
    if (!q.exec(sql))
        falla(sql + ": " + q.lastError().text());
    if (q.numRowsAffected() != 1)
        falla("no guardó su fila: " + sql);
    q.finish();
}

// A new CRT as a careful hand writes it, in one transaction: the next key,
// the header's INSERT, each line's INSERT and one INSERT per 250-character
// piece of its description. Nothing to delete and no balance to read: a new
// CRT has no rows yet and no manifest takes from it.
void salvo_a_mano(DBConn &db, const QString &numero)
{
    QSqlQuery q(db.db());
    q.setForwardOnly(true);
    if (!db.db().transaction())
        falla("BEGIN: " + db.db().lastError().text());
    if (!q.exec("select max(codigo) from TR600004") || !q.next())
        falla(q.lastError().text());
    const QString cod = QString::number(q.value(0).toInt() + 1);
    q.finish();
    // Every column the CRT's INSERTs write, header and lines.
    inserto(q, inserto_completo(tabla_crt(), {{"codigo", cod},
                                              {"numero", literal(numero)},
                                              {"empresa", "1"},
                                              {"remitente", "2"},
                                              {"destinatario", "3"},
                                              {"monto_flete", "1500.5"},
                                              {"lugar_emision", "'MONTEVIDEO'"},
                                              {"fechaemision", "'20230315'"}}));
    for (int i = 1; i <= kLineas; ++i) {
        const QString lin = QString::number(i);
        inserto(q, inserto_completo(tabla_crt_lineas(), {{"numero", cod},
                                                         {"linea", lin},
                                                         {"bultos", QString::number(10 + i)},
                                                         {"valor", QString::number(100.25 * i)},
                                                         {"pesobruto", QString::number(33.3 * i)},
                                                         {"tipobulto", "'CAJ'"},
                                                         {"moneda", "840"},
                                                         {"saldo", "1"}}));
        const QString texto = QString("MERCADERIA %1 DE 'PRUEBA'\r\n").arg(i) + QString(560, 'M') + "\tFIN";
        for (int p = 0; p * 250 < texto.size(); ++p)
            inserto(q, "insert into TR600127 (cod_crt, linea, orden, texto) values (" + cod + ", " + lin + ", " +
                           QString::number(p) + ", " + literal(texto.mid(p * 250, 250)) + ")");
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
    Base &b = base(pg);
    Base::lleno(*b.crt);
    for (auto _ : st) {
        b.crt->Codigo = 0;
        b.crt->Numero = otro_numero();
        b.crt->salvo();
    }
}

void BM_Salvo_Directo(benchmark::State &st, bool pg)
{
    Base &b = base(pg);
    Base::lleno(*b.crt);
    for (auto _ : st)
        salvo_a_mano(b.db, otro_numero());
}

void BM_Cargo_Crt(benchmark::State &st, bool pg)
{
    Base &b = base(pg);
    for (auto _ : st)
        benchmark::DoNotOptimize(b.crt->cargo(b.cod));
}

void BM_Cargo_Directo(benchmark::State &st, bool pg)
{
    Base &b = base(pg);
    for (auto _ : st)
        cargo_a_mano(b.db, b.cod);
}

}  // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const std::vector<std::string> motores = motores_banco();
    // With a --benchmark_ argument, Google Benchmark runs each side alone;
    // without one, the alternated summary alone.
    if (std::any_of(argv + 1, argv + argc, [](const char *a) { return std::string(a).starts_with("--benchmark_"); })) {
        inicio_benchmark_intercalado(argc, argv);
        for (const std::string &m : motores)
            for (auto [nombre, f] : std::initializer_list<std::pair<const char *, void (*)(benchmark::State &, bool)>>{
                     {"BM_Salvo_Crt", BM_Salvo_Crt},
                     {"BM_Salvo_Directo", BM_Salvo_Directo},
                     {"BM_Cargo_Crt", BM_Cargo_Crt},
                     {"BM_Cargo_Directo", BM_Cargo_Directo}})
                benchmark::RegisterBenchmark((std::string(nombre) + "/" + m).c_str(), f, m == "PostgreSQL")
                    ->Unit(benchmark::kMillisecond);
        benchmark::RunSpecifiedBenchmarks();
    }
    for (const std::string &motor : motores) {
        Base &b = base(motor == "PostgreSQL");
        Base::lleno(*b.crt);
        imprimo_par("Salvo", motor, "crt of 50 lines",
                    comparo(
                        [&] {
                            b.crt->Codigo = 0;
                            b.crt->Numero = otro_numero();
                            b.crt->salvo();
                        },
                        [&] { salvo_a_mano(b.db, otro_numero()); }, {}, 3));
        imprimo_par("Cargo", motor, "crt of 50 lines",
                    comparo([&] { benchmark::DoNotOptimize(b.crt->cargo(b.cod)); }, [&] { cargo_a_mano(b.db, b.cod); },
                            {}, 5));
    }
    bases.clear();  // the connections go before the application object
    benchmark::Shutdown();
    return 0;
}
