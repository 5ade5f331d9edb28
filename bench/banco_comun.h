#pragma once
// What the benchmarks share: a database of either engine made for the run and
// dropped after it, statements run bare through QSqlQuery, messages nobody
// answers, and the times collected to print each class / bare ratio.
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QStringList>
#include <QTemporaryDir>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/dbconn.h"
#include "core/mensajes.h"

[[noreturn]] inline void falla(const QString &texto)
{
    std::fprintf(stderr, "%s\n", qPrintable(texto));
    std::exit(1);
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

// Runs statements bare, each on a query of its own, in one transaction when
// `transaccion`: a "?" in front reads every value of the select's rows; a "!"
// in front (before any "?") runs it on `otra`.
inline void corro_sentencias(DBConn &db, const QStringList &sentencias, bool transaccion, DBConn *otra = nullptr)
{
    if (transaccion)
        db.db().transaction();
    for (QString s : sentencias) {
        const bool en_otra = s.startsWith('!');
        if (en_otra)
            s = s.mid(1);
        QSqlQuery q(en_otra ? otra->db() : db.db());
        q.setForwardOnly(true);
        const bool lee = s.startsWith('?');
        if (!q.exec(lee ? s.mid(1) : s))
            falla(s + "\n" + q.lastError().text());
        if (lee)
            while (q.next())
                for (int i = 0; i < q.record().count(); ++i)
                    benchmark::DoNotOptimize(q.value(i));
    }
    if (transaccion)
        db.db().commit();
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

// Prints the runs and keeps the time of each that did not fail, by name (a
// fixed iteration count left out of it): wall-clock time, or CPU time.
class Razones : public benchmark::ConsoleReporter {
public:
    enum class Tiempo { Real, Cpu };
    explicit Razones(Tiempo tiempo = Tiempo::Real, OutputOptions opciones = OO_Defaults)
        : ConsoleReporter(opciones), tiempo_(tiempo)
    {}
    void ReportRuns(const std::vector<Run> &runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        for (const Run &r : runs)
            if (!r.error_occurred) {
                const std::string nombre = r.benchmark_name();
                tiempos[nombre.substr(0, nombre.find("/iterations:"))] =
                    tiempo_ == Tiempo::Cpu ? r.GetAdjustedCPUTime() : r.GetAdjustedRealTime();
            }
    }
    std::map<std::string, double> tiempos;

    // "<op> <motor> <que> / bare statements = <ratio> (<ms> against <ms>)" for
    // the runs `clase`/<motor> and `bare`/<motor>, once the bare one has a time.
    void imprimo_razon(const std::string &op, const std::string &motor, const std::string &que,
                       const std::string &clase, const std::string &bare)
    {
        const double v = tiempos[clase + "/" + motor], s = tiempos[bare + "/" + motor];
        if (s > 0)
            std::printf("%-5s %-10s %s / bare statements = %.2f (%.2f ms against %.2f ms)\n", op.c_str(),
                        motor.c_str(), que.c_str(), v / s, v, s);
    }

private:
    Tiempo tiempo_;
};
