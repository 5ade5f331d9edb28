#pragma once
// A table described once: its columns (with type and width), its indexes and
// the columns later versions add, and the registry of the descriptions made
// so far. Usage (a master record's table):
//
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
// Text values are cut to their column width (PostgreSQL refuses longer text); a
// window limits its edits with `tabla_chofer().largo("nombre")` as maxLength.
// The table itself is handled by TablaMaestra (core/tabla_maestra.h).
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

class TVlxQuery;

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
    int largo = 0;         // width of Texto columns
    int paso = 0;          // the upgrade step that adds it to older databases (0: none)
    bool version = false;  // the record's version (see columna_version)
};

// The upgrade step that gives the edited tables their version column.
constexpr int kPasoVersion = 81;
// The step that gives it to the tables that got it later: the own customs
// offices, the package kinds, the routes and the companies' numbering.
constexpr int kPasoVersionCatalogos = 83;
// A record's version: 0 when its row is written first, one more at every save
// of the record, whose UPDATE names the version the record was loaded with,
// so a save that changes no row tells that another workstation changed or
// deleted the record meanwhile. A table declares it once, last of its late
// columns: a table created now and one that older databases get by step
// kPasoVersion (or `paso`) end with the same shape.
ColumnaMaestra columna_version(int paso = kPasoVersion);

struct IndiceMaestro {
    QString nombre;    // e.g. "TR600028PX"
    QString columnas;  // "codigo" or "a,b"
    bool unico = true;
};

struct DescripcionTabla {
    QString tabla;
    QString clave = "codigo";
    QList<ColumnaMaestra> columnas;  // columns of the first version, in CREATE order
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
    // The name of the version column; empty when the table has none.
    QString columna_version() const;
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
// Forgets every registered description (a test that started the program
// leaves those of its objects behind).
void olvido_descripciones();
// The columns declared with upgrade step `paso` (late ones, or ones of the
// first version that older databases get from the step), as (table, column),
// in the order of registration and declaration.
QList<QPair<QString, ColumnaMaestra>> columnas_del_paso(int paso);
