// The template designer on the factory MIC/DTA template: moving one object
// (the model changed, the undo step pushed and the whole view repainted, or
// only the region the view updates) against
// rendering the whole page once at the designer's scale. A move has to fit in
// one frame (16 ms). Run by hand: build/bench/bench_disenador.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QFileInfo>
#include <QGraphicsView>

#include "banco_comun.h"
#include "core/carga_sql.h"
#include "printing/datos_impresion.h"
#include "printing/plantilla_impresion.h"
#include "printing/render.h"
#include "printing/ui/disenador_plantilla.h"

namespace {

struct Entorno {
    BaseBanco mic_b, dna_b;
    std::unique_ptr<PlantillaImpresion_t> t;
    std::unique_ptr<DatosImpresion_t> cara;
    std::unique_ptr<DisenadorPlantilla> d;

    explicit Entorno(bool postgres) : mic_b(postgres, "bench_disenador_mic"), dna_b(postgres, "bench_disenador_dna")
    {
        cargo_carpeta_sql(&dna_b.db, datos_proyecto() + "/dna");
        t = std::make_unique<PlantillaImpresion_t>(&dna_b.db, &mic_b.db);
        if (!t->CargoPorCodigoDNA(1, true))
            falla("sin plantilla de fabrica");
        cara = std::make_unique<DatosImpresion_t>(&dna_b.db);
        cara->CargoPorCodigo(1);
        d = std::make_unique<DisenadorPlantilla>(&mic_b.db);
        d->resize(1400, 1000);
        d->show();
        d->edito(t.get());
        QApplication::processEvents();
    }
};

PorMotor<Entorno> entornos;

void muevo_objeto(benchmark::State &st, std::string motor)
{
    Entorno &e = entornos(motor);
    e.d->selecciono({e.t->Campos.Count() / 2});
    double paso = 1;
    for (auto _ : st) {
        e.d->muevo_seleccion(paso, 0);
        e.d->vista()->viewport()->repaint();
        paso = -paso;
    }
}

// The same move with the view's own update: only the region that changed.
void muevo_objeto_region(benchmark::State &st, std::string motor)
{
    Entorno &e = entornos(motor);
    e.d->selecciono({e.t->Campos.Count() / 2});
    double paso = 1;
    for (auto _ : st) {
        e.d->muevo_seleccion(paso, 0);
        QApplication::processEvents();
        paso = -paso;
    }
}

void dibujo_pagina(benchmark::State &st, std::string motor)
{
    Entorno &e = entornos(motor);
    const double px_mm = e.d->vista()->transform().m11();
    FuentesRender f;
    f.agrego(e.cara.get());
    for (auto _ : st)
        benchmark::DoNotOptimize(PaginaRender(*e.t, f).imagen(px_mm));
}

}  // namespace

int main(int argc, char **argv)
{
    ArranqueVentanas arranque(argc, argv);
    inicio_benchmark_intercalado(argc, argv);
    for (const std::string &m : motores_banco()) {
        registro_ms("mover_objeto", muevo_objeto, m);
        registro_ms("mover_objeto_region", muevo_objeto_region, m);
        registro_ms("dibujar_pagina", dibujo_pagina, m);
    }
    Razones r;  // a failed run ends the program with 1
    benchmark::RunSpecifiedBenchmarks(&r);
    entornos.clear();
    return salida_banco();
}
