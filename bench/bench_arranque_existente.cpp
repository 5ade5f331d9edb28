// A start on an existing, current database up to the main window's first
// paint: connect both databases (as the program does: at the same time on
// PostgreSQL), create every global object, read the stored version (the last
// one, nothing pending), build the main window with its menus and its shown
// tool bars from the menu rows of the reference database (TRMENU01 and
// TRMENU02), show it maximised and wait until it has painted; against what a
// careful hand writes with Qt alone for the same window
// (qt_desnudo/ventana_desnuda.h): the same two databases opened (two QODBC
// connections with the same connection texts), the menu rows read with one
// select, the same menu bar and shown tool bar built with their captions and
// pictures, the status bar, shown the same way and painted. On SQLite, and on
// PostgreSQL when DOVEZIRUV_PG_PORT is set. The databases are created, seeded
// and brought to the last version by a first start before any timing. Run by
// hand: build/bench/bench_arranque_existente (offscreen). Prints, per engine:
// - inside one process, both medians over strictly alternated rounds (the
//   side going first swapped each round; 15, or BANCO_RONDAS, at least 11),
//   their ratio and the range of the ratio of one round;
// - process against process: this program started to do the same start and
//   end (it links what the program links), against the bare Qt program
//   (bench/qt_desnudo/arranque_qt.cpp, Qt alone, building the same window)
//   started to open the two databases, build and paint its window and end,
//   each from its launch to its end, alternated the same way;
// - the statements of one start by their first word (BANCO_SENTENCIAS=1
//   lists them).
// A side that fails (no last version, no menus, no paint) ends the program
// with 1 before its ratio.
#include <QElapsedTimer>
#include <QEvent>
#include <QEventLoop>
#include <QMainWindow>
#include <QProcess>
#include <QRegularExpression>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "app/modulo/tt.h"
#include "app/programa/aplicacion.h"
#include "app/programa/principal.h"
#include "banco_comun.h"
#include "core/actualizaciones.h"
#include "core/carga_sql.h"
#include "core/consultas_generales.h"
#include "masterdata/clientes.h"
#include "qt_desnudo/ventana_desnuda.h"

namespace {

const int kRondas = rondas_banco(15);

// Shows the window maximised and waits for its first paint; false when none
// came within ten seconds. The wait ends with the paint itself: what the
// program leaves for after its first paint (TPrincipal::tras_primer_pintado)
// is not part of the start measured.
bool muestro_y_espero_pintado(QWidget *w)
{
    QEventLoop espera;
    struct Filtro : QObject {
        QEventLoop *espera = nullptr;
        bool pintado = false;
        bool eventFilter(QObject *, QEvent *e) override
        {
            if (e->type() == QEvent::Paint && !pintado) {
                pintado = true;
                espera->quit();
            }
            return false;
        }
    } filtro;
    filtro.espera = &espera;
    w->installEventFilter(&filtro);
    QTimer::singleShot(10000, &espera, &QEventLoop::quit);
    w->showMaximized();
    if (!filtro.pintado)
        espera.exec();
    w->removeEventFilter(&filtro);
    return filtro.pintado;
}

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

// The parameters a start opens the database of `base` with.
TDBParameters parametros(const QString &base)
{
    TDBParameters p;
    if (base.startsWith("pg:"))
        p.Alias = cadena_pg(base.mid(3));
    else
        p.Path = base;
    return p;
}

std::unique_ptr<DBConn> abro(const BaseBanco &b, const QString &nombre)
{
    auto db = std::make_unique<DBConn>();
    if (!db->Connect(parametros(donde(b, nombre))))
        falla("no se pudo abrir " + nombre + ": " + db->lastError());
    return db;
}

// One start of the program on both databases; false when it did not reach the last version.
bool arranco(const QString &base_mic, const QString &base_dna)
{
    // Both at once, as the program opens them.
    auto cm = std::make_unique<DBConn>();
    auto cd = std::make_unique<DBConn>();
    const auto [bien_mic, bien_dna] = conecto_a_la_vez(*cm, parametros(base_mic), *cd, parametros(base_dna));
    if (!bien_mic || !bien_dna)
        falla("no se pudieron abrir " + base_mic + " y " + base_dna + ": " + cm->lastError() + " " + cd->lastError());
    dbMic = cm.get();
    dbDNA = cd.get();
    auto modulo = std::make_unique<Tt>();
    t = modulo.get();
    modulo->inicializo_objetos(cm.get(), cd.get());
    bool bien = !modulo->terminar && modulo->error_inicio.isEmpty() && modulo->ult_act == Actualizador::kUltimoPaso;
    if (bien) {
        // The main window is made once the databases are open, as the program makes it.
        Principal = new TPrincipal;
        Principal->Actualizar();
        Principal->crear_menues(true);
        bien = muestro_y_espero_pintado(Principal);
    }
    delete Principal;
    Principal = nullptr;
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

    const ParMedido en_proceso = comparo(
        [&] {
            if (!arranco(donde(mic, "arranque_mic"), donde(dna, "arranque_dna")))
                falla(QString(motor) + ": el arranque no llego a la ultima version o no pinto su ventana");
        },
        [&] {
            auto cm = abro(mic, "arranque_mic");
            auto cd = abro(dna, "arranque_dna");
            QMainWindow w;
            if (construyo_ventana_desnuda(w, cd->db()) <= 0)
                falla("la ventana desnuda no leyo sus menues");
            if (!muestro_y_espero_pintado(&w))
                falla("la ventana desnuda no se pinto");
        },
        {}, 1, kRondas);
    imprimo_par("Start", motor, "start on an existing database to the main window's first paint, in process",
                en_proceso);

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
    const ParMedido procesos = comparo(
        [&] {
            lanzo(QCoreApplication::applicationFilePath(), {"--arranco", base_mic, base_dna});
        },
        [&] {
            lanzo(qt_desnudo, {cadena(base_mic), cadena(base_dna)});
        },
        {}, 1, kRondas);
    imprimo_par("Start", motor, "start on an existing database to the main window's first paint, process", procesos);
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
    // What the program's application object does when it is made.
    preparo_aplicacion();
    // As the program starts: the clients are read after the first paint.
    clientes_t::copia_al_primer_uso = true;
    // One start and nothing else, for the rounds process against process.
    if (argc == 4 && QByteArray(argv[1]) == "--arranco")
        return arranco(QString::fromLocal8Bit(argv[2]), QString::fromLocal8Bit(argv[3])) ? 0 : 1;
    en_cada_motor(corro);
    return salida_banco();
}
