#pragma once
// One goods line of a CRT (TR600003) with its long description (TR600127)
// and its older image records (TR600126).
#include <QString>
#include <QStringList>

#include "core/sql_registro.h"
#include "documents/crt_imagenes.h"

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

    // Values of the line's UPDATE, in the statement's order (saldo last).
    RegistroMaestro registro(bool con_saldo) const;
    // Reads a TR600003 row.
    void leo(const TVlxQuery &q);
};
