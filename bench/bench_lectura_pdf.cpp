// Reading back a manifest exported to PDF with its face sheet and five
// continuation sheets (eleven CRTs): the texts of the six pages read and
// placed in the boxes of the field map, as an import does before it fills the
// manifest. The PDF is written once with the factory templates. SQLite and,
// when DOVEZIRUV_PG_PORT is set, PostgreSQL. Run by hand: build/bench/bench_lectura_pdf.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <map>
#include <memory>
#include <string>

#include "banco_impresion.h"
#include "printing/campos_pdf.h"
#include "printing/datos_impresion.h"
#include "printing/impresion.h"
#include "printing/impresion_salida.h"
#include "printing/plantilla_impresion.h"
#include "printing/render.h"

namespace {

constexpr int kCrts = 11, kMic = BancoImpresion::kMic;  // the face sheet and five continuation sheets

struct Entorno : BancoImpresion {
    explicit Entorno(bool postgres) : BancoImpresion(postgres, "bench_lectura_pdf", kCrts) {}

    // The manifest's pages from its stored values, written as one PDF.
    void exporto(const QString &ruta)
    {
        PlantillaImpresion_t t(&dna, &db);
        DatosImpresion_t cara(&dna), cont(&dna);
        cara.CargoPorCodigo(1);
        cont.CargoPorCodigo(3);
        std::vector<std::unique_ptr<PaginaRender>> paginas;
        auto hoja = [&](int plantilla, DatosImpresion_t &j, int tipo, int orden) {
            if (!t.CargoPorCodigoDNA(plantilla, true))
                falla("sin plantilla de fabrica");
            Tdatos v(&db, &dna);
            v.cargo(tipo, kMic, orden);
            QHash<QString, QStringList> e;
            for (int i = 0; i < v.Count(); ++i)
                e.insert(v.get_item(i)->nombre, v.get_item(i)->datos);
            j.Relleno(e, false, true);
            FuentesRender f;
            f.agrego(&j);
            paginas.push_back(std::make_unique<PaginaRender>(t, f));
        };
        hoja(1, cara, 1, 0);
        const int n = continuaciones_guardadas(&db, kMic);
        for (int k = 1; k <= n; ++k)
            hoja(3, cont, 3, k);
        std::vector<const PaginaRender *> ps;
        for (const auto &p : paginas)
            ps.push_back(p.get());
        if (ps.size() != 6 || !escribo_pdf(ruta, ps, {}))
            falla("no se escribio el PDF");
    }
};

PorMotor<Entorno> entornos;

void leo_manifiesto(benchmark::State &st, std::string motor)
{
    Entorno &e = entornos(motor);
    e.apunto_globales();
    const QString ruta = e.mic_b.dir.path() + "/M-1_MIC.pdf";
    e.exporto(ruta);
    CamposPDF_t campos(&e.dna, &e.db);
    for (auto _ : st) {
        if (!campos.leo(ruta) || campos.documentos(1).value(0).paginas.size() != 6)
            falla("no se leyo el manifiesto: " + campos.error());
    }
}

}  // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    DialogosMudos mudos;
    instalo_dialogos(&mudos);
    benchmark::Initialize(&argc, argv);
    for (const std::string &m : motores_banco())
        benchmark::RegisterBenchmark(("leer_manifiesto_pdf/" + m).c_str(), leo_manifiesto, m)
            ->Unit(benchmark::kMillisecond);
    benchmark::RunSpecifiedBenchmarks();
    entornos.clear();
    return 0;
}
