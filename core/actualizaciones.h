#pragma once
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>
#include <initializer_list>
#include <optional>

#include "core/catalogo_esquema.h"
#include "core/vlx_query.h"

// Numbered schema upgrades of the operational database. The version lives in
// config01.carv_0; version 15 is the floor and step 88 the last one (81
// gives the edited tables their version column, 82 the seals their operation,
// 83 the version column to the tables edited later, 84 the consolidations
// theirs, 85 the personal document types of the reference database theirs,
// 86 the indexes of a company's manifests by date and of the allocations by
// CRT line, 87 the index of a company's CRTs newest first, 88 the CRT
// header's balance flag and its index).
//
// One upgrade run works on three queries of the operational database (the
// data module's cons_act, cons_act1 and cons_act_exec) and on a query of the
// customs reference database (cons_dna) for the steps that change that one.
class Actualizador {
public:
    static constexpr int kVersionMinima = 15;
    static constexpr int kUltimoPaso = 88;

    // `ult_act` is where the version reached in this run is kept.
    Actualizador(TVlxQuery &cons_act, TVlxQuery &cons_act1, TVlxQuery &cons_act_exec, TVlxQuery *cons_dna,
                 int &ult_act);

    // config01.carv_0 of the first row; below 15 (or no row) gives 15.
    int doy_ultima_actualizacion();
    // Runs step nro in one transaction: the chain's body, then the body an
    // upper subsystem registered for it (registro_paso); with setAct the
    // version write is part of it. A number without a step runs nothing (its
    // number is still written with setAct). True when a body ran.
    bool ejecutarActualizacion(int nro, bool setAct);
    // "update config01 set carv_0=" n / " where 1 = 1"; then ult_act := n.
    void grabo_version(int n);
    // The chain of a start: under a lock that serialises it between
    // workstations, gives config01 its row when it has none, reads the version
    // and runs every pending step in ascending order up to the last. Before them,
    // the registered bodies of steps the database passed while their body was
    // not registered yet run once each, in ascending order, each in its own
    // transaction (see registro_paso). An unguarded failure ends the chain
    // there (the exception leaves); the steps before it stay done.
    // `version_leida`: the version this start read before (ArranqueAlDia);
    // when it is the last and every registered body has run, nothing is
    // locked or run. False when nothing could have run.
    bool ejecuto_pendientes(int version_leida = 0);
    // The registered steps of this database's version or below that have not
    // run here yet, in ascending order.
    QList<int> registrados_pendientes();

    // ---- What the steps are written with ----
    TVlxQuery &act() { return act_; }
    TVlxQuery &act1() { return act1_; }
    TVlxQuery &act_exec() { return exec_; }
    // The reference database's query; nullptr when the run has none.
    TVlxQuery *dna() { return dna_; }
    DBConn &mic() { return *act_.Database(); }
    // The engine's floating-point type name.
    QString flotante() const { return act_.DoubleDef(); }
    // True while a registered body runs late: for a step this database passed
    // already (a database without the record of bodies run, an earlier
    // generation's included, which may have run them for real). A late body
    // writes only where its effect is absent.
    bool tardio() const { return tardio_; }
    // A step marks that it changed stored rows; the late bodies that follow
    // in the same start see it (a late body that only completes what an
    // earlier one wrote acts only then).
    void anoto_cambio()
    {
        cambio_ = true;
        ++cambios_;
    }
    bool hubo_cambio() const { return cambio_; }
    // How many changes the steps of this run noted so far.
    int cambios() const { return cambios_; }
    // Set by a routine that completes stored rows (several steps run it) to
    // cambios() when it found none to complete: until a step notes another
    // change, running it again finds none either. -1: not found so yet.
    int completo_en = -1;

    // One statement (its text lines) whose error ends the step.
    static void ejecuto(TVlxQuery &q, const QStringList &lineas);
    // One statement whose engine error is swallowed; true when it ran. Inside
    // a step a failed one leaves nothing of itself and the step goes on.
    static bool intento(TVlxQuery &q, const QStringList &lineas);
    // Statements under one guard: the first failure skips the rest; true when
    // all of them ran. Those that ran before the failure stay.
    static bool intento_todas(TVlxQuery &q, std::initializer_list<QStringList> sentencias);
    // Statements that stand or fall together: when one fails, none of them
    // stays. True when all of them ran.
    static bool intento_unidad(TVlxQuery &q, std::initializer_list<QStringList> sentencias);
    // "alter table " tabla " add " columna " " tipo, guarded.
    static bool agrego_columna(TVlxQuery &q, const QString &tabla, const QString &columna, const QString &tipo);

private:
    // Runs the chain's body (when `cadena`) and the registered one in one
    // unit, recording the registered one.
    bool ejecuto_paso(int nro, bool cadena, bool setAct);
    void anoto_registrado(int nro);

    TVlxQuery &act_, &act1_, &exec_;
    TVlxQuery *dna_;
    int &ult_act_;
    bool tardio_ = false;
    bool cambio_ = false;
    int cambios_ = 0;
    bool registro_pasos_ = false;  // table pasos_ejecutados known to exist
};

// A step of the chain; empty where the step does nothing.
using PasoActualizacion = void (*)(Actualizador &);
// The step of number nro (nullptr for numbers without one, 30 and 32).
PasoActualizacion paso_actualizacion(int nro);

// Bodies of steps that belong to an upper subsystem (print-box composition,
// data repairs), registered at start-up before the chain runs: core cannot
// call them itself. A registered body runs right after the chain's own body
// of that number (or alone where the chain's entry is empty), in the same
// transaction. Which registered bodies ran is kept in table "pasos_ejecutados"
// of the operational database, so a database that passed a step before its
// body was registered gets it once at its next start. Such a database may
// also be one an earlier generation of the program upgraded for real, so a
// body run late (tardio) writes only where its effect is absent.
void registro_paso(int nro, PasoActualizacion paso);
// The registered body of nro (nullptr when none).
PasoActualizacion paso_registrado(int nro);
// Forgets every registration (tests).
void olvido_pasos_registrados();

// Called after each step that ran, with its number and its time in
// nanoseconds (the step with its version write). Empty by default.
using MedidorPaso = std::function<void(int nro, qint64 nanos)>;
void instalo_medidor_pasos(MedidorPaso medidor);

// While it lives, a start on an operational database whose stored version is
// the last step reads the catalogue once: the objects' constructors send no
// probe and no guarded DDL for what it shows, and the tables it shows are
// taken to have their indexes (the start that brought the database to this
// version completed them). A table missing (one whose object was never built
// before) is still created, with its indexes. A database below the last
// version, or whose version cannot be read, is probed and completed as before.
// When it ends, the connection keeps knowing those tables' indexes and
// widened columns complete (tabla_al_dia): the objects built later on it
// (a send's own records) read no catalogue either.
class ArranqueAlDia {
public:
    explicit ArranqueAlDia(DBConn &db);
    ~ArranqueAlDia();
    ArranqueAlDia(const ArranqueAlDia &) = delete;
    ArranqueAlDia &operator=(const ArranqueAlDia &) = delete;
    bool al_dia() const { return catalogo_.has_value(); }
    // The version read when it was the last (or a later one); 0 otherwise.
    int version() const { return version_; }

private:
    DBConn &db_;
    int version_ = 0;
    std::optional<CatalogoEsquema> catalogo_;
};

// Adds the three late columns of iclientes, each alone with its error ignored.
void agrego_campos_clientes(DBConn *db);
