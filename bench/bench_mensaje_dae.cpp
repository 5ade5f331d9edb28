// The DAE message of a manifest with 100 CRT lines (10 CRTs of 10 lines):
// built from the database by the program, signed, zipped and encoded as the
// gateway client posts it, against the same message built as a careful hand
// writes it (mensaje_dae_a_mano.h: the master data read once in a few
// selects, values by position, QXmlStreamWriter) and signed, zipped and
// encoded the same way. Before anything is timed, both builds must give the
// same bytes for the benchmark's manifest, or the run fails. The two sides
// run in alternation (201 rounds, the order swapped each round; BANCO_RONDAS
// sets them) and the ratio is that of their medians. Also timed alone, with
// Google Benchmark: each build, and the signing of the built message.
// Run by hand: build/bench/bench_mensaje_dae. On SQLite and, when DOVEZIRUV_PG_PORT is set,
// on PostgreSQL.
#include "core/fechas.h"
#include "messaging/soap_dna.h"

#include "banco_mensajeria.h"
#include "mensaje_dae_a_mano.h"

namespace {

constexpr int kCrts = 10, kLineas = 10;
// Rounds of the comparison (BANCO_RONDAS overrides them).
const int kRondas = qEnvironmentVariableIntValue("BANCO_RONDAS") > 0 ? qEnvironmentVariableIntValue("BANCO_RONDAS")
                                                                     : 201;

struct Entorno : BaseMensajeria {
    Entorno()
        : BaseMensajeria(motor_banco, kCrts, kLineas,
                         "insert into TR600005 (codigo, matricula, propietario, ano, arrastre) values "
                         "(1, 'ABC1234', 1, 2019, 25000)")
    {
        const QByteArray programa = mensaje(), mano = a_mano();
        if (programa != mano) {
            qsizetype i = 0;
            while (i < programa.size() && i < mano.size() && programa[i] == mano[i])
                ++i;
            falla("el mensaje armado a mano difiere del programa en el byte " + QString::number(i) +
                  ":\nprograma: " + QString::fromUtf8(programa.mid(qMax<qsizetype>(0, i - 80), 160)) +
                  "\na mano:   " + QString::fromUtf8(mano.mid(qMax<qsizetype>(0, i - 80), 160)));
        }
    }

    // The manifest in memory, as the window hands it to the send.
    void lleno()
    {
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

    // The program's build: the company loaded, the message built and joined.
    QByteArray mensaje()
    {
        lleno();
        empresa->cargo(1);
        QStringList l;
        armado.armo_mensaje_cargado(*mic, *empresa, l);
        return l.join("\n").toUtf8();
    }

    // The same message built by hand.
    QByteArray a_mano()
    {
        lleno();
        return a_mano::armo(*base.db(), *base_dna.db(), *mic, 1, armado.reloj(), ajustes::DAE_NAMESPACE.texto());
    }

    // A built message signed, zipped and encoded as the send posts it: the
    // signed text as the one line of the document.
    QString posteo(const QByteArray &mensaje)
    {
        return TSoapDNA::cuerpo_de("MANIF", {QString::fromUtf8(firmador.firmo_utf8(mensaje))});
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

void BM_AMano(benchmark::State &st)
{
    Entorno &e = entorno();
    for (auto _ : st)
        benchmark::DoNotOptimize(e.a_mano());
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
BENCHMARK(BM_AMano)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CargoCrt)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CargoCliente)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Parcial)->Unit(benchmark::kMillisecond);

// The same message already built, signed, zipped and encoded.
void BM_FirmoYCodifico(benchmark::State &st)
{
    Entorno &e = entorno();
    const QByteArray m = e.mensaje();
    e.posteo(m);
    for (auto _ : st)
        benchmark::DoNotOptimize(e.posteo(m));
}

BENCHMARK(BM_FirmoYCodifico)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FirmoYCodifico)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char **argv)
{
    corro_bancos_mensajeria(argc, argv, [](const char *motor, std::map<std::string, double> &ms) {
        // The comparison: both sides in alternation, the order swapped each
        // round, so that a change of load reaches both alike.
        Entorno &e = entorno();
        e.posteo(e.mensaje());  // the key is prepared once, before the rounds
        const auto [clase, mano] = mido_par(
            kRondas, [&] { benchmark::DoNotOptimize(e.posteo(e.mensaje())); },
            [&] { benchmark::DoNotOptimize(e.posteo(e.a_mano())); });
        std::printf(
            "%s: manifest of %d CRT lines, build + sign + zip + encode (%d rounds): program %.2f ms, by hand "
            "%.2f ms; ratio of medians %.2f\n",
            motor, kCrts * kLineas, kRondas, clase, mano, clase / mano);
        if (ms.count("BM_Armo") && ms.count("BM_AMano"))
            std::printf(
                "%s: the builds alone %.2f ms against %.2f ms; signing, zipping and encoding the built message "
                "%.2f ms\n",
                motor, ms["BM_Armo"], ms["BM_AMano"], ms["BM_FirmoYCodifico"]);
        actual.reset();
    });
    return 0;
}
