#pragma once
// What the benchmarks share: a database of either engine made for the run and
// dropped after it, statements run bare through QSqlQuery, messages nobody
// answers, and the times collected to print each class / bare ratio.
// BANCO_SIN_MARCO: a benchmark that times by itself, without Google
// Benchmark (its header alone makes a program load the library at start).
#ifndef BANCO_SIN_MARCO
#include <benchmark/benchmark.h>
#endif

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QStringList>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/dbconn.h"
#include "core/descripcion_tabla.h"
#include "core/mensajes.h"

[[noreturn]] inline void falla(const QString &texto)
{
    std::fprintf(stderr, "%s\n", qPrintable(texto));
    std::exit(1);
}

// The comparisons of the run that could not be measured because a side
// failed: they print no ratio, and the program ends with 1 (salida_banco()).
inline int banco_fallos = 0;

inline void fallo_banco(const std::string &que)
{
    ++banco_fallos;
    std::printf("FAILED %s\n", que.c_str());
    std::fflush(stdout);
}

// What a benchmark's main returns: 1 when any side failed, else 0.
inline int salida_banco()
{
    std::fflush(stdout);
    return banco_fallos ? 1 : 0;
}

// The project's data/ folder: the first one above the program's folder, so a
// benchmark runs from any working folder.
#ifndef BANCO_SIN_MARCO
// Hands the command line to Google Benchmark with eleven repetitions (or the
// benchmark's own number) in random order unless it says otherwise, so a
// change of load reaches both sides of a comparison alike.
inline void inicio_benchmark_intercalado(int argc, char **argv, int repeticiones_por_omision = 11)
{
    std::vector<char *> args(argv, argv + argc);
    bool repeticiones = false, orden = false;
    for (int i = 1; i < argc; ++i) {
        repeticiones = repeticiones || std::string(argv[i]).starts_with("--benchmark_repetitions");
        orden = orden || std::string(argv[i]).starts_with("--benchmark_enable_random_interleaving");
    }
    std::string rep = "--benchmark_repetitions=" + std::to_string(repeticiones_por_omision),
                azar = "--benchmark_enable_random_interleaving=true";
    if (!repeticiones)
        args.push_back(rep.data());
    if (!orden)
        args.push_back(azar.data());
    int nargs = int(args.size());
    args.push_back(nullptr);
    benchmark::Initialize(&nargs, args.data());
}
#endif

inline QString datos_proyecto()
{
    for (QDir d(QCoreApplication::applicationDirPath());;) {
        if (d.exists("data/dna"))
            return d.filePath("data");
        if (!d.cdUp())
            falla("no se encontró la carpeta data/ del proyecto");
    }
}

// The connection text of database `base` of the PostgreSQL server on 127.0.0.1
// at port DOVEZIRUV_PG_PORT.
inline QString cadena_pg(const QString &base)
{
    return "DRIVER={PostgreSQL Unicode};SERVER=127.0.0.1;PORT=" + qEnvironmentVariable("DOVEZIRUV_PG_PORT") +
           ";DATABASE=" + base + ";Protocol=7.4-2;";
}

// The engines to run on: SQLite, and PostgreSQL when DOVEZIRUV_PG_PORT is set.
inline std::vector<std::string> motores_banco()
{
    std::vector<std::string> m{"SQLite"};
    if (!qEnvironmentVariableIsEmpty("DOVEZIRUV_PG_PORT"))
        m.push_back("PostgreSQL");
    return m;
}

// One database of the engine for the run: the file `nombre`.db in a temporary
// folder, or the PostgreSQL database `nombre`_<process id>, created anew and
// dropped with the object.
struct BaseBanco {
    QTemporaryDir dir;
    DBConn db;
    QString base_pg;

    BaseBanco(bool postgres, const QString &nombre)
    {
        TDBParameters p;
        if (postgres) {
            DBConn admin;
            TDBParameters a;
            a.Alias = cadena_pg("postgres");
            if (!admin.Connect(a))
                falla("no se pudo conectar a PostgreSQL: " + admin.lastError());
            base_pg = nombre + "_" + QString::number(QCoreApplication::applicationPid());
            admin.exec("DROP DATABASE IF EXISTS " + base_pg);
            admin.exec("CREATE DATABASE " + base_pg + " ENCODING 'UTF8' TEMPLATE template0");
            p.Alias = cadena_pg(base_pg);
        } else {
            p.Path = dir.path() + "/" + nombre + ".db";
        }
        if (!db.Connect(p))
            falla("no se pudo abrir la base: " + db.lastError());
    }
    ~BaseBanco()
    {
        db.DeConnect();
        if (base_pg.isEmpty())
            return;
        DBConn admin;
        TDBParameters a;
        a.Alias = cadena_pg("postgres");
        if (admin.Connect(a))
            admin.exec("DROP DATABASE IF EXISTS " + base_pg);
    }
};

// One set-up of type T per engine name ("SQLite", "PostgreSQL"), made on first
// use; clear() drops them before the application object goes.
template <class T>
class PorMotor {
public:
    T &operator()(const std::string &motor)
    {
        auto &e = hechos_[motor];
        if (!e)
            e = std::make_unique<T>(motor == "PostgreSQL");
        return *e;
    }
    void clear() { hechos_.clear(); }

private:
    std::map<std::string, std::unique_ptr<T>> hechos_;
};

// Runs statements bare, on one query object a connection, in one transaction when
// `transaccion`: a "?" in front reads every value of the select's rows, each
// row once and by position; a "!" in front (before any "?") runs it on `otra`.
inline void corro_sentencias(DBConn &db, const QStringList &sentencias, bool transaccion, DBConn *otra = nullptr)
{
    if (transaccion && !db.db().transaction())
        falla("BEGIN: " + db.db().lastError().text());
    // One query object a connection, as a careful hand keeps it.
    QSqlQuery propia(db.db());
    std::optional<QSqlQuery> ajena;
    if (otra)
        ajena.emplace(otra->db());
    for (QString s : sentencias) {
        const bool en_otra = s.startsWith('!');
        if (en_otra)
            s = s.mid(1);
        QSqlQuery &q = en_otra ? *ajena : propia;
        q.setForwardOnly(true);
        const bool lee = s.startsWith('?');
        if (!q.exec(lee ? s.mid(1) : s))
            falla(s + "\n" + q.lastError().text());
        if (lee) {
            // The column count once per statement; each row's values by position.
            const int columnas = q.record().count();
            while (q.next())
                for (int i = 0; i < columnas; ++i)
#ifndef BANCO_SIN_MARCO
                    benchmark::DoNotOptimize(q.value(i));
#else
                    (void)q.value(i);
#endif
        }
        q.finish();
    }
    if (transaccion && !db.db().commit())
        falla("COMMIT: " + db.db().lastError().text());
}

// An INSERT of every column of a table's description (those of the first
// version and the later ones), as the classes' INSERTs name them: the values
// given (literals as written), 0 or '' for the rest.
inline QString inserto_completo(const DescripcionTabla &d, const std::map<QString, QString> &valores)
{
    QStringList columnas, literales;
    for (const QList<ColumnaMaestra> *l : {&d.columnas, &d.columnas_tardias})
        for (const ColumnaMaestra &x : *l) {
            columnas << x.nombre;
            const auto v = valores.find(x.nombre);
            literales << (v != valores.end()             ? v->second
                          : x.tipo == TipoColumna::Texto ? QStringLiteral("''")
                                                         : QStringLiteral("0"));
        }
    for (const auto &[columna, valor] : valores)
        if (!columnas.contains(columna, Qt::CaseInsensitive))
            falla(d.tabla + " no tiene la columna " + columna);
    return "insert into " + d.tabla + " (" + columnas.join(",") + ") values (" + literales.join(",") + ")";
}

// A start-up or a save may report something: nobody reads it during a run.
class DialogosMudos : public TDialogos {
public:
    bool mensaje(TipoMensaje, const QString &, bool) override { return false; }
    void error_sistema(const QStringList &) override {}
    bool pido_texto(const QString &, const QString &, QString &) override { return false; }
    QString archivo_abrir(const QString &, const QString &, const QString &) override { return {}; }
    QString archivo_guardar(const QString &, const QString &, const QString &) override { return {}; }
    QString directorio(const QString &, const QString &) override { return {}; }
};

#ifndef BANCO_SIN_MARCO
// Prints the runs and keeps, by benchmark name (the registered name with its
// arguments, without "iterations:", "repeats:" or "real_time"), the time of one
// iteration of each repetition that did not fail: wall-clock time, or CPU time.
// A failed repetition is counted as a failure of the run (salida_banco()) and
// keeps its benchmark out of every ratio.
// `tiempos` holds the median of those repetitions, in milliseconds, so that a
// ratio of two entries is the ratio of the medians with or without
// --benchmark_repetitions. The aggregates the library adds (mean, median,
// stddev, cv) are printed but never stored: a coefficient of variation is no time.
class Razones : public benchmark::ConsoleReporter {
public:
    enum class Tiempo { Real, Cpu };
    explicit Razones(Tiempo tiempo = Tiempo::Real, OutputOptions opciones = OO_Defaults)
        : ConsoleReporter(opciones), tiempo_(tiempo)
    {}
    void ReportRuns(const std::vector<Run> &runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        for (const Run &r : runs) {
            if (r.run_type != Run::RT_Iteration)
                continue;
            std::string nombre = r.run_name.function_name;
            if (!r.run_name.args.empty())
                nombre += "/" + r.run_name.args;
            // A failed repetition spoils every comparison of its benchmark.
            if (r.error_occurred || r.iterations <= 0) {
                if (!fallidos_.count(nombre)) {
                    fallidos_[nombre] = r.error_occurred ? r.error_message : "no iterations";
                    fallo_banco(nombre + ": " + fallidos_[nombre]);
                }
                continue;
            }
            const double s = tiempo_ == Tiempo::Cpu ? r.cpu_accumulated_time : r.real_accumulated_time;
            std::vector<double> &v = muestras_[nombre];
            v.push_back(s * 1e3 / double(r.iterations));
            tiempos[nombre] = mediana(v);
        }
    }
    // Median of each benchmark's repetitions, ms per iteration.
    std::map<std::string, double> tiempos;

    static double mediana(std::vector<double> v)
    {
        std::sort(v.begin(), v.end());
        const size_t n = v.size();
        return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
    }
    // The repetitions behind an entry of `tiempos`.
    size_t repeticiones(const std::string &nombre) const
    {
        const auto i = muestras_.find(nombre);
        return i == muestras_.end() ? 0 : i->second.size();
    }

    // The lowest and highest ratio of the i-th repetition of `a` to the i-th
    // of `b` (each pair ran close together in the random order); 0 when none.
    std::pair<double, double> rango(const std::string &a, const std::string &b) const
    {
        const auto x = muestras_.find(a), y = muestras_.find(b);
        if (x == muestras_.end() || y == muestras_.end())
            return {0, 0};
        double lo = 0, hi = 0;
        const size_t n = std::min(x->second.size(), y->second.size());
        for (size_t i = 0; i < n; ++i) {
            const double r = y->second[i] > 0 ? x->second[i] / y->second[i] : 0;
            lo = i == 0 ? r : std::min(lo, r);
            hi = i == 0 ? r : std::max(hi, r);
        }
        return {lo, hi};
    }

    // Whether the runs `a` and `b` can be compared: neither failed in any
    // repetition (a failure was counted when it was reported). When one did,
    // says that there is no ratio.
    bool comparables(const std::string &titulo, const std::string &a, const std::string &b) const
    {
        for (const std::string &n : {a, b})
            if (const auto f = fallidos_.find(n); f != fallidos_.end()) {
                std::printf("%s: no ratio, %s failed: %s\n", titulo.c_str(), n.c_str(), f->second.c_str());
                return false;
            }
        return true;
    }

    // "<op> <motor> <que> / bare statements = <ratio> [lowest-highest, N
    // repetitions] (<ms> against <ms>)" for the runs `clase`/<motor> and
    // `bare`/<motor>, once both have a time and neither failed.
    void imprimo_razon(const std::string &op, const std::string &motor, const std::string &que,
                       const std::string &clase, const std::string &bare)
    {
        if (!comparables(op + " " + motor + " " + que, clase + "/" + motor, bare + "/" + motor))
            return;
        const auto v = tiempos.find(clase + "/" + motor), s = tiempos.find(bare + "/" + motor);
        if (v == tiempos.end() || s == tiempos.end() || s->second <= 0)
            return;
        const auto [lo, hi] = rango(clase + "/" + motor, bare + "/" + motor);
        std::printf("%-5s %-10s %s / bare statements = %.2f [%.2f-%.2f, %zu repetitions] (%.3f ms against %.3f ms)\n",
                    op.c_str(), motor.c_str(), que.c_str(), v->second / s->second, lo, hi,
                    repeticiones(clase + "/" + motor), v->second, s->second);
    }

private:
    Tiempo tiempo_;
    std::map<std::string, std::vector<double>> muestras_;
    std::map<std::string, std::string> fallidos_;  // the first failure of each benchmark
};
#endif

// Runs rows through multi-row INSERTs of 500 rows: `fila`(i) gives row i of n.
inline void inserto_por_lotes(DBConn &db, const QString &cabeza, int n, const std::function<QString(int)> &fila)
{
    QStringList lote;
    for (int i = 1; i <= n; ++i) {
        lote << "(" + fila(i) + ")";
        if (lote.size() == 500 || i == n) {
            db.exec(cabeza + " values " + lote.join(','));
            lote.clear();
        }
    }
}

// The median of times (the upper middle one of an even count).
inline double mediana_de(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

// The median time of `veces` runs of `f`, in milliseconds.
inline double mido_mediana(int veces, const std::function<void()> &f)
{
    std::vector<double> t;
    for (int i = 0; i < veces; ++i) {
        QElapsedTimer r;
        r.start();
        f();
        t.push_back(r.nsecsElapsed() / 1e6);
    }
    return mediana_de(t);
}

// The rounds of an alternated comparison: BANCO_RONDAS when set, never fewer
// than 11.
inline int rondas_banco(int por_omision = 11)
{
    bool ok = false;
    const int n = qEnvironmentVariableIntValue("BANCO_RONDAS", &ok);
    return std::max(11, ok ? n : por_omision);
}

// A class / bare comparison timed alternately: each round times `veces` runs
// of each side (their mean is the round's time), the side that goes first
// swapped every round so a change of load reaches both; `entre`, untimed, runs
// after each run of either side (to put the database back as it was). The
// medians of the rounds, and the lowest and highest ratio of one round. Each
// side checks its own result and calls falla() (or throws) when it is wrong:
// the run ends there with 1, and no ratio is printed.
struct ParMedido {
    double clase = 0, bare = 0;  // ms, medians of the rounds
    double razon_min = 0, razon_max = 0;
    double clase_min = 0, clase_max = 0, bare_min = 0, bare_max = 0;  // ms, of one round
    int rondas = 0;
    double razon() const { return bare > 0 ? clase / bare : 0; }
};

inline ParMedido comparo(const std::function<void()> &clase, const std::function<void()> &bare,
                         const std::function<void()> &entre = {}, int veces = 1, int rondas = rondas_banco())
{
    std::vector<double> tc, tb;
    ParMedido p;
    p.rondas = rondas;
    // A side that throws ends the run: no ratio is printed for it.
    auto mido = [&](const std::function<void()> &f) {
        qint64 ns = 0;
        for (int k = 0; k < veces; ++k) {
            QElapsedTimer r;
            r.start();
            try {
                f();
            } catch (const std::exception &e) {
                falla(QString("a side of the comparison failed: ") + e.what());
            }
            ns += r.nsecsElapsed();
            if (entre)
                entre();
        }
        return ns / 1e6 / veces;
    };
    for (int i = 0; i < rondas; ++i) {
        double c = 0, b = 0;
        if (i % 2 == 0) {
            c = mido(clase);
            b = mido(bare);
        } else {
            b = mido(bare);
            c = mido(clase);
        }
        tc.push_back(c);
        tb.push_back(b);
        const double r = b > 0 ? c / b : 0;
        p.razon_min = i == 0 ? r : std::min(p.razon_min, r);
        p.razon_max = i == 0 ? r : std::max(p.razon_max, r);
    }
    auto mediana = [](std::vector<double> v) {
        std::sort(v.begin(), v.end());
        const size_t n = v.size();
        return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
    };
    p.clase = mediana(tc);
    p.bare = mediana(tb);
    p.clase_min = *std::min_element(tc.begin(), tc.end());
    p.clase_max = *std::max_element(tc.begin(), tc.end());
    p.bare_min = *std::min_element(tb.begin(), tb.end());
    p.bare_max = *std::max_element(tb.begin(), tb.end());
    return p;
}

// The medians of `a` and `b` timed in `veces` alternated rounds, as comparo()
// times them (comparo() also gives the range, which every printed ratio shows).
inline std::pair<double, double> mido_par(int veces, const std::function<void()> &a, const std::function<void()> &b)
{
    const ParMedido p = comparo(a, b, {}, 1, veces);
    return {p.clase, p.bare};
}

// "<op> <motor> <que> / bare statements = <ratio of the medians> [lowest-highest
// ratio of one round, N rounds] (<ms> against <ms>)".
inline void imprimo_par(const std::string &op, const std::string &motor, const std::string &que, const ParMedido &p)
{
    std::printf("%-5s %-10s %s / bare statements = %.2f [%.2f-%.2f, %d rounds] (%.3f ms against %.3f ms)\n", op.c_str(),
                motor.c_str(), que.c_str(), p.razon(), p.razon_min, p.razon_max, p.rondas, p.clase, p.bare);
    std::fflush(stdout);
}

// The start of a benchmark that opens windows or draws pages: the offscreen
// platform, the application object and messages nobody answers.
struct ArranqueVentanas {
    ArranqueVentanas(int &argc, char **argv) : app(offscreen(argc), argv) { instalo_dialogos(&mudos); }
    QApplication app;
    DialogosMudos mudos;

private:
    static int &offscreen(int &argc)
    {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        return argc;
    }
};

#ifndef BANCO_SIN_MARCO
// Registers `funcion`(state, motor) as "<nombre>/<motor>", timed in milliseconds.
template <class F>
benchmark::internal::Benchmark *registro_ms(const std::string &nombre, F funcion, const std::string &motor)
{
    return benchmark::RegisterBenchmark((nombre + "/" + motor).c_str(), funcion, motor)->Unit(benchmark::kMillisecond);
}
#endif

// Runs `corro`(motor, postgres) on each engine of the run.
template <class F>
void en_cada_motor(F corro)
{
    for (const std::string &m : motores_banco())
        corro(m.c_str(), m == "PostgreSQL");
}
