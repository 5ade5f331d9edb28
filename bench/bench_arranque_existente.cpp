// A start on an existing, current database: connect both databases, create
// every global object, read the stored version (the last one, nothing pending), against
// a bare Qt program opening the same two databases (two QODBC connections with
// the same connection texts). On SQLite, and on PostgreSQL when
// DOVEZIRUV_PG_PORT is set. The databases are created, seeded and brought to
// the last version by a first start before any timing. Run by hand:
// build/bench/bench_arranque_existente. Prints, per engine:
// - inside one process, both medians over interleaved rounds (the order
//   swapped each round) and their ratio: the start's own work against the two
//   connections alone;
// - process against process: this program started to do the same start and
//   end (it links what the program links), against the bare Qt program
//   (bench/qt_desnudo, Qt alone) started to open the two databases and end,
//   each from its launch to its end, interleaved the same way;
// - the statements of one start by their first word (BANCO_SENTENCIAS=1
//   lists them).
#include <QElapsedTimer>
#include <QProcess>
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

// Where a start finds the database of `b`: its file, or "pg:" and the
// PostgreSQL database's name.
QString donde(const BaseBanco &b, const QString &nombre)
{
    return b.base_pg.isEmpty() ? b.dir.path() + "/" + nombre + ".db" : "pg:" + b.base_pg;
}

// Its connection text, as the program builds it (with the user a
// connection takes when none is given).
QString cadena(const QString &base)
{
    return base.startsWith("pg:") ? cadena_pg(base.mid(3)) + "UID=sysdba;" : cadena_sqlite(base);
}

// The connection as a start opens it: a new DBConn on the same file or database.
std::unique_ptr<DBConn> abro(const QString &base)
{
    TDBParameters p;
    if (base.startsWith("pg:"))
        p.Alias = cadena_pg(base.mid(3));
    else
        p.Path = base;
    auto db = std::make_unique<DBConn>();
    if (!db->Connect(p))
        falla("no se pudo abrir " + base + ": " + db->lastError());
    return db;
}

std::unique_ptr<DBConn> abro(const BaseBanco &b, const QString &nombre) { return abro(donde(b, nombre)); }

// One start of the program on both databases; false when it did not reach the last version.
bool arranco(const QString &base_mic, const QString &base_dna)
{
    auto cm = abro(base_mic);
    auto cd = abro(base_dna);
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
    if (!arranco(donde(mic, "arranque_mic"), donde(dna, "arranque_dna")))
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
    if (!arranco(donde(mic, "arranque_mic"), donde(dna, "arranque_dna")))
        falla(QString(motor) + ": el arranque no llego a la ultima version");
    observo_sql({});

    std::vector<double> programa, desnudo;
    for (int i = 0; i < kRondas; ++i) {
        for (int lado = 0; lado < 2; ++lado) {
            const bool es_programa = (i % 2 == 0) == (lado == 0);
            QElapsedTimer r;
            r.start();
            if (es_programa) {
                if (!arranco(donde(mic, "arranque_mic"), donde(dna, "arranque_dna")))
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

    // Process against process.
    const QString base_mic = donde(mic, "arranque_mic"), base_dna = donde(dna, "arranque_dna");
    const QString qt_desnudo = QCoreApplication::applicationDirPath() + "/arranque_qt";
    auto lanzo = [](const QString &programa, const QStringList &argumentos) {
        QProcess p;
        p.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        QElapsedTimer r;
        r.start();
        p.start(programa, argumentos);
        if (!p.waitForFinished(60000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0)
            falla(programa + " no termino bien (" + QString::number(p.exitCode()) + ")");
        return r.nsecsElapsed() / 1e6;
    };
    std::vector<double> proceso, proceso_qt;
    for (int i = 0; i < kRondas; ++i) {
        for (int lado = 0; lado < 2; ++lado) {
            if ((i % 2 == 0) == (lado == 0))
                proceso.push_back(lanzo(QCoreApplication::applicationFilePath(), {"--arranco", base_mic, base_dna}));
            else
                proceso_qt.push_back(lanzo(qt_desnudo, {cadena(base_mic), cadena(base_dna)}));
        }
    }
    const double pp = mediana_de(proceso), pq = mediana_de(proceso_qt);
    std::printf(
        "%-10s process: start on an existing database %.1f ms, bare Qt program opening both %.1f ms; ratio of "
        "medians %.2f\n",
        motor, pp, pq, pp / pq);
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
    // One start and nothing else, for the rounds process against process.
    if (argc == 4 && QByteArray(argv[1]) == "--arranco")
        return arranco(QString::fromLocal8Bit(argv[2]), QString::fromLocal8Bit(argv[3])) ? 0 : 1;
    en_cada_motor(corro);
    return 0;
}
