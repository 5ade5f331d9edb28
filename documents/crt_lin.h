#pragma once
// One goods line of a CRT (TR600003) with its long description (TR600127)
// and its older image records (TR600126).
#include <QHash>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

#include "core/campos.h"
#include "documents/crt_imagenes.h"

class DBConn;

class crt_lin_t {
public:
    int linea = 0;
    QString tipobulto;
    double valor = 0, valorDeclarado = 0, bultos = 0;
    QString descripcionEnvio;  // TR600003.descripcion as loaded
    double pesobruto = 0, pesoneto = 0;
    int moneda = 0;
    double volumen = 0;
    imagenes_lin_crt_t imagenes;
    // The long description: one entry with the whole text, or one per text line.
    QStringList LineasDescripcion;

    // The entries joined, each followed by a line break.
    QString descripcion() const;
    // The long description becomes one entry holding the text.
    void setDescripcion(const QString &texto);

    // TAB, LF and CR to "&amp9;", "&amp10;", "&amp13;", and back (any case).
    static QString codifico_controles(const QString &texto);
    static QString decodifico_controles(const QString &texto);

    // TR600003.descripcion of a save: the first entry, cleaned for customs
    // documents (which writes "&" as "&amp;") and then cut to the column,
    // never inside an "&amp;".
    QString descripcion_corta() const;
    // The long description as TR600127 keeps it: trimmed and encoded.
    QString descripcion_larga_codificada() const;
    // The 250-character pieces of the encoded long description, in order.
    QStringList piezas_descripcion() const;
    // Loading: the joined pieces of TR600127 (empty when the line has none).
    // A line without pieces takes its short description back, un-escaped, so
    // the next save does not escape it twice.
    void tomo_descripcion_larga(const QString &piezas_unidas);

    // Whether the line still has unallocated packages: set by the save from
    // the manifests' allocations, written to TR600003.saldo, never loaded.
    bool con_saldo = false;
};

// A goods description as a list row shows it: as typed, from the joined
// pieces of TR600127, its line breaks and tabs as blanks; a line without
// pieces shows its stored short form with "&amp;" read back as "&". What is
// sent to customs keeps its own form.
QString descripcion_a_la_vista(const QString &piezas_unidas, const QString &corta);
// The descriptions as shown of every line of the CRTs `codigos`, by (CRT
// code, line number); a few queries whatever the number of CRTs.
QHash<QPair<int, int>, QString> descripciones_a_la_vista(DBConn *db, const QList<int> &codigos);

// The line's columns (TR600003), in the order of its UPDATE (saldo last); the
// number is written by the row's INSERT.
const Campos<crt_lin_t> &campos_crt_lineas();

// One piece of a line's long description as TR600127 keeps it.
struct pieza_descripcion_crt_t {
    int cod_crt = 0;
    int linea = 0;
    int orden = 0;
    QString texto;
};
// Its columns, in the table's order (rows go in without a column list).
const Campos<pieza_descripcion_crt_t> &campos_crt_descripciones();
