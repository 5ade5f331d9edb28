// The first start of a new operational database: connect, create every global
// object, run the upgrade chain from 15 to its last step. On SQLite, and on PostgreSQL
// when DOVEZIRUV_PG_PORT names the test cluster's port.
// Run by hand: build/bench/bench_primer_arranque. After the benchmarks it
// prints, per engine, the mean time of each upgrade step, the statements of
// one start by their first word, and the time of each of twenty starts in
// this one process (a start that leaves connections or statements behind
// makes the next one slower). The timed part of each iteration is the start
// alone: creating, seeding and dropping its two databases are left out.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QRegularExpression>
#include <cstdio>
#include <map>
#include <memory>
#include <vector>

#include "app/modulo/tt.h"
#include "banco_comun.h"
#include "core/actualizaciones.h"
#include "core/carga_sql.h"
#include "core/dbconn.h"
#include "support/base_prueba.h"
#include "support/dialogos_grabados.h"
#include "support/odbc_entorno.h"

namespace {

struct TiemposPaso {
    qint64 total_ns = 0;
    int veces = 0;
};
// Engine -> step -> accumulated time.
std::map<std::string, std::map<int, TiemposPaso>> tiempos;
// Engine -> the time of each start, in order.
std::map<std::string, std::vector<double>> arranques;
// Engine -> statements of the last start by their first word.
std::map<std::string, std::map<QString, int>> sentencias;

void BM_PrimerArranque(benchmark::State &st, Motor motor)
{
    DialogosGrabados dialogos;
    auto &por_paso = tiempos[nombre_motor(motor)];
    double arranque_ms = 0, cadena_ms = 0;
    auto &cuenta = sentencias[nombre_motor(motor)];
    for (auto _ : st) {
        st.PauseTiming();
        // A new operational database with its seed row, and the reference one.
        auto base_mic = std::make_unique<BasePrueba>(motor);
        auto base_dna = std::make_unique<BasePrueba>(motor);
        cargo_carpeta_sql(base_mic->db(), QStringLiteral(DOVEZIRUV_SOURCE_DIR "/data/mic"));
        cargo_carpeta_sql(base_dna->db(), QStringLiteral(DOVEZIRUV_SOURCE_DIR "/data/dna"));
        instalo_medidor_pasos([&](int nro, qint64 ns) {
            por_paso[nro].total_ns += ns;
            ++por_paso[nro].veces;
            cadena_ms += ns / 1e6;
        });
        cuenta.clear();
        observo_sql([&](const DBConn *, const QString &sql) {
            ++cuenta[sql.trimmed().section(QRegularExpression("\\s"), 0, 0).toLower()];
        });
        st.ResumeTiming();

        QElapsedTimer reloj;
        reloj.start();
        auto mic = base_mic->otra_conexion();
        auto dna = base_dna->otra_conexion();
        dbMic = mic.get();
        dbDNA = dna.get();
        auto modulo = std::make_unique<Tt>();
        t = modulo.get();
        modulo->inicializo_objetos(mic.get(), dna.get());
        const double total_ms = reloj.nsecsElapsed() / 1e6;

        // Closing the start and dropping its two databases are not part of it.
        st.PauseTiming();
        const bool llego =
            !modulo->terminar && modulo->error_inicio.isEmpty() && modulo->ult_act == Actualizador::kUltimoPaso;
        const QString error = QString("el arranque no llego al paso %1 (quedo en %2): %3")
                                  .arg(Actualizador::kUltimoPaso)
                                  .arg(modulo->ult_act)
                                  .arg(modulo->error_inicio);
        arranque_ms += total_ms;
        arranques[nombre_motor(motor)].push_back(total_ms);
        observo_sql({});
        instalo_medidor_pasos({});
        t = nullptr;
        dbMic = dbDNA = nullptr;
        cons_mic = cons_dna = cons_mic2 = cons_mic3 = cons_mic4 = nullptr;
        modulo.reset();
        mic.reset();
        dna.reset();
        base_mic.reset();
        base_dna.reset();
        if (!llego) {
            st.SkipWithError(qPrintable(error));
            break;
        }
        st.ResumeTiming();
    }
    // Whole start, and the part of it that the chain took.
    st.counters["cadena_ms"] = benchmark::Counter(cadena_ms / st.iterations());
    st.counters["arranque_ms"] = benchmark::Counter(arranque_ms / st.iterations());
}

BENCHMARK_CAPTURE(BM_PrimerArranque, SQLite, Motor::SQLite)->Unit(benchmark::kMillisecond)->Iterations(20);

}  // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    preparo_odbc_pruebas();
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    // PostgreSQL when the test cluster's port is given.
    if (hay_postgres())
        benchmark::RegisterBenchmark("BM_PrimerArranque/PostgreSQL", BM_PrimerArranque, Motor::PostgreSQL)
            ->Unit(benchmark::kMillisecond)
            ->Iterations(20);
    Razones r;  // a failed start ends the program with 1
    benchmark::RunSpecifiedBenchmarks(&r);
    benchmark::Shutdown();

    for (const auto &[motor, pasos] : tiempos) {
        std::printf("\nUpgrade steps on %s (mean ms per step):\n", motor.c_str());
        double suma = 0;
        for (const auto &[nro, t] : pasos) {
            const double ms = t.veces ? t.total_ns / 1e6 / t.veces : 0;
            suma += ms;
            std::printf("  %2d %9.3f\n", nro, ms);
        }
        std::printf("  all %8.3f\n", suma);
    }
    for (const auto &[motor, cuenta] : sentencias) {
        int total = 0;
        for (const auto &[palabra, n] : cuenta)
            total += n;
        std::printf("\nStatements of one start on %s: %d\n", motor.c_str(), total);
        for (const auto &[palabra, n] : cuenta)
            std::printf("  %-10s %5d\n", qPrintable(palabra), n);
    }
    for (const auto &[motor, ms] : arranques) {
        std::printf("\nEach start on %s, in order (ms):\n ", motor.c_str());
        for (double x : ms)
            std::printf(" %.0f", x);
        std::printf("\n");
    }
    return salida_banco();
}
