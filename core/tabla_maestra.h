#pragma once
// A master-data table and the routines every data class shares.
//
// Usage (one class, one integer-keyed table described in core/descripcion_tabla.h):
//
//     chofer_t::chofer_t(DBConn *db) : tabla(db, tabla_chofer())
//     {
//         se_creo_tabla = tabla.preparo();   // creates when missing, adds late columns
//     }
//     bool chofer_t::cargo(int cod)
//     {
//         if (!tabla.cargo(cod)) return false;            // select * ... where codigo=cod
//         const TVlxQuery &q = tabla.cons();
//         codigo = cod; nombre = q.FieldByName("nombre").AsString(); ...
//         return true;
//     }
//     int chofer_t::salvo()
//     {
//         RegistroMaestro r;                               // columns in the order of the UPDATE
//         r.texto("nombre", nombre).fecha("fecha_alta", fecha_alta).bandera("activo", activo);
//         codigo = tabla.salvo(codigo, r);                 // reserve (when 0) + one UPDATE, atomic
//         return codigo;
//     }
//
// Statements a class's own text gives (special look-ups, joins) go through
// `tabla.cons()` as usual; the generic look-ups below build the common shapes:
//   doy_codigo:  select codigo from T where nombre=<quoted>
//   doy_nombre:  select nombre from T where codigo=<key>
//   existe_nombre: select codigo from T where nombre=<quoted> and codigo<><own> [and filter]
//   cargo_combo: select codigo, nombre from T [where filter] order by nombre
// Child rows: `reemplazo_hijos` deletes the rows of a parent and inserts the
// collection again with `orden` = position, inside the caller's transaction (or
// its own one when the caller has none). Pass it as the `despues` step of
// `salvo` to keep the record and its children in one unit.
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <optional>

#include "core/catalogo_esquema.h"
#include "core/consultas_sql.h"
#include "core/descripcion_tabla.h"
#include "core/sql_registro.h"
#include "core/vlx_query.h"

class QComboBox;

// A unit of work inside the caller's transaction when one is open (a failure
// leaves through the caller's unit, which rolls it back whole) or in its own
// one: no savepoint for statements whose failure nobody tolerates.
class Unidad {
public:
    explicit Unidad(DBConn &db)
    {
        if (!db.inTransaction())
            tx_.emplace(db);
    }
    void commit()
    {
        if (tx_)
            tx_->commit();
    }

private:
    std::optional<DBConn::Transaction> tx_;
};

// Probes a table (or a column) with a select inside an exception guard; a
// failure means "missing" and is never reported. Inside a transaction the probe
// runs under a savepoint, so the failure does not spoil the unit.
bool existe_sql(TVlxQuery &q, const QString &sql_sonda);

// The indexes a table has (lower-case names), read from the engine's catalogue
// with one statement; empty on an engine without a known catalogue.
struct IndiceExistente {
    QString nombre;
    bool unico = false;
};
QList<IndiceExistente> indices_de(DBConn *db, const QString &tabla);
// Whether the table has an index of that name (any letter case), and a unique one.
bool tiene_indice(const QList<IndiceExistente> &l, const QString &nombre, bool unico = false);

// On a table that already existed: creates the indexes of its description
// that are missing, and makes unique one of the same name that older builds
// left plain. A unique index that the stored rows would break is left out and
// the repeated keys are reported (`sql_repetidos` lists them, one row each;
// empty: the index's columns grouped); nothing is deleted. Gives the report's
// text, empty when none.
QString completo_indices(TVlxQuery &q, const DescripcionTabla &d, const QString &sql_repetidos = {});

class TablaMaestra {
public:
    TablaMaestra(DBConn *db, const DescripcionTabla &d);
    ~TablaMaestra();
    TablaMaestra(const TablaMaestra &) = delete;
    TablaMaestra &operator=(const TablaMaestra &) = delete;

    const DescripcionTabla &descripcion() const { return d_; }
    DBConn *db() const { return db_; }
    TVlxQuery &cons() { return *q_; }
    const TVlxQuery &cons() const { return *q_; }

    // Construction: creates the table and its indexes when missing, in one unit
    // (and runs `semillas` there, statement by statement), then adds the late
    // columns that are missing. True when the table was created now. Errors of
    // creation and seeds propagate (start-up reports them and ends).
    bool preparo(const QStringList &semillas = {});
    bool existe_tabla();
    // Adds the late columns that are missing; the number added.
    int agrego_columnas_tardias();

    // Loads: "select * from T where <clave>=<codigo>"; true and cons() on the
    // row. A versioned table (DescripcionTabla::columna_version) remembers
    // the version the record was loaded with.
    bool cargo(int codigo);
    // The version of the current row of `q` remembered for `codigo`, for a
    // record loaded by a statement of its own.
    void anoto_version(int codigo, const TVlxQuery &q);
    // The version remembered for the record; -1 when it was not loaded.
    int version_cargada(int codigo) const;
    // The record's remembered version becomes `v`: a write of this program's
    // own that the record's window asked for moved it there (back as it was
    // if the open unit rolls back).
    void adopto_version(int codigo, int v) { fijo_version(codigo, v); }
    // Saves: a new record (`codigo` 0) is one INSERT under the next key (the
    // maximum plus one), an existing one one UPDATE; then runs `despues`
    // (child rows, second table), all in one unit (the caller's transaction,
    // or its own): a failure leaves no half record. Gives the key. An
    // existing record whose UPDATE finds no row (changed or deleted by
    // another workstation since it was loaded) is refused (AppError,
    // motivo_sin_fila) and nothing is written.
    int salvo(int codigo, const RegistroMaestro &r, const std::function<void(int codigo)> &despues = {});
    // The UPDATE alone (the key row exists); values marked `ligado` are bound.
    // On a versioned table it moves the version one up and, for a record
    // loaded with a version, changes the row only while it still holds that
    // version. Gives the rows it changed (-1 when the driver does not tell).
    int actualizo(int codigo, const RegistroMaestro &r);
    // Why an UPDATE of the record found no row: "El registro fue modificado
    // en otro puesto." or "El registro fue eliminado en otro puesto.".
    QString motivo_sin_fila(int codigo);
    // A record's row in a second table under the key of the first: the UPDATE,
    // and only when it finds no row, one INSERT of the row. A row that exists
    // keeps what the UPDATE does not name. For a record just created (`nuevo`)
    // the INSERT comes first (a row left behind under that key is updated).
    void escribo_bajo_clave(int codigo, const RegistroMaestro &r, const QString &nombre_clave, bool nuevo = false);
    // Whether the table has the column; probed once per object (its connection).
    bool tiene_columna(const QString &columna);
    void elimino(int codigo);
    // Deletes the rows with exactly that name: "delete from T where nombre=<quoted>".
    void bajo(const QString &nombre);

    int doy_codigo(const QString &nombre);
    QString doy_nombre(int codigo);
    // Another row (key other than `propio`) with that name; `filtro` adds "and ...".
    bool existe_nombre(const QString &nombre, int propio, const QString &filtro = {});
    // Clears the combo and adds the names (codes attached), ordered by name.
    void cargo_combo(QComboBox *combo, const QString &filtro = {});

private:
    DBConn *db_;
    DescripcionTabla d_;
    std::unique_ptr<TVlxQuery> q_;
    QHash<QString, bool> columnas_probadas_;  // lower-case name -> exists
    QString version_;                         // the version column; empty: none
    int version_presente_ = -1;               // whether the table has it: -1 not known yet
    // The table is versioned and has the column (known from its preparation
    // or a load, else probed once).
    bool con_version();
    // Key -> the version the record was loaded with (or saved to). Shared
    // with the undo actions of open units, which may outlive this object.
    std::shared_ptr<QHash<int, int>> versiones_ = std::make_shared<QHash<int, int>>();
    // The record's version becomes `v` (-1: unknown); back as it was if the unit rolls back.
    void fijo_version(int codigo, int v);
    // Runs the lines (ended by CR LF) with `ligados` bound in order; with
    // `clave`, stores there the first column of the first row it gives (0
    // when none). Gives the rows it changed.
    int ejecuto(const QStringList &lineas, const QVariantList &ligados, int *clave = nullptr);
    // A new record under the next key, in one INSERT; gives the key.
    int inserto_nuevo(const RegistroMaestro &r);
    // The whole row under `codigo` when the table has none; the rows inserted.
    int inserto_si_falta(int codigo, const RegistroMaestro &r, const QString &nombre_clave);
};

// Runs the lines as the query object runs them (each ended by CR LF) and
// gives the rows they changed: a save that names the version it loaded
// finds no row when another workstation changed or deleted the record.
int ejecuto_contando(TVlxQuery &q, const QStringList &lineas);
// Why such a save found no row: "El registro fue modificado en otro puesto."
// while `sql_fila` still finds the record, else "El registro fue eliminado en
// otro puesto.".
QString motivo_sin_fila(TVlxQuery &q, const QStringList &sql_fila);

// ---- Child rows ----

// Deletes the rows of `hija` whose columns equal `padre`, then inserts one row per
// item: the parent's columns, the item's columns and, when `columna_orden` is not
// empty, the position (from `primer_orden`). Runs in the caller's transaction
// or in its own (Unidad).
void reemplazo_hijos(TVlxQuery &q, const DescripcionTabla &hija, const RegistroMaestro &padre,
                     const QList<RegistroMaestro> &filas, const QString &columna_orden = "orden", int primer_orden = 0);

// Brings the rows of `hija` under `padre` from `antes` to `filas`, both as
// `reemplazo_hijos` writes them, when `antes` is what the table holds (the
// rows a save just wrote or a load just read, in a unit that holds the
// parent's row): nothing is written for a row that did not change, and the
// changed columns of the others go in one UPDATE per set of rows changed
// alike. A row is found by its position in `columna_orden` (from
// `primer_orden`) or, when that is empty, by its `claves` columns, which
// must not change. False, maybe after some of those UPDATEs, when the lists
// differ in length, a key changed, a row has no key, or an UPDATE did not
// change exactly its rows: the caller then replaces the rows whole.
bool actualizo_hijos(TVlxQuery &q, const DescripcionTabla &hija, const RegistroMaestro &padre,
                     const QList<RegistroMaestro> &antes, const QList<RegistroMaestro> &filas,
                     const QStringList &claves, const QString &columna_orden = {}, int primer_orden = 0);

// Deletes the rows of a parent and writes the collection again through
// `escribo`, which runs the statements of row `i` (position `orden`, from the
// description's first order) in its own shape; `borro` replaces the plain
// "delete from T / where <padre>" when the text gives another one. Runs in
// the caller's transaction or in its own (Unidad).
struct DescripcionHijos {
    const DescripcionTabla *tabla = nullptr;
    QStringList padre;   // the parent's key columns, e.g. {"codigo"}
    QString orden = {};  // the order column; empty when the rows keep none
    int primer_orden = 0;
};
void reemplazo_hijos(TVlxQuery &q, const DescripcionHijos &h, const RegistroMaestro &padre, int filas,
                     const std::function<void(TVlxQuery &q, int i, int orden)> &escribo,
                     const std::function<void(TVlxQuery &q)> &borro = {});
