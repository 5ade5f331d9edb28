// A start on an existing, current database: connect both databases, create
// every global object, read the stored version (the last one, nothing pending), against
// a bare Qt program opening the same two databases (two QODBC connections with
// the same connection texts). On SQLite, and on PostgreSQL when
// DOVEZIRUV_PG_PORT is set. The databases are created, seeded and brought to
// the last version by a first start before any timing. Run by hand:
// build/bench/bench_arranque_existente. Prints, per engine, both medians over
// interleaved rounds (the order swapped each round), their ratio, and the
// statements of one start by their first word (BANCO_SENTENCIAS=1 lists
// them).
#include <QElapsedTimer>
#include <QRegularExpression>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "app/modulo/tt.h"
#include "banco_comun.h"
#include "core/actualizaciones.h"
#include "core/carga_sql.h"
#include "core/consultas_generales.h"

namespace {

const int kRondas = qEnvironmentVariableIntValue("BANCO_RONDAS") > 0 ? qEnvironmentVariableIntValue("BANCO_RONDAS")
                                                                     : 15;

// The connection of `b` as a start opens it: a new DBConn on the same file
// or database.
std::unique_ptr<DBConn> abro(const BaseBanco &b, const QString &nombre)
{
    TDBParameters p;
    if (b.base_pg.isEmpty())
        p.Path = b.dir.path() + "/" + nombre + ".db";
    else
        p.Alias = cadena_pg(b.base_pg);
    auto db = std::make_unique<DBConn>();
    if (!db->Connect(p))
        falla("no se pudo abrir " + nombre + ": " + db->lastError());
    return db;
}

// One start of the program on both databases; false when it did not reach the last version.
bool arranco(const BaseBanco &mic, const BaseBanco &dna)
{
    auto cm = abro(mic, "arranque_mic");
    auto cd = abro(dna, "arranque_dna");
    dbMic = cm.get();
    dbDNA = cd.get();
    auto modulo = std::make_unique<Tt>();
    t = modulo.get();
    modulo->inicializo_objetos(cm.get(), cd.get());
    const bool bien =
        !modulo->terminar && modulo->error_inicio.isEmpty() && modulo->ult_act == Actualizador::kUltimoPaso;
    t = nullptr;
    dbMic = dbDNA = nullptr;
    cons_mic = cons_dna = cons_mic2 = cons_mic3 = cons_mic4 = nullptr;
    modulo.reset();
    return bien;
}

void corro(const char *motor, bool postgres)
{
    BaseBanco mic(postgres, "arranque_mic"), dna(postgres, "arranque_dna");
    cargo_carpeta_sql(&mic.db, datos_proyecto() + "/mic");
    cargo_carpeta_sql(&dna.db, datos_proyecto() + "/dna");
    if (!arranco(mic, dna))
        falla(QString(motor) + ": el primer arranque no llego a la ultima version");

    std::map<QString, int> cuenta;
    const bool listo = qEnvironmentVariableIsSet("BANCO_SENTENCIAS");
    QElapsedTimer desde;
    desde.start();
    observo_sql([&](const DBConn *, const QString &sql) {
        ++cuenta[sql.trimmed().section(QRegularExpression("\\s"), 0, 0).toLower()];
        if (listo)
            std::printf("%-10s %8.3f ms | %s\n", motor, desde.nsecsElapsed() / 1e6, qPrintable(sql.simplified()));
    });
    if (!arranco(mic, dna))
        falla(QString(motor) + ": el arranque no llego a la ultima version");
    observo_sql({});

    std::vector<double> programa, desnudo;
    for (int i = 0; i < kRondas; ++i) {
        for (int lado = 0; lado < 2; ++lado) {
            const bool es_programa = (i % 2 == 0) == (lado == 0);
            QElapsedTimer r;
            r.start();
            if (es_programa) {
                if (!arranco(mic, dna))
                    falla(QString(motor) + ": el arranque no llego a la ultima version");
            } else {
                auto cm = abro(mic, "arranque_mic");
                auto cd = abro(dna, "arranque_dna");
            }
            (es_programa ? programa : desnudo).push_back(r.nsecsElapsed() / 1e6);
        }
    }
    const double p = mediana_de(programa), d = mediana_de(desnudo);
    std::printf(
        "%-10s start on an existing database %.1f ms, both databases opened bare %.1f ms; ratio of medians "
        "%.2f\n",
        motor, p, d, p / d);
    int total = 0;
    for (const auto &[palabra, n] : cuenta)
        total += n;
    std::printf("%-10s statements of one start: %d\n", motor, total);
    for (const auto &[palabra, n] : cuenta)
        std::printf("%-10s   %-10s %5d\n", motor, qPrintable(palabra), n);
}

}  // namespace

int main(int argc, char **argv)
{
    ArranqueVentanas arranque(argc, argv);
    en_cada_motor(corro);
    return 0;
}
