#pragma once
// Currencies (D0000010 of the customs reference database), identified by the
// ISO 4217 numeric code (the euro is coded 902). The table is created and seeded
// with 25 currencies when missing; the whole table is copied into memory on
// first use, with the column `moneda` answering to "nombre".
//
//     int c = monedas->doy_codigo("DOLARES AMERICANOS");   // 840
//     lleno_combo(combo, monedas->opciones(), Eleccion::Unica);  // names, codes attached
//     monedas->setFacturacion(858);                         // database; the copy is not reloaded
#include <QList>
#include <QString>
#include <QStringList>

#include "masterdata/catalogo_cache.h"

class Tmonedas : public CatalogoCache {
public:
    // `Cod`: the copy's names read "code - name". A failed creation or seed
    // propagates (a fatal start-up error).
    explicit Tmonedas(DBConn *db, bool Cod = false);

    // The seed statements, in order (exact text).
    static QStringList sql_semillas();

    // ---- on the copy (0 or empty when no row matches) ----
    int doy_codigo(const QString &nombre) const;
    QString doy_nombre(int codigo) const;
    bool existe(int codigo) const;
    QString doy_signo(const QString &nombre) const;
    QString doy_signo_codigo(int codigo) const;
    int doy_codigo_signo(const QString &signo) const;
    int doy_codigo_latu(const QString &nombre) const;
    int doy_codigo_latu_por_cod(int codigo) const;
    QString doy_nombre_latu(int cod_latu) const;
    int doy_codigo_brou(const QString &nombre) const;
    QString doy_codigo_dna(int codigo) const;
    QString doy_codigo_dgi(int codigo) const;
    QString doy_codigo_externo(int codigo) const;
    int doy_codigo_por_externo(const QString &texto) const;
    // Every name with its code, sorted as a pick list sorts.
    using CatalogoCache::opciones;
    // The currencies offered for invoicing (mone_fact 1), codes attached, in
    // the copy's order.
    QList<OpcionClave> opciones_facturacion() const;
    // The currencies with a LATU code, codes attached, in the copy's order.
    QList<OpcionClave> opciones_latu() const;
    // One row per currency but 840, in the copy's order: its name (the first
    // column of a grid).
    QList<QStringList> filas_sin_dolar() const;

    // ---- on the database ----
    void setFacturacion(int codigo);
    void limpioFacturacion();
    void set_codigo_externo(int codigo, const QString &texto);
    // One row per currency but 840, read ordered by name: its name (the
    // first column of the exchange-rate grid).
    QList<QStringList> filas_arbitrajes();
    // One row per currency, read ordered by name: the code, the name.
    QList<QStringList> filas_codigo_nombre();

private:
    int fila_nombre(const QString &nombre) const;
    std::unique_ptr<TVlxQuery> cons1;
};

// The decimals of an amount in that currency (ISO 4217 minor units): 0 for
// the peso chileno, the yen and the guarani, 2 for every other currency and
// for none.
int decimales_moneda(int codigo);

extern Tmonedas *monedas;
