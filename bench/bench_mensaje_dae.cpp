// The DAE message of a manifest with 100 CRT lines (10 CRTs of 10 lines):
// built from the database, signed, zipped and encoded as the gateway client
// posts it, against signing, zipping and encoding the same message already
// built (the build's own cost is the difference; BM_Armo times it alone).
// Run by hand: build/bench/bench_mensaje_dae. On SQLite and, when DOVEZIRUV_PG_PORT is set,
// on PostgreSQL: prints both medians and their ratio.
#include "core/fechas.h"
#include "messaging/soap_dna.h"

#include "banco_mensajeria.h"

namespace {

constexpr int kCrts = 10, kLineas = 10;

struct Entorno : BaseMensajeria {
    Entorno()
        : BaseMensajeria(motor_banco, kCrts, kLineas,
                         "insert into TR600005 (codigo, matricula, propietario, ano, arrastre) values "
                         "(1, 'ABC1234', 1, 2019, 25000)")
    {}

    void lleno()
    {
        empresa->cargo(1);
        mic_t &m = *mic;
        m.inicializo();
        m.numero = "M-0001";
        m.numero_dna = "26UY000123";
        m.numerado = true;
        m.tipo_reg = "A";
        m.camion = 1;
        m.chofer = 1;
        m.ciudad_partida = 100;
        m.fecha_cruce = dias_de_fecha(QDate(2026, 12, 11));
        for (int c = 1; c <= kCrts; ++c) {
            Mic_CRT_t *e = m.crts.agrego_crt(c);
            e->numero_crt = "UY" + QString::number(c);
            e->numero_dna = c;
            for (int i = 1; i <= kLineas; ++i) {
                Mic_linea_t *l = e->lineas.agrego_linea(i);
                l->bultos = 10;
                l->pesobruto = 250.125;
                l->valor = 1500.5;
            }
        }
    }

    QByteArray mensaje()
    {
        lleno();
        QStringList l;
        envio.armo_mensaje_cargado(*mic, *empresa, l);
        return l.join("\n").toUtf8();
    }
};

// The set-up of the engine being run, made on first use.
std::unique_ptr<Entorno> actual;

Entorno &entorno()
{
    if (!actual)
        actual = std::make_unique<Entorno>();
    return *actual;
}

void BM_ArmoFirmoYCodifico(benchmark::State &st)
{
    Entorno &e = entorno();
    e.firmador.firmo_utf8(e.mensaje());  // the key is prepared once, before the loop
    for (auto _ : st) {
        const QByteArray firmado = e.firmador.firmo_utf8(e.mensaje());
        // As the send posts it: the signed text as the one line of the document.
        benchmark::DoNotOptimize(TSoapDNA::cuerpo_de("MANIF", {QString::fromUtf8(firmado)}));
    }
}

void BM_Armo(benchmark::State &st)
{
    Entorno &e = entorno();
    for (auto _ : st)
        benchmark::DoNotOptimize(e.mensaje());
}

void BM_CargoCrt(benchmark::State &st)
{
    entorno();
    for (auto _ : st)
        benchmark::DoNotOptimize(crt->cargo(1));
}

void BM_CargoCliente(benchmark::State &st)
{
    entorno();
    for (auto _ : st)
        benchmark::DoNotOptimize(clientes->cargo_por_id(1, true));
}

void BM_Parcial(benchmark::State &st)
{
    entorno();
    for (auto _ : st)
        benchmark::DoNotOptimize(afectaciones_crt->crt_es_parcial(1));
}

BENCHMARK(BM_Armo)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CargoCrt)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CargoCliente)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Parcial)->Unit(benchmark::kMillisecond);

// The same message already built, signed, zipped and encoded.
void BM_FirmoYCodifico(benchmark::State &st)
{
    Entorno &e = entorno();
    const QByteArray m = e.mensaje();
    e.firmador.firmo_utf8(m);
    for (auto _ : st) {
        const QByteArray firmado = e.firmador.firmo_utf8(m);
        benchmark::DoNotOptimize(TSoapDNA::cuerpo_de("MANIF", {QString::fromUtf8(firmado)}));
    }
}

BENCHMARK(BM_ArmoFirmoYCodifico)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FirmoYCodifico)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char **argv)
{
    corro_bancos_mensajeria(argc, argv, [](const char *motor, std::map<std::string, double> &ms) {
        const double todo = ms["BM_ArmoFirmoYCodifico"], firma = ms["BM_FirmoYCodifico"];
        if (firma > 0)
            std::printf(
                "%s: manifest of %d CRT lines: build + sign + zip + encode %.2f ms, sign + zip + encode "
                "of the built message %.2f ms; ratio of medians %.2f\n",
                motor, kCrts * kLineas, todo, firma, todo / firma);
        actual.reset();
    });
    return 0;
}
