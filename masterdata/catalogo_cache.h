#pragma once
// A reference catalogue kept as an in-memory copy (countries, currencies,
// tax-authority document types, sale conditions, container qualifiers and
// sizes). The constructor says what to copy; the table is read the first time
// a look-up asks, and never again during the run.
//
// Usage: derive, name the copy in the constructor and publish the look-ups the
// class offers with `using`:
//
//     class TTamano_cont : public CatalogoCache {
//     public:
//         explicit TTamano_cont(DBConn *db) : CatalogoCache(db) { construyo_copia("TR600120"); }
//         using CatalogoCache::cargo_combo;        // names, codes attached, sorted
//         QString doy_codigo(const QString &n) const { return doy_codigo_texto(n); }
//     };
//
// The rarer questions of a class go to the database through `cons()` (the
// direct helpers of CatalogoDirecto).
#include <memory>

#include "core/cache_datos.h"
#include "masterdata/catalogo_directo.h"

class QTreeWidget;

class CatalogoCache : public CatalogoDirecto {
public:
    explicit CatalogoCache(DBConn *db);
    ~CatalogoCache() override;

    // The copy itself (getData).
    TVlxClientDataset &getData() { return *Data; }
    bool activa() const { return Data && Data->activa(); }

protected:
    // The copy of "select * from tabla [where] [order by]", read on first use;
    // with `cod`, names read "code - name" (codes left-filled with "0" to `largo`).
    void construyo_copia(const QString &tabla, const QString &orden = {}, const QString &where = {}, bool cod = false,
                         int largo = 0);

    // Look-ups on the copy (0 or "" when none or when the copy is inactive).
    int doy_codigo(const QString &nombre) const;
    QString doy_codigo_texto(const QString &nombre) const;
    QString doy_nombre(int codigo) const;
    QString doy_nombre(const QString &codigo) const;
    bool existe_codigo(int codigo) const;
    bool existe_codigo(const QString &codigo) const;
    // Names with their codes attached, sorted; the only item selected.
    void cargo_combo(QComboBox *combo) const;
    // Every name with its code, sorted by the text's characters (as a pick
    // list sorts). An inactive copy gives none.
    QList<OpcionClave> opciones() const;
    // The text codes, sorted (integer codes add nothing).
    void cargo_combo_codigo(QComboBox *combo) const;
    // Clears the list; one item per row: the code as caption, the name as sub-item.
    void cargoLista(QTreeWidget *lv) const;

    // Rows whose `campo` equals the value (integer or exact text), in copy order.
    QList<int> filas_donde(const QString &campo, const QVariant &valor) const;
    // A column of the last / first matching row (NULL field when none).
    TVlxField valor_ultimo(const QString &campo, const QVariant &valor, const QString &resultado) const;
    TVlxField valor_primero(const QString &campo, const QVariant &valor, const QString &resultado) const;

    std::unique_ptr<TVlxClientDataset> Data;
};
