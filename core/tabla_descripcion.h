#pragma once
// A master-data table described once, and the routines every data class shares.
//
// Usage (one class, one integer-keyed table):
//
//     // chofer.cpp
//     static const DescripcionTabla &tabla_chofer()
//     {
//         static const DescripcionTabla d{
//             "TR600028", "codigo",
//             {{"codigo", TipoColumna::Entero}, {"nombre", TipoColumna::Texto, 60},
//              {"fecha_alta", TipoColumna::Fecha}, {"activo", TipoColumna::Bandera},
//              {"peso", TipoColumna::Real}},
//             {{"TR600028PX", "codigo", true}, {"TR600028X01", "nombre", false}},
//             {{"celular", TipoColumna::Texto, 30}}};            // late columns, in order
//         return d;
//     }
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
// Text values are cut to their column width (PostgreSQL refuses longer text); a
// window limits its edits with `tabla_chofer().largo("nombre")` as maxLength.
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
#include <QDate>
#include <QHash>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>
#include <initializer_list>
#include <memory>
#include <optional>
#include <stdexcept>
#include <variant>
#include <vector>

#include "core/fechas.h"
#include "core/vlx_query.h"

class QComboBox;
class QTreeWidget;
class QTreeWidgetItem;

enum class TipoColumna {
    Entero,   // integer: keys, codes of other records
    Texto,    // varchar(largo)
    Bandera,  // integer 1/0
    Fecha,    // varchar(8) yyyyMMdd
    Real      // the engine's floating type (DoubleDef)
};

struct ColumnaMaestra {
    QString nombre;
    TipoColumna tipo = TipoColumna::Entero;
    int largo = 0;  // width of Texto columns
    int paso = 0;   // the upgrade step that adds it to older databases (0: none)
};

struct IndiceMaestro {
    QString nombre;    // e.g. "TR600028PX"
    QString columnas;  // "codigo" or "a,b"
    bool unico = true;
};

struct DescripcionTabla {
    QString tabla;
    QString clave = "codigo";
    QList<ColumnaMaestra> columnas;          // columns of the first version, in CREATE order
    QList<IndiceMaestro> indices;
    QList<ColumnaMaestra> columnas_tardias;  // added when missing, in this order
    QString columna_nombre = "nombre";
    // The statement that probes the table at construction; empty gives
    // "select <clave> from <tabla> where <clave>=0".
    QString sonda = {};
    // The CREATE TABLE / CREATE INDEX keywords in lower case, as some tables'
    // own statements write them ("create table DGI00018 (...)").
    bool ddl_minusculas = false;

    // Width of a text column (first-version or late); 0 when not a text column.
    int largo(const QString &columna) const;
    const ColumnaMaestra *columna(const QString &nombre) const;
    // The text cut to the column's width (unchanged when the column has none).
    QString ajusto(const QString &columna, const QString &texto) const;
    // "integer", "varchar(n)", the floating type of the engine of `q`.
    QString tipo_sql(const ColumnaMaestra &c, const TVlxQuery &q) const;
    QString sql_create(const TVlxQuery &q) const;
    QStringList sql_indices() const;
};

// Descriptions of the tables created so far, by table name (case-insensitive),
// so an upgrade step can find the columns declared for it. Each table's owner
// registers its description when it is constructed; a later registration of the
// same table replaces the earlier one.
void registro_descripcion(const DescripcionTabla &d);
const DescripcionTabla *descripcion_registrada(const QString &tabla);
// The columns declared with upgrade step `paso` (late ones, or ones of the
// first version that older databases get from the step), as (table, column),
// in the order of registration and declaration.
QList<QPair<QString, ColumnaMaestra>> columnas_del_paso(int paso);

// Values of one record, in the order the statements write them.
class RegistroMaestro {
public:
    RegistroMaestro &entero(const QString &col, qint64 v);
    RegistroMaestro &texto(const QString &col, const QString &v);
    RegistroMaestro &bandera(const QString &col, bool v);
    RegistroMaestro &fecha(const QString &col, const QString &yyyymmdd);
    RegistroMaestro &fecha(const QString &col, double dias);  // days since 1899-12-30, 0 = none
    RegistroMaestro &real(const QString &col, double v);
    // A text written as a bound value ("col=?"): a secret (a web-service
    // password) never becomes part of a statement text, so neither an error
    // message nor the SQL log shows it.
    RegistroMaestro &ligado(const QString &col, const QString &v);
    // Appends the values of another record.
    RegistroMaestro &agrego(const RegistroMaestro &otro);
    // The values of the named columns only, in this record's order.
    RegistroMaestro solo(const QStringList &columnas) const;

    struct Valor {
        QString columna;
        TipoColumna tipo;
        QVariant valor;
        bool ligado = false;
    };
    const QList<Valor> &valores() const { return valores_; }
    bool vacio() const { return valores_.isEmpty(); }

    // The literal of one value in the dialect of `q`, cut to the width `d` gives.
    static QString literal(const Valor &v, const TVlxQuery &q, const DescripcionTabla *d = nullptr);

private:
    QList<Valor> valores_;
};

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

// "col=lit, col=lit" of an UPDATE, and the column and value lists of an INSERT.
QString sql_asignaciones(const RegistroMaestro &r, const TVlxQuery &q, const DescripcionTabla *d = nullptr);
QString sql_columnas(const RegistroMaestro &r);
QString sql_valores(const RegistroMaestro &r, const TVlxQuery &q, const DescripcionTabla *d = nullptr);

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

    // Loads: "select * from T where <clave>=<codigo>"; true and cons() on the row.
    bool cargo(int codigo);
    // Saves: reserves a key when `codigo` is 0 (ProximoCodigo) and writes the
    // record with one UPDATE, then runs `despues` (child rows, second table),
    // all in one unit (the caller's transaction, or its own): a failure leaves
    // neither a key-only row nor a half record. Gives the key.
    int salvo(int codigo, const RegistroMaestro &r, const std::function<void(int codigo)> &despues = {});
    // The UPDATE alone (the key row exists); values marked `ligado` are bound.
    // Gives the rows it changed (-1 when the driver does not tell).
    int actualizo(int codigo, const RegistroMaestro &r);
    // A record's row in a second table under the key of the first: the UPDATE,
    // and only when it finds no row, the key-only row and the UPDATE again. A
    // row that exists keeps what the UPDATE does not name.
    void escribo_bajo_clave(int codigo, const RegistroMaestro &r, const QString &nombre_clave);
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
};

// ---- Combo boxes and list views filled from a query ----

// Runs the lines on `q` and gives the first column of the first row (NULL when no row).
TVlxField primer_valor(TVlxQuery &q, const QStringList &lineas);

// Runs the lines on `q` and tells whether they give a row.
bool existe_fila(TVlxQuery &q, const QStringList &lineas);

// Clears the combo (when `limpiar`), runs the lines and adds one item per row:
// the text of `campo_texto` (upper-cased with `mayusculas`) with the value of
// `campo_codigo` attached when given (integer, or text when `codigo_texto`).
// Empty texts are skipped. With `seleccionar_unico`, a combo with exactly one item
// selects it; otherwise nothing is selected.
struct OpcionesCombo {
    QString campo_codigo;
    bool codigo_texto = false;
    bool limpiar = true;
    bool mayusculas = false;
    bool seleccionar_unico = false;
    bool ordenar = false;  // sort the items by text after filling
};
void cargo_combo_sql(QComboBox *combo, TVlxQuery &q, const QStringList &lineas, const QString &campo_texto,
                     const OpcionesCombo &op = {});
// Ends a fill: sorts when asked and selects the only item (or none).
void termino_combo(QComboBox *combo, bool ordenar, bool seleccionar_unico);

// Clears the list and adds one item per row of the lines: the columns the row
// function gives (caption first). The function may also set the item's data
// (the record's key) on the item it receives.
void cargo_lv_sql(QTreeWidget *lv, TVlxQuery &q, const QStringList &lineas,
                  const std::function<QStringList(const TVlxQuery &, QTreeWidgetItem *)> &fila,
                  bool tildados = false);
// Plain form: the named columns as they are, the key of `campo_clave` in the
// caption's Qt::UserRole.
void cargo_lv_sql(QTreeWidget *lv, TVlxQuery &q, const QStringList &lineas, const QStringList &campos,
                  const QString &campo_clave = {}, bool tildados = false);

// ---- Child rows ----

// Deletes the rows of `hija` whose columns equal `padre`, then inserts one row per
// item: the parent's columns, the item's columns and, when `columna_orden` is not
// empty, the position (from `primer_orden`). Runs in the caller's transaction
// or in its own (Unidad).
void reemplazo_hijos(TVlxQuery &q, const DescripcionTabla &hija, const RegistroMaestro &padre,
                     const QList<RegistroMaestro> &filas, const QString &columna_orden = "orden",
                     int primer_orden = 0);

// Deletes the rows of a parent and writes the collection again through
// `escribo`, which runs the statements of row `i` (position `orden`, from the
// description's first order) in its own shape; `borro` replaces the plain
// "delete from T / where <padre>" when the text gives another one. Runs in
// the caller's transaction or in its own (Unidad).
struct DescripcionHijos {
    const DescripcionTabla *tabla = nullptr;
    QStringList padre;    // the parent's key columns, e.g. {"codigo"}
    QString orden = {};   // the order column; empty when the rows keep none
    int primer_orden = 0;
};
void reemplazo_hijos(TVlxQuery &q, const DescripcionHijos &h, const RegistroMaestro &padre, int filas,
                     const std::function<void(TVlxQuery &q, int i, int orden)> &escribo,
                     const std::function<void(TVlxQuery &q)> &borro = {});

// ---- Columns bound to members ----
//
// A record lists its columns once, each bound to its member, in the order its
// UPDATE writes them; clearing, loading, the UPDATE's values and the texts of
// a listing row come from that list:
//
//     const Campos<chofer_t> &campos_chofer()
//     {
//         static const Campos<chofer_t> c{
//             {"nombre", &chofer_t::nombre},
//             {"direccion", &chofer_t::direccion, Campo_Recorto},
//             {"pais", &chofer_t::pais, nombre_pais},      // a listing shows the name
//             {"fecha_alta", &chofer_t::alta, TipoColumna::Fecha}};  // double: days
//         return c;
//     }
//     inicializo():  campos_chofer().limpio(*this);
//     cargo():       campos_chofer().cargo(*this, t.cons());
//     salvo():       codigo = t.salvo(codigo, campos_chofer().valores(*this));
//     a listing:     campos_chofer().fila(q, {"nombre", "direccion", "pais"});

// What a bound column does besides its type (flags, combined with |).
enum OpcionCampo {
    Campo_Recorto = 1,     // the text is trimmed when loaded
    Campo_Mayusculas = 2,  // the text is written upper-cased
    Campo_SinEscribir = 4, // not part of the UPDATE (written apart, e.g. bound)
    Campo_SinCargar = 8,   // not loaded (another table holds the member's value)
    Campo_SinLimpiar = 16, // clearing leaves it alone
    Campo_Ligado = 32,     // a secret: written as a bound value (RegistroMaestro::ligado)
    Campo_SoloEscribo = Campo_SinCargar | Campo_SinLimpiar,
};

// Stored date texts: yyyyMMdd of a date, "18991230" for none.
QString texto_fecha_guardada(double dias);
QString texto_fecha_guardada(const QDate &fecha);
QDate fecha_guardada(const QString &yyyymmdd);  // invalid when none
// "dd/MM/yyyy" of a date; empty for none.
QString fecha_pantalla(double dias);
QString fecha_pantalla(const QDate &fecha);

template <class R>
class Campo {
public:
    using Muestra = std::function<QString(const QVariant &)>;

    Campo(const char *columna, QString R::*m, int opciones = 0) : col_(columna), m_(m), op_(opciones) {}
    Campo(const char *columna, int R::*m, int opciones = 0) : col_(columna), m_(m), op_(opciones) {}
    // A code of another record, shown in listings by the name `nombre` gives.
    Campo(const char *columna, int R::*m, QString (*nombre)(int), int opciones = 0)
        : col_(columna), m_(m), op_(opciones), muestra_([nombre](const QVariant &v) { return nombre(v.toInt()); })
    {
    }
    Campo(const char *columna, bool R::*m, int opciones = 0) : col_(columna), m_(m), op_(opciones) {}
    Campo(const char *columna, bool R::*m, QString (*texto)(bool))
        : col_(columna), m_(m), muestra_([texto](const QVariant &v) { return texto(v.toBool()); })
    {
    }
    // An amount (Real), or a date kept as days since 1899-12-30 (Fecha).
    Campo(const char *columna, double R::*m, TipoColumna tipo = TipoColumna::Real)
        : col_(columna), m_(m), fecha_(tipo == TipoColumna::Fecha)
    {
    }
    Campo(const char *columna, double R::*m, QString (*texto)(double))
        : col_(columna), m_(m), muestra_([texto](const QVariant &v) { return texto(v.toDouble()); })
    {
    }
    Campo(const char *columna, QDate R::*m) : col_(columna), m_(m) {}

    const QString &columna() const { return col_; }
    bool tiene(int opcion) const { return (op_ & opcion) != 0; }

    // The value a load gives the member, read from the current row.
    QVariant leo(const TVlxQuery &q) const { return leo(q.FieldByName(col_)); }
    QVariant leo(const TVlxField &f) const
    {
        switch (m_.index()) {
        case 0: return tiene(Campo_Recorto) ? f.AsString().trimmed() : f.AsString();
        case 1: return f.AsInteger();
        case 2: return f.AsInteger() == 1;
        case 3: return fecha_ ? convierto_fecha(f.AsString()) : f.AsFloat();
        default: return fecha_guardada(f.AsString());
        }
    }
    void limpio(R &r) const
    {
        std::visit(
            [&r](auto m) {
                using T = std::remove_reference_t<decltype(r.*m)>;
                r.*m = T{};
            },
            m_);
    }
    void cargo(R &r, const TVlxQuery &q) const
    {
        const QVariant v = leo(q);
        switch (m_.index()) {
        case 0: r.*std::get<0>(m_) = v.toString(); break;
        case 1: r.*std::get<1>(m_) = v.toInt(); break;
        case 2: r.*std::get<2>(m_) = v.toBool(); break;
        case 3: r.*std::get<3>(m_) = v.toDouble(); break;
        default: r.*std::get<4>(m_) = v.toDate(); break;
        }
    }
    void escribo(const R &r, RegistroMaestro &reg) const
    {
        switch (m_.index()) {
        case 0: {
            const QString &t = r.*std::get<0>(m_);
            if (tiene(Campo_Ligado))
                reg.ligado(col_, t);
            else
                reg.texto(col_, tiene(Campo_Mayusculas) ? t.toUpper() : t);
            break;
        }
        case 1: reg.entero(col_, r.*std::get<1>(m_)); break;
        case 2: reg.bandera(col_, r.*std::get<2>(m_)); break;
        case 3:
            if (fecha_)
                reg.fecha(col_, texto_fecha_guardada(r.*std::get<3>(m_)));
            else
                reg.real(col_, r.*std::get<3>(m_));
            break;
        default: reg.fecha(col_, texto_fecha_guardada(r.*std::get<4>(m_))); break;
        }
    }
    // The text a listing shows for the column of the current row.
    QString texto(const TVlxQuery &q) const { return texto(q.FieldByName(col_), q); }
    // The same, of the column's value `f` (read by position).
    QString texto(const TVlxField &f, const TVlxQuery &q) const
    {
        if (!muestra_) {
            // The common texts straight from the value.
            if (m_.index() == 0)
                return tiene(Campo_Recorto) ? f.AsString().trimmed() : f.AsString();
            if (m_.index() == 1)
                return QString::number(f.AsInteger());
            if (m_.index() == 3 && fecha_)
                return fecha_pantalla_de_texto(f.AsString());
        }
        const QVariant v = leo(f);
        if (muestra_)
            return muestra_(v);
        switch (m_.index()) {
        case 0: return v.toString();
        case 1: return QString::number(v.toInt());
        case 2: return v.toBool() ? "1" : "0";
        case 3: return fecha_ ? fecha_pantalla(v.toDouble()) : q.FloatToStr(v.toDouble());
        default: return fecha_pantalla(v.toDate());
        }
    }

private:
    QString col_;
    std::variant<QString R::*, int R::*, bool R::*, double R::*, QDate R::*> m_;
    int op_ = 0;
    bool fecha_ = false;
    Muestra muestra_ = {};
};

// What a listing shows for some code columns without a statement per row:
// names read once for the whole listing (code -> text), or a column of the
// listing's own statement that holds the text (a join, a subquery).
struct TextosListado {
    QHash<QString, QHash<int, QString>> nombres;  // lower-case column -> code -> text
    QHash<QString, QString> columnas;             // lower-case column -> result column
};

template <class R>
class Campos {
public:
    Campos(std::initializer_list<Campo<R>> campos) : campos_(campos) {}
    explicit Campos(std::vector<Campo<R>> campos) : campos_(std::move(campos)) {}

    const std::vector<Campo<R>> &lista() const { return campos_; }

    // Empties every member (except those marked Campo_SinLimpiar).
    void limpio(R &r) const
    {
        for (const Campo<R> &c : campos_)
            if (!c.tiene(Campo_SinLimpiar))
                c.limpio(r);
    }
    // Reads the members from the current row of `q` (except Campo_SinCargar).
    void cargo(R &r, const TVlxQuery &q) const
    {
        for (const Campo<R> &c : campos_)
            if (!c.tiene(Campo_SinCargar))
                c.cargo(r, q);
    }
    // The values of the UPDATE, in the list's order (except Campo_SinEscribir).
    RegistroMaestro valores(const R &r) const
    {
        RegistroMaestro reg;
        for (const Campo<R> &c : campos_)
            if (!c.tiene(Campo_SinEscribir))
                c.escribo(r, reg);
        return reg;
    }
    // The texts of the named columns of the current row, as a listing shows them.
    // `t` gives the texts of the columns it names.
    QStringList fila(const TVlxQuery &q, const QStringList &columnas, const TextosListado &t = {}) const
    {
        QStringList r;
        for (const QString &col : columnas) {
            const QString k = col.toLower();
            if (auto c = t.columnas.constFind(k); c != t.columnas.constEnd())
                r << q.FieldByName(*c).AsString();
            else if (auto n = t.nombres.constFind(k); n != t.nombres.constEnd())
                r << n->value(q.FieldByName(col).AsInteger());
            else
                r << campo(col).texto(q);
        }
        return r;
    }
    const Campo<R> &campo(const QString &columna) const
    {
        for (const Campo<R> &c : campos_)
            if (c.columna().compare(columna, Qt::CaseInsensitive) == 0)
                return c;
        throw std::logic_error(("columna sin enlazar: " + columna).toStdString());
    }

private:
    std::vector<Campo<R>> campos_;
};

// The columns of a listing resolved once against an open result: each one's
// position, and its binding or its names; fila() gives the current row's
// texts as Campos::fila does, reading by position.
template <class R>
class ColumnasListado {
public:
    ColumnasListado(const Campos<R> &c, const TVlxQuery &q, const QStringList &columnas, const TextosListado &t = {})
    {
        for (const QString &col : columnas) {
            const QString k = col.toLower();
            Columna x;
            if (auto a = t.columnas.constFind(k); a != t.columnas.constEnd()) {
                x.pos = posicion(q, *a);
            } else {
                x.pos = posicion(q, col);
                if (auto n = t.nombres.constFind(k); n != t.nombres.constEnd())
                    x.nombres = &*n;
                else
                    x.campo = &c.campo(col);
            }
            cols_.push_back(x);
        }
    }
    QStringList fila(const TVlxQuery &q) const
    {
        QStringList r;
        r.reserve(qsizetype(cols_.size()));
        for (const Columna &x : cols_) {
            const TVlxField f = q.Field(x.pos);
            if (x.campo)
                r << x.campo->texto(f, q);
            else if (x.nombres)
                r << x.nombres->value(f.AsInteger());
            else
                r << f.AsString();
        }
        return r;
    }

private:
    struct Columna {
        int pos = -1;
        const Campo<R> *campo = nullptr;
        const QHash<int, QString> *nombres = nullptr;
    };
    static int posicion(const TVlxQuery &q, const QString &col)
    {
        const int i = q.FieldIndex(col);
        if (i < 0)
            q.FieldByName(col);  // raises its "Campo inexistente"
        return i;
    }
    std::vector<Columna> cols_;
};

// One line per value for statements that write each assignment on a line of
// its own: "col<igual>literal", with the comma ending every line but the last
// (`coma_delante`: opening every line but the first).
QStringList lineas_asignacion(const RegistroMaestro &r, const TVlxQuery &q, const DescripcionTabla *d,
                              const QString &igual, bool coma_delante);
