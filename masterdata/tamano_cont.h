#pragma once
// Container sizes and types (TR600120, copied into memory on first use):
// text code, name, refrigerated flag `frio` ("T") and TEUs.
#include "masterdata/catalogo_cache.h"

class QComboBox;
class QTreeWidget;

class TTamano_cont : public CatalogoCache {
public:
    explicit TTamano_cont(DBConn *db) : CatalogoCache(db) { construyo_copia("TR600120"); }
    QString doy_nombre(const QString &codigo) const { return CatalogoCache::doy_nombre(codigo); }
    QString doy_codigo(const QString &nombre) const { return doy_codigo_texto(nombre); }
    void cargo_combo(QComboBox *combo) const { CatalogoCache::cargo_combo(combo); }
    void cargo_combo_codigos(QComboBox *combo) const { cargo_combo_codigo(combo); }
    void cargoLista(QTreeWidget *lv) const { CatalogoCache::cargoLista(lv); }
    // The last row with that name has frio "T".
    bool es_frio(const QString &nombre) const;
    bool existe(const QString &codigo) const { return existe_codigo(codigo); }
    // TEUs of the last row with that code; 0 when none.
    int doy_teus(const QString &codigo) const;
};

extern TTamano_cont *tamano_cont;
