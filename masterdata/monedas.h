#pragma once
// Currencies (D0000010 of the customs reference database), identified by the
// ISO 4217 numeric code (the euro is coded 902). The table is created and seeded
// with 25 currencies when missing; the whole table is copied into memory on
// first use, with the column `moneda` answering to "nombre".
//
//     int c = monedas->doy_codigo("DOLARES AMERICANOS");   // 840
//     monedas->cargo_combo(combo);                          // names, codes attached
//     monedas->setFacturacion(858);                         // database; the copy is not reloaded
#include <QString>

#include "masterdata/catalogo_cache.h"

class QComboBox;
class QTableWidget;
class QTreeWidget;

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
    void cargo_combo(QComboBox *combo) const;
    // The currencies offered for invoicing (mone_fact 1), in the copy's order.
    void cargo_monedas_fact(QComboBox *combo) const;
    // The currencies with a LATU code, in the copy's order.
    void cargo_combo_latu(QComboBox *combo) const;
    // Every currency but 840 in the first column, from the copy.
    void Cargo_Grid(QTableWidget *grid) const;

    // ---- on the database ----
    void setFacturacion(int codigo);
    void limpioFacturacion();
    void set_codigo_externo(int codigo, const QString &texto);
    // Every currency but 840 in the first column, read ordered by name.
    void cargo_stringGrig_arbitrajes(QTableWidget *grid);
    void listoCodigoDescripcion(QTreeWidget *lv);

private:
    int fila_nombre(const QString &nombre) const;
    std::unique_ptr<TVlxQuery> cons1;
};

// The decimals of an amount in that currency (ISO 4217 minor units): 0 for
// the peso chileno, the yen and the guarani, 2 for every other currency and
// for none.
int decimales_moneda(int codigo);

extern Tmonedas *monedas;
