// Saving again and loading a manifest of 100 CRT lines (20 CRTs of 5 lines,
// with images, seals, countries, containers and operators) against what a
// careful hand writes for the same rows through QSqlQuery: the save in one
// transaction (the header's UPDATE, each child table's rows deleted once and
// inserted one INSERT a row, the lines the manifest had read once, the CRT
// lines' balances in one UPDATE), the load as one select a table with every
// row read once, by position. On SQLite and, when DOVEZIRUV_PG_PORT is set,
// on PostgreSQL. Run by hand: build/bench/bench_mic. Prints the ratio of the
// medians of each pair and both times at the end.
#include <benchmark/benchmark.h>

#include <map>
#include <memory>

#include "banco_comun.h"
#include "documents/crt.h"
#include "documents/mic.h"
#include "documents/mic_tablas.h"

namespace {

constexpr int kCrts = 20, kLineas = 5;

struct Base {
    BaseBanco banco;
    DBConn &db;
    std::unique_ptr<crt_t> crt;
    std::unique_ptr<mic_t> m;
    int cod = 0;
    QStringList salvo_bare, cargo_bare;  // "?" in front: a select whose rows are read

    explicit Base(bool postgres) : banco(postgres, "bench_mic"), db(banco.db)
    {
        crt = std::make_unique<crt_t>(&db);
        m = std::make_unique<mic_t>(&db);
        DBConn::Transaction tx(db);
        for (int c = 1; c <= kCrts; ++c) {
            db.exec(QString("insert into TR600004 (codigo, numero, empresa) values (%1, 'CRT-%1', 1)").arg(c));
            for (int l = 1; l <= kLineas; ++l)
                db.exec(QString("insert into TR600003 (numero, linea, bultos, valor, pesobruto, saldo) "
                                "values (%1, %2, 10, 100, 50, 1)")
                            .arg(c)
                            .arg(l));
        }
        tx.commit();
        lleno();
        m->salvo();
        cod = m->id();
        armo_bare();
    }
    void lleno()
    {
        m->inicializo();
        m->numero = "M-BENCH";
        m->empresa = 1;
        m->Observaciones = "Manifiesto de prueba";
        for (int c = 1; c <= kCrts; ++c) {
            Mic_CRT_t *e = m->crts.agrego_crt(c);
            e->imagenes.add_imagen(500 + c);
            for (int l = 1; l <= kLineas; ++l) {
                Mic_linea_t *x = e->lineas.agrego_linea(l);
                x->bultos = 5;
                x->valor = 50;
                x->pesobruto = 25;
                x->tipoBulto = "CJ";
            }
        }
        for (const char *p : {"P1", "P2"})
            m->Precintos.add()->precinto = p;
        for (int p : {32, 76})
            m->Paises_Paso.add()->pais = p;
        for (const char *c : {"ABCU1234567", "ABCU7654321"})
            m->Contenedores.add()->numero = c;
        for (const char *id : {"21000000001", "21000000002"}) {
            TOperadorEconomicoAutorizado *o = m->OEA->add();
            o->Pais = 858;
            o->IdFiscal = id;
            o->Rol = "EXP";
        }
    }

    // The statements of one save and of one load, written out.
    void armo_bare()
    {
        const QString c = QString::number(cod);
        QStringList asig;
        auto todas = [&](const QList<ColumnaMaestra> &l) {
            for (const ColumnaMaestra &x : l)
                if (x.nombre != "codigo" && x.nombre != "numerado")
                    asig << x.nombre + "=" + (x.tipo == TipoColumna::Texto ? "'1'" : "1");
        };
        todas(tablas_mic::cabezal().columnas);
        todas(tablas_mic::cabezal().columnas_tardias);
        QStringList &s = salvo_bare;
        s << "update TR600007 set " + asig.join(",") + " where codigo=" + c;
        s << "delete from DUA00207 where cod=" + c;
        for (int i = 0; i < 2; ++i)
            s << QString("insert into DUA00207 (cod,pais,idfiscal,rol,operacion,numerado,orden) values (%1,858,"
                         "'2100000000%2','EXP','',0,%2)").arg(c).arg(i);
        s << "?select cod_crt,linea from TR600009 where codigo=" + c;
        s << "delete from TR600008 where codigo=" + c;
        for (int i = 0; i < kCrts; ++i)
            s << QString("insert into TR600008 (codigo,cod_crt,numero_dna,imagen,sec_imagen,imagen_num,sec_imagen_num,"
                         "operacion,orden) values (%1,%2,0,0,0,0,0,'A',%3)").arg(c).arg(i + 1).arg(i);
        s << "delete from TR600009 where codigo=" + c;
        for (int i = 0; i < kCrts; ++i)
            for (int l = 0; l < kLineas; ++l)
                s << QString("insert into TR600009 (codigo,orden,cod_crt,linea,valor,bultos,pesobruto,monto_flete,"
                             "monto_seguro,operacion,numerado,tipobulto) values (%1,%2,%3,%4,50.000000,5.000000,"
                             "25.000000,0.000000,0.000000,'A',0,'CJ')").arg(c).arg(l).arg(i + 1).arg(l + 1);
        s << "delete from TR600019 where codigo=" + c;
        s << "delete from TR600128 where mic=" + c;
        for (int i = 0; i < kCrts; ++i)
            s << QString("insert into TR600128 (mic,crt,orden,imagen,secuencial,operacion) values (%1,%2,0,%3,1,'A')")
                     .arg(c).arg(i + 1).arg(501 + i);
        // The balances of the lines of the CRTs the manifest had and has, in one
        // statement: a line keeps a balance while its packages exceed what the
        // manifests took.
        QStringList crts;
        for (int i = 1; i <= kCrts; ++i)
            crts << QString::number(i);
        s << "update TR600003 set saldo = case when bultos - coalesce((select sum(m.bultos) from TR600009 m "
             "where m.cod_crt = TR600003.numero and m.linea = TR600003.linea), 0) > 1e-9 then 1 else 0 end "
             "where numero in (" + crts.join(",") + ")";
        s << "delete from TR600013 where codigo=" + c;
        for (int i = 1; i <= 2; ++i)
            s << QString("insert into TR600013 (codigo,precinto,orden) values (%1,'P%2',%2)").arg(c).arg(i);
        s << "delete from TR600016 where codigo=" + c;
        for (int i = 0; i < 2; ++i)
            s << QString("insert into TR600016 (codigo,ciudad_entrada,zezezi_entrada,lugar_entrada,ciudad_salida,"
                         "zezezi_salida,lugar_salida,operacion,numerado,pais,orden) values (%1,0,0,0,0,0,0,'',0,32,%2)")
                     .arg(c).arg(i);
        s << "delete from TR600015 where codigo=" + c;
        for (int i = 1; i <= 2; ++i)
            s << QString("insert into TR600015 (codigo,numero,calificador,peso,tamano,lleno,precinto1,precinto2,"
                         "precinto3,precinto4,precinto5,precinto6,precinto7,precinto8,precinto9,operacion,orden) "
                         "values (%1,'ABCU123456%2','',0.000000,'',0,'','','','','','','','','','',%2)").arg(c).arg(i);

        cargo_bare = {"?select * from TR600007 where codigo=" + c,
                      "?select a.*, c.numero as numero_crt from TR600008 a left join TR600004 c on c.codigo=a.cod_crt "
                      "where a.codigo = " + c + " order by a.orden",
                      "?select * from TR600009 where codigo=" + c + " order by orden",
                      "?select * from TR600019 where codigo=" + c + " order by contenedor",
                      "?SELECT * FROM TR600128 WHERE mic = " + c + " ORDER BY crt, orden",
                      "?select * from TR600013 where codigo=" + c + " order by orden",
                      "?select * from TR600016 where codigo=" + c + " order by orden",
                      "?select * from TR600015 where codigo=" + c + " order by orden",
                      "?select * from DUA00207 where cod=" + c + " order by orden"};
    }
};

PorMotor<Base> base;

// A new manifest of 10 lines (two CRTs of 5) on lines that `otros` stored
// manifests already take from, saved in a unit that is rolled back each
// time: the save's allocation check should not grow with `otros`.
struct BaseOtros {
    BaseBanco banco;
    DBConn &db;
    std::unique_ptr<crt_t> crt;
    std::unique_ptr<mic_t> m;

    BaseOtros(bool postgres, int otros)
        : banco(postgres, "bench_mic_otros" + QString::number(otros)), db(banco.db)
    {
        crt = std::make_unique<crt_t>(&db);
        m = std::make_unique<mic_t>(&db);
        DBConn::Transaction tx(db);
        for (int c = 1; c <= 2; ++c) {
            db.exec(QString("insert into TR600004 (codigo, numero, empresa) values (%1, 'CRT-%1', 1)").arg(c));
            for (int l = 1; l <= 5; ++l)
                db.exec(QString("insert into TR600003 (numero, linea, bultos, valor, pesobruto, saldo) "
                                "values (%1, %2, 100000, 100, 50, 1)").arg(c).arg(l));
        }
        for (int o = 1; o <= otros; ++o) {
            db.exec(QString("insert into TR600007 (codigo, numero, empresa) values (%1, 'O%1', 1)").arg(o));
            for (int c = 1; c <= 2; ++c)
                for (int l = 1; l <= 5; ++l)
                    db.exec(QString("insert into TR600009 (codigo, orden, cod_crt, linea, bultos) "
                                    "values (%1, %2, %3, %4, 1)").arg(o).arg(l).arg(c).arg(l));
        }
        tx.commit();
    }
    void salvo_nuevo()
    {
        m->inicializo();
        m->numero = "NUEVO";
        m->empresa = 1;
        for (int c = 1; c <= 2; ++c) {
            Mic_CRT_t *e = m->crts.agrego_crt(c);
            for (int l = 1; l <= 5; ++l)
                e->lineas.agrego_linea(l)->bultos = 1;
        }
        DBConn::Transaction tx(db);
        m->salvo();
        tx.rollback();
    }
};

std::map<std::string, std::unique_ptr<BaseOtros>> con_otros;

void nuevo_con_otros(benchmark::State &st, std::string motor, int otros)
{
    auto &b = con_otros[motor + std::to_string(otros)];
    if (!b)
        b = std::make_unique<BaseOtros>(motor == "PostgreSQL", otros);
    for (auto _ : st)
        b->salvo_nuevo();
}

void salvo_mic(benchmark::State &st, std::string motor)
{
    Base &b = base(motor);
    for (auto _ : st)
        b.m->salvo();
}

void salvo_bare(benchmark::State &st, std::string motor)
{
    Base &b = base(motor);
    for (auto _ : st)
        corro_sentencias(b.db, b.salvo_bare, true);
}

void cargo_mic(benchmark::State &st, std::string motor)
{
    Base &b = base(motor);
    for (auto _ : st)
        benchmark::DoNotOptimize(b.m->cargo(b.cod));
    b.m->cargo(b.cod);
}

void cargo_bare(benchmark::State &st, std::string motor)
{
    Base &b = base(motor);
    for (auto _ : st)
        corro_sentencias(b.db, b.cargo_bare, false);
}

}  // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    DialogosMudos mudos;
    instalo_dialogos(&mudos);
    benchmark::Initialize(&argc, argv);
    const std::vector<std::string> motores = motores_banco();
    for (const std::string &m : motores) {
        benchmark::RegisterBenchmark(("Salvo_Mic/" + m).c_str(), salvo_mic, m)->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark(("Salvo_Bare/" + m).c_str(), salvo_bare, m)->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark(("Cargo_Mic/" + m).c_str(), cargo_mic, m)->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark(("Cargo_Bare/" + m).c_str(), cargo_bare, m)->Unit(benchmark::kMillisecond);
        for (int otros : {1, 240})
            benchmark::RegisterBenchmark(("Nuevo_Con_Otros/" + m + "/" + std::to_string(otros)).c_str(),
                                         nuevo_con_otros, m, otros)
                ->Unit(benchmark::kMillisecond);
    }
    Razones r;
    benchmark::RunSpecifiedBenchmarks(&r);
    for (const std::string &m : motores)
        for (const std::string n : {"Salvo", "Cargo"})
            r.imprimo_razon(n, m, "manifest", n + "_Mic", n + "_Bare");
    for (const std::string &m : motores)
        if (r.tiempos.count("Nuevo_Con_Otros/" + m + "/1") && r.tiempos.count("Nuevo_Con_Otros/" + m + "/240"))
            std::printf("New   %-10s manifest of 10 lines, 240 / 1 other manifests on its lines = %.2f (%.3f ms "
                        "against %.3f ms)\n",
                        m.c_str(), r.tiempos["Nuevo_Con_Otros/" + m + "/240"] / r.tiempos["Nuevo_Con_Otros/" + m + "/1"],
                        r.tiempos["Nuevo_Con_Otros/" + m + "/240"], r.tiempos["Nuevo_Con_Otros/" + m + "/1"]);
    con_otros.clear();
    base.clear();
    return 0;
}
