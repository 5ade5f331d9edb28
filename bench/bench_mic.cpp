// Saving again and loading a manifest of 100 CRT lines (20 CRTs of 5 lines,
// with images, seals, countries, containers and operators) against what a
// careful hand writes for the same rows through QSqlQuery: the save in one
// transaction (the header's UPDATE, each child table's rows deleted once and
// inserted one INSERT a row, the lines the manifest had read once, the CRT
// lines' balances in one UPDATE), the load as one select a table with every
// row read once, by position. On SQLite and, when DOVEZIRUV_PG_PORT is set,
// on PostgreSQL. Run by hand: build/bench/bench_mic (three repetitions in
// random order unless the command line says otherwise). Prints the ratio of the
// medians of each pair and both times at the end.
#include <benchmark/benchmark.h>

#include <QElapsedTimer>
#include <map>
#include <memory>

#include "banco_comun.h"
#include "documents/crt.h"
#include "documents/mic.h"
#include "documents/mic_tablas.h"

namespace {

constexpr int kCrts = 20, kLineas = 5;
const QString kVersion = QStringLiteral("#VERSION#");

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

    // The version the stored header holds (read untimed), and the one step
    // back a bare re-save is undone by.
    int version_guardada()
    {
        if (version_ < 0) {
            QSqlQuery q(db.db());
            if (!q.exec("select version from TR600007 where codigo=" + QString::number(cod)) || !q.next())
                falla("no se leyó la versión del manifiesto");
            version_ = q.value(0).toInt();
        }
        return version_;
    }
    void repongo_version() { db.exec("update TR600007 set version=version-1 where codigo=" + QString::number(cod)); }
    // After the class's save: the version moved on.
    void olvido_version() { version_ = -1; }
    int version_ = -1;

    // The statements of one save and of one load, written out.
    void armo_bare()
    {
        const QString c = QString::number(cod);
        QStringList asig;
        auto todas = [&](const QList<ColumnaMaestra> &l) {
            for (const ColumnaMaestra &x : l)
                if (x.nombre != "codigo" && x.nombre != "numerado" && x.nombre != "version")
                    asig << x.nombre + "=" + (x.tipo == TipoColumna::Texto ? "'1'" : "1");
        };
        todas(tablas_mic::cabezal().columnas);
        todas(tablas_mic::cabezal().columnas_tardias);
        QStringList &s = salvo_bare;
        // The version moved on while the row still holds the one read, as the
        // class's UPDATE does (kVersion: replaced by the stored one each run).
        s << "update TR600007 set " + asig.join(",") + ",version=version+1 where codigo=" + c +
                 " and version=" + kVersion;
        s << "delete from DUA00207 where cod=" + c;
        for (int i = 0; i < 2; ++i)
            s << QString(
                     "insert into DUA00207 (cod,pais,idfiscal,rol,operacion,numerado,orden) values (%1,858,"
                     "'2100000000%2','EXP','',0,%2)")
                     .arg(c)
                     .arg(i);
        s << "?select cod_crt,linea from TR600009 where codigo=" + c;
        s << "delete from TR600008 where codigo=" + c;
        for (int i = 0; i < kCrts; ++i)
            s << QString(
                     "insert into TR600008 (codigo,cod_crt,numero_dna,imagen,sec_imagen,imagen_num,sec_imagen_num,"
                     "operacion,orden) values (%1,%2,0,0,0,0,0,'A',%3)")
                     .arg(c)
                     .arg(i + 1)
                     .arg(i);
        s << "delete from TR600009 where codigo=" + c;
        for (int i = 0; i < kCrts; ++i)
            for (int l = 0; l < kLineas; ++l)
                s << QString(
                         "insert into TR600009 (codigo,orden,cod_crt,linea,valor,bultos,pesobruto,monto_flete,"
                         "monto_seguro,operacion,numerado,tipobulto) values (%1,%2,%3,%4,50.000000,5.000000,"
                         "25.000000,0.000000,0.000000,'A',0,'CJ')")
                         .arg(c)
                         .arg(l)
                         .arg(i + 1)
                         .arg(l + 1);
        s << "delete from TR600019 where codigo=" + c;
        s << "delete from TR600128 where mic=" + c;
        for (int i = 0; i < kCrts; ++i)
            s << QString("insert into TR600128 (mic,crt,orden,imagen,secuencial,operacion) values (%1,%2,0,%3,1,'A')")
                     .arg(c)
                     .arg(i + 1)
                     .arg(501 + i);
        // The balances of the lines of the CRTs the manifest had and has, in one
        // statement: a line keeps a balance while its packages exceed what the
        // manifests took.
        QStringList crts;
        for (int i = 1; i <= kCrts; ++i)
            crts << QString::number(i);
        s << "update TR600003 set saldo = case when bultos - coalesce((select sum(m.bultos) from TR600009 m "
             "where m.cod_crt = TR600003.numero and m.linea = TR600003.linea), 0) > 1e-9 then 1 else 0 end "
             "where numero in (" +
                 crts.join(",") + ")";
        s << "delete from TR600013 where codigo=" + c;
        for (int i = 1; i <= 2; ++i)
            s << QString("insert into TR600013 (codigo,precinto,orden) values (%1,'P%2',%2)").arg(c).arg(i);
        s << "delete from TR600016 where codigo=" + c;
        for (int i = 0; i < 2; ++i)
            s << QString(
                     "insert into TR600016 (codigo,ciudad_entrada,zezezi_entrada,lugar_entrada,ciudad_salida,"
                     "zezezi_salida,lugar_salida,operacion,numerado,pais,orden) values (%1,0,0,0,0,0,0,'',0,32,%2)")
                     .arg(c)
                     .arg(i);
        s << "delete from TR600015 where codigo=" + c;
        for (int i = 1; i <= 2; ++i)
            s << QString(
                     "insert into TR600015 (codigo,numero,calificador,peso,tamano,lleno,precinto1,precinto2,"
                     "precinto3,precinto4,precinto5,precinto6,precinto7,precinto8,precinto9,operacion,orden) "
                     "values (%1,'ABCU123456%2','',0.000000,'',0,'','','','','','','','','','',%2)")
                     .arg(c)
                     .arg(i);

        cargo_bare = {"?select * from TR600007 where codigo=" + c,
                      "?select a.*, c.numero as numero_crt from TR600008 a left join TR600004 c on c.codigo=a.cod_crt "
                      "where a.codigo = " +
                          c + " order by a.orden",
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
// manifests already take from, saved and committed, against the minimal
// statements a careful hand writes for it: the next key as the maximum, the
// header's INSERT, the lines' packages with what the manifests took from each
// (on PostgreSQL the lines locked first, the sums after), one INSERT per CRT
// and per line, each checked to store its row, the lines' balances in one
// UPDATE, the commit. Between iterations, untimed, the new manifest's rows are
// deleted. Neither side should grow with `otros`.
struct BaseOtros {
    BaseBanco banco;
    DBConn &db;
    bool pg;
    std::unique_ptr<crt_t> crt;
    std::unique_ptr<mic_t> m;

    BaseOtros(bool postgres, int otros)
        : banco(postgres, "bench_mic_otros" + QString::number(otros)), db(banco.db), pg(postgres)
    {
        crt = std::make_unique<crt_t>(&db);
        m = std::make_unique<mic_t>(&db);
        DBConn::Transaction tx(db);
        for (int c = 1; c <= 2; ++c) {
            db.exec(QString("insert into TR600004 (codigo, numero, empresa) values (%1, 'CRT-%1', 1)").arg(c));
            for (int l = 1; l <= 5; ++l)
                db.exec(QString("insert into TR600003 (numero, linea, bultos, valor, pesobruto, saldo) "
                                "values (%1, %2, 100000, 100, 50, 1)")
                            .arg(c)
                            .arg(l));
        }
        for (int o = 1; o <= otros; ++o) {
            db.exec(QString("insert into TR600007 (codigo, numero, empresa) values (%1, 'O%1', 1)").arg(o));
            for (int c = 1; c <= 2; ++c)
                for (int l = 1; l <= 5; ++l)
                    db.exec(QString("insert into TR600009 (codigo, orden, cod_crt, linea, bultos) "
                                    "values (%1, %2, %3, %4, 1)")
                                .arg(o)
                                .arg(l)
                                .arg(c)
                                .arg(l));
        }
        tx.commit();
    }
    int salvo_nuevo()
    {
        m->inicializo();
        m->numero = "NUEVO";
        m->empresa = 1;
        for (int c = 1; c <= 2; ++c) {
            Mic_CRT_t *e = m->crts.agrego_crt(c);
            for (int l = 1; l <= 5; ++l)
                e->lineas.agrego_linea(l)->bultos = 1;
        }
        m->salvo();
        return m->id();
    }
    int bare_nuevo()
    {
        QSqlDatabase &d = db.db();
        if (!d.transaction())
            falla("BEGIN: " + d.lastError().text());
        QSqlQuery q(d);
        q.setForwardOnly(true);
        auto corro = [&](const QString &sql) {
            if (!q.exec(sql))
                falla(sql + "\n" + q.lastError().text());
        };
        auto inserto = [&](const QString &sql) {
            corro(sql);
            if (q.numRowsAffected() != 1)
                falla("no guardó su fila: " + sql);
        };
        corro("select max(codigo) from TR600007");
        const int cod = q.next() ? q.value(0).toInt() + 1 : 1;
        q.finish();
        const QString c = QString::number(cod);
        inserto(inserto_completo(tablas_mic::cabezal(), {{"codigo", c}, {"numero", "'NUEVO'"}, {"empresa", "1"}}));
        std::map<std::pair<int, int>, double> queda;
        if (pg) {
            corro(
                "select numero, linea, bultos from TR600003 where numero in (1,2) and linea between 1 and 5 "
                "order by numero, linea for update");
            while (q.next())
                queda[{q.value(0).toInt(), q.value(1).toInt()}] = q.value(2).toDouble();
            corro(
                "select cod_crt, linea, sum(bultos) from TR600009 where cod_crt in (1,2) and linea between 1 and 5 "
                "group by cod_crt, linea");
            while (q.next())
                queda[{q.value(0).toInt(), q.value(1).toInt()}] -= q.value(2).toDouble();
        } else {
            corro(
                "select l.numero, l.linea, l.bultos - coalesce((select sum(a.bultos) from TR600009 a "
                "where a.cod_crt = l.numero and a.linea = l.linea), 0) from TR600003 l "
                "where l.numero in (1,2) and l.linea between 1 and 5");
            while (q.next())
                queda[{q.value(0).toInt(), q.value(1).toInt()}] = q.value(2).toDouble();
        }
        q.finish();
        if (queda.size() != 10 || std::any_of(queda.begin(), queda.end(), [](auto &e) { return e.second < 1; }))
            falla("las lineas no tienen saldo");
        for (int k = 1; k <= 2; ++k)
            inserto(inserto_completo(tablas_mic::crts(), {{"codigo", c},
                                                          {"cod_crt", QString::number(k)},
                                                          {"orden", QString::number(k - 1)},
                                                          {"operacion", "'A'"}}));
        for (int k = 1; k <= 2; ++k)
            for (int l = 1; l <= 5; ++l)
                inserto(inserto_completo(tablas_mic::lineas(), {{"codigo", c},
                                                                {"orden", QString::number(l - 1)},
                                                                {"cod_crt", QString::number(k)},
                                                                {"linea", QString::number(l)},
                                                                {"bultos", "1"},
                                                                {"operacion", "'A'"}}));
        corro(
            "update TR600003 set saldo = case when bultos - coalesce((select sum(a.bultos) from TR600009 a "
            "where a.cod_crt = TR600003.numero and a.linea = TR600003.linea), 0) > 1e-9 then 1 else 0 end "
            "where numero in (1,2) and linea between 1 and 5");
        q.finish();
        if (!d.commit())
            falla("COMMIT: " + d.lastError().text());
        return cod;
    }
    // The new manifest's rows, untimed.
    void borro(int cod)
    {
        const QString c = QString::number(cod);
        DBConn::Transaction tx(db);
        for (const char *t : {"TR600009", "TR600008", "TR600007"})
            db.exec(QString("delete from ") + t + " where codigo=" + c);
        tx.commit();
    }
};

std::map<std::string, std::unique_ptr<BaseOtros>> con_otros;

BaseOtros &base_otros(const std::string &motor, int otros)
{
    auto &b = con_otros[motor + std::to_string(otros)];
    if (!b) {
        b = std::make_unique<BaseOtros>(motor == "PostgreSQL", otros);
        if (qEnvironmentVariableIsSet("BANCO_SENTENCIAS")) {
            QElapsedTimer r;
            r.start();
            observo_sql([&](const DBConn *, const QString &sql) {
                std::printf("%-10s %4d %8.3f ms | %s\n", motor.c_str(), otros, r.nsecsElapsed() / 1e6,
                            qPrintable(sql.simplified()));
            });
            b->borro(b->salvo_nuevo());
            observo_sql({});
        }
    }
    return *b;
}

void nuevo_con_otros(benchmark::State &st, std::string motor, int otros)
{
    BaseOtros &b = base_otros(motor, otros);
    for (auto _ : st) {
        const int cod = b.salvo_nuevo();
        st.PauseTiming();
        b.borro(cod);
        st.ResumeTiming();
    }
}

void nuevo_bare(benchmark::State &st, std::string motor, int otros)
{
    BaseOtros &b = base_otros(motor, otros);
    for (auto _ : st) {
        const int cod = b.bare_nuevo();
        st.PauseTiming();
        b.borro(cod);
        st.ResumeTiming();
    }
}

// One bare re-save: the header's UPDATE names the version the row holds; the
// row is put back to it afterwards (untimed), so the class's next save finds
// the version it remembers.
void corro_salvo_bare(Base &b)
{
    QStringList s = b.salvo_bare;
    s[0].replace(kVersion, QString::number(b.version_guardada()));
    corro_sentencias(b.db, s, true);
}

void salvo_mic(benchmark::State &st, std::string motor)
{
    Base &b = base(motor);
    for (auto _ : st)
        b.m->salvo();
    b.olvido_version();
}

void salvo_bare(benchmark::State &st, std::string motor)
{
    Base &b = base(motor);
    for (auto _ : st) {
        corro_salvo_bare(b);
        st.PauseTiming();
        b.repongo_version();
        st.ResumeTiming();
    }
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
    const std::vector<std::string> motores = motores_banco();
    // With a --benchmark_ argument, Google Benchmark runs the pairs it
    // filters (each side alone); without one, the summary alone.
    const bool marco =
        std::any_of(argv + 1, argv + argc, [](const char *a) { return std::string(a).starts_with("--benchmark_"); });
    if (marco) {
        inicio_benchmark_intercalado(argc, argv);
        for (const std::string &m : motores) {
            registro_ms("Salvo_Mic", salvo_mic, m);
            registro_ms("Salvo_Bare", salvo_bare, m);
            registro_ms("Cargo_Mic", cargo_mic, m);
            registro_ms("Cargo_Bare", cargo_bare, m);
            for (int otros : {1, 240}) {
                const std::string n = "/" + m + "/" + std::to_string(otros);
                benchmark::RegisterBenchmark(("Nuevo_Mic" + n).c_str(), nuevo_con_otros, m, otros)
                    ->Unit(benchmark::kMillisecond);
                benchmark::RegisterBenchmark(("Nuevo_Bare" + n).c_str(), nuevo_bare, m, otros)
                    ->Unit(benchmark::kMillisecond);
            }
        }
        benchmark::RunSpecifiedBenchmarks();
    }
    // The summary: each pair alternated, round by round.
    for (const std::string &m : motores) {
        Base &b = base(m);
        // After the class's save the stored version is read again; after the
        // bare one its step is undone; both untimed.
        bool fue_bare = false;
        imprimo_par("Salvo", m, "manifest",
                    comparo(
                        [&] {
                            b.m->salvo();
                            fue_bare = false;
                        },
                        [&] {
                            corro_salvo_bare(b);
                            fue_bare = true;
                        },
                        [&] {
                            if (fue_bare)
                                b.repongo_version();
                            else
                                b.olvido_version();
                        }));
        imprimo_par("Cargo", m, "manifest",
                    comparo([&] { benchmark::DoNotOptimize(b.m->cargo(b.cod)); },
                            [&] { corro_sentencias(b.db, b.cargo_bare, false); }, {}, 5));
        b.m->cargo(b.cod);
        std::map<int, ParMedido> nuevos;
        for (int otros : {1, 240}) {
            BaseOtros &o = base_otros(m, otros);
            int cod = 0;
            nuevos[otros] =
                comparo([&] { cod = o.salvo_nuevo(); }, [&] { cod = o.bare_nuevo(); }, [&] { o.borro(cod); }, 3);
            imprimo_par("New", m + "/" + std::to_string(otros),
                        "new manifest of 10 lines (other manifests on its lines after the engine)", nuevos[otros]);
        }
        std::printf(
            "Grows %-10s new manifest, 240 / 1 other manifests on its lines: class %.2f (%.3f ms against "
            "%.3f ms), bare %.2f (%.3f ms against %.3f ms)\n",
            m.c_str(), nuevos[240].clase / nuevos[1].clase, nuevos[240].clase, nuevos[1].clase,
            nuevos[240].bare / nuevos[1].bare, nuevos[240].bare, nuevos[1].bare);
    }
    con_otros.clear();
    base.clear();
    return 0;
}
