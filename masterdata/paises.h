#pragma once
// Countries: the customs authority's table DUA00007 of the reference database,
// copied once into memory on first use (names ordered by `nombre`), plus the
// installation's own reference per country (DUA00007R) and the late column
// `codigo_pais`.
//
//     int c = paises->doy_codigo("URUGUAY");        // 858 (exact, case counts)
//     QString n = paises->doy_nombre(858);           // "URUGUAY"
//     QString p = paises->doy_prefijo(858);          // database look-up
//
// The lists come as rows, which a window fills into its controls
// (core/ui/lleno_controles.h):
//
//     lleno_combo(combo, paises->nombres_tipo_1());                // the entry windows' list
//     lleno_combo(combo, paises->opciones(), Eleccion::Unica);     // every country, codes attached
//
// The frequent translations (name <-> code, through codigo_pais and
// nombre_pais below) and the lists of countries read the copy; the rarer
// questions go to the database. The copy is not reloaded during the run:
// countries added meanwhile appear at the next start.
#include <QList>
#include <QString>
#include <QStringList>

#include "masterdata/catalogo_cache.h"

class QLineEdit;

class TPaises : public CatalogoCache {
public:
    // Copies DUA00007 (`where` optional, ordered by nombre), creates DUA00007R
    // when missing and adds DUA00007.codigo_pais when missing. Creation errors
    // propagate (a fatal start-up error).
    explicit TPaises(DBConn *db, const QString &where = {});

    QString nombre;  // kept for callers; no operation uses it

    // ---- on the copy ----
    QString doy_nombre(int codigo) const;
    int doy_codigo(const QString &nombre) const;
    // Every name with its code, sorted as a pick list sorts.
    using CatalogoCache::opciones;
    // The upper-cased names of the countries of list type 1, in name order, no
    // codes. An inactive copy gives none.
    QStringList nombres_tipo_1() const;
    // One row per country, in the copy's order: the code, the name.
    QList<QStringList> filas_codigo_nombre() const;

    // ---- on the database ----
    QString doy_nombre_latu(int codigo_latu);
    int doy_codigo_latu(const QString &nombre);
    int doy_cod_latu_por_cod(int codigo);
    // The names of the countries with a LATU code, in the engine's order.
    QStringList nombres_latu();
    // The upper-cased names (of one region when > 0), in the engine's order.
    QStringList nombres_region(int region);
    bool es_mercosur(int codigo);
    bool es_oriente(int codigo);
    // The two-letter code: column `pais`, else `codigo_pais`; never raises.
    QString doy_codigo_pais(int codigo);
    QString doy_codigo_pais_DGI(int codigo);
    int doy_codigo_por_pais(const QString &nombre);
    int doy_codigo_por_Codigo_Pais(const QString &letras);
    int doy_codigo_por_Codigo_Pais_ISO(const QString &letras);
    int doy_codigo_por_prefijo(const QString &prefijo);
    QString doy_prefijo(int codigo);
    QString doy_referencia(int codigo);
    int doy_referencia(const QString &referencia);
    // Replaces the country's own reference (an empty one only deletes it).
    void salvo_referencia(int codigo, const QString &referencia);
    // Completes the edit to the first name that starts with its text and
    // selects the completed part.
    void Pais(QLineEdit *edit);
};

extern TPaises *paises;

// The one way between a country's name and its code, for every caller: the
// catalogue's copy answers (before the catalogue is built, nothing: 0 and an
// empty name). Names compare exactly, letter case included: the authority
// keeps them in upper case, as the country lists show them. An empty name
// gives 0 and code 0 an empty name.
int codigo_pais(const QString &nombre);
QString nombre_pais(int codigo);
