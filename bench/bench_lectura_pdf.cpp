// Reading back a manifest exported to PDF with its face sheet and five
// continuation sheets (eleven CRTs): the texts of the six pages read and
// placed in the boxes of the field map, as an import does before it fills the
// manifest. The PDF is written once with the factory templates. SQLite and,
// when DOVEZIRUV_PG_PORT is set, PostgreSQL. Run by hand: build/bench/bench_lectura_pdf.
#include <benchmark/benchmark.h>

#include <string>

#include "banco_impresion.h"
#include "printing/campos_pdf.h"

namespace {

constexpr int kCrts = 11, kMic = BancoImpresion::kMic;  // the face sheet and five continuation sheets

struct Entorno : BancoImpresion {
    explicit Entorno(bool postgres) : BancoImpresion(postgres, "bench_lectura_pdf", kCrts) {}
};

PorMotor<Entorno> entornos;

void leo_manifiesto(benchmark::State &st, std::string motor)
{
    Entorno &e = entornos(motor);
    e.apunto_globales();
    const QString ruta = e.mic_b.dir.path() + "/M-1_MIC.pdf";
    e.exporto_pdf(ruta, 6);
    CamposPDF_t campos(&e.dna, &e.db);
    for (auto _ : st) {
        if (!campos.leo(ruta) || campos.documentos(1).value(0).paginas.size() != 6)
            falla("no se leyo el manifiesto: " + campos.error());
    }
}

}  // namespace

int main(int argc, char **argv)
{
    ArranqueVentanas arranque(argc, argv);
    inicio_benchmark_intercalado(argc, argv);
    for (const std::string &m : motores_banco())
        registro_ms("leer_manifiesto_pdf", leo_manifiesto, m);
    Razones r;  // a failed run ends the program with 1
    benchmark::RunSpecifiedBenchmarks(&r);
    entornos.clear();
    return salida_banco();
}
