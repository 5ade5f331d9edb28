// Composing a manifest of five CRTs (the face sheet and two continuation
// sheets) and rendering it to one PDF with the factory templates, as the PDF
// export does without its questions; and the rendering alone. SQLite and,
// when DOVEZIRUV_PG_PORT is set, PostgreSQL. Run by hand: build/bench/bench_pdf.
#include <benchmark/benchmark.h>

#include <string>

#include "banco_impresion.h"

namespace {

constexpr int kCrts = 5, kMic = BancoImpresion::kMic;  // the face sheet and two continuation sheets

struct Entorno : BancoImpresion {
    explicit Entorno(bool postgres) : BancoImpresion(postgres, "bench_pdf", kCrts) {}
};

PorMotor<Entorno> entornos;

Entorno &entorno(const std::string &motor)
{
    Entorno &e = entornos(motor);
    e.apunto_globales();
    return e;
}

void compongo_y_exporto(benchmark::State &st, std::string motor)
{
    Entorno &e = entorno(motor);
    const QString ruta = e.mic_b.dir.path() + "/M-1_MIC.pdf";
    for (auto _ : st) {
        armo_campos_impresion(*e.m, true);
        e.exporto_pdf(ruta, 3);
    }
}

void solo_exporto(benchmark::State &st, std::string motor)
{
    Entorno &e = entorno(motor);
    const QString ruta = e.mic_b.dir.path() + "/M-1_MIC.pdf";
    for (auto _ : st)
        e.exporto_pdf(ruta, 3);
}

}  // namespace

int main(int argc, char **argv)
{
    ArranqueVentanas arranque(argc, argv);
    inicio_benchmark_intercalado(argc, argv);
    for (const std::string &m : motores_banco()) {
        registro_ms("componer_y_exportar_pdf", compongo_y_exporto, m);
        registro_ms("exportar_pdf", solo_exporto, m);
    }
    Razones r;  // a failed run ends the program with 1
    benchmark::RunSpecifiedBenchmarks(&r);
    entornos.clear();
    return salida_banco();
}
