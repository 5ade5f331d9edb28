// Composing and storing the print values of a manifest of 20 CRTs (face sheet
// and ten continuation sheets) against what a careful hand runs through
// QSqlQuery in one transaction for the same values (see armo_bare), every row
// read once by position. SQLite and, when DOVEZIRUV_PG_PORT is set,
// PostgreSQL. Run by hand: build/bench/bench_armado. Prints the ratio of the
// medians at the end.
#include <benchmark/benchmark.h>

#include "banco_impresion.h"

namespace {

constexpr int kCrts = 20, kLineas = BancoImpresion::kLineas, kMic = BancoImpresion::kMic;

struct Entorno : BancoImpresion {
    QStringList bare;  // "?" reads its rows; "!" runs on the reference database

    explicit Entorno(bool postgres) : BancoImpresion(postgres, "bench_armado", kCrts) { armo_bare(); }

    // What a careful hand reads and writes for the same values: each print
    // query once; the compositions of a sheet kind with their fall-backs in one
    // select (the continuation sheets share theirs) and the reference
    // database's box names and factory composition; each look-up once; the
    // descriptions of the manifest's CRT lines in one join; the stored rows.
    void armo_bare()
    {
        const QString k = QString::number(kMic);
        bare << "?" + Tdatos::consulta_impresion(1).replace("[CODIGO]", k);
        bare << "?" + Tdatos::consulta_impresion(3).replace("[CODIGO]", k);
        for (int t : {1, 3}) {
            const QString tt = QString::number(t);
            bare << "?select * from TR600017 where tipo=" + tt +
                        " and ((empresa=1 and pais=32) or (empresa=1 and pais=0) or (empresa=-1 and pais=0)) "
                        "order by empresa desc, pais desc, nro_campo, orden";
            bare << "!?select * from TR600017 where tipo=" + tt + " order by nro_campo,orden";
        }
        for (int t : {1, 3, 4})
            bare << "!?select * from impte008 where documento = " + QString::number(t);
        bare << "!?select Nombre from DUA00002 where codigo = 12"
             << "?select NOMBRE from TR600098 where codigo = 2"
             << "?select Nombre from TR600118 where codigo = 0"
             << "!?select moneda from D0000010 where codigo = 858"
             << "!?select NOMBRE from DUA00016 where codigo = 'BA'"
             << "?select precinto from TR600013 where codigo = " + k;
        bare << "?select l.numero, l.linea, l.descripcion from TR600009 m join TR600003 l on l.numero = m.cod_crt "
                "and l.linea = m.linea where m.codigo = " +
                    k + " order by m.cod_crt, m.orden";
        bare << "delete from TR600023 where codigo=" + k + " and (tipo = 1 or tipo = 3 or tipo = 4)";
        QSqlQuery q(db.db());
        q.exec("select tipo, orden, campo, texto, orden_texto from TR600023 where codigo = " + k);
        while (q.next())
            bare << QString(
                        "insert into TR600023 (codigo,tipo,orden,campo,texto,orden_texto) values "
                        "(%1,%2,%3,'%4','%5',%6)")
                        .arg(k, q.value(0).toString(), q.value(1).toString(), q.value(2).toString(),
                             q.value(3).toString().replace("'", "''"), q.value(4).toString());
    }
};

PorMotor<Entorno> entornos;

Entorno &entorno(const std::string &motor)
{
    Entorno &e = entornos(motor);
    e.apunto_globales();
    return e;
}

void armo(benchmark::State &st, std::string motor)
{
    Entorno &e = entorno(motor);
    for (auto _ : st)
        armo_campos_impresion(*e.m, true);
}

void bare(benchmark::State &st, std::string motor)
{
    Entorno &e = entorno(motor);
    for (auto _ : st)
        corro_sentencias(e.db, e.bare, true, &e.dna);
}

}  // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    DialogosMudos mudos;
    instalo_dialogos(&mudos);
    inicio_benchmark_intercalado(argc, argv);
    const std::vector<std::string> motores = motores_banco();
    for (const std::string &m : motores) {
        benchmark::RegisterBenchmark(("Armo_Mic/" + m).c_str(), armo, m)->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark(("Armo_Bare/" + m).c_str(), bare, m)->Unit(benchmark::kMillisecond);
    }
    Razones r;
    benchmark::RunSpecifiedBenchmarks(&r);
    for (const std::string &m : motores)
        r.imprimo_razon("Armo", m, "manifest of " + std::to_string(kCrts) + " CRTs", "Armo_Mic", "Armo_Bare");
    entornos.clear();
    return salida_banco();
}
