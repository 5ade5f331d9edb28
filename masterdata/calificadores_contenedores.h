/*
 * Opens the protected look-ups of CatalogoCache to callers for one catalogue. The constructor
 * names the table to copy, and the wrappers forward to the text-code versions, so the integer
 * look-ups of the base stay out of reach.
 */
#pragma once
// Container qualifiers (TR600119, copied into memory on first use), text codes.
#include "masterdata/catalogo_cache.h"

class QComboBox;
class QTreeWidget;

class TCalificadores_Contenedores : public CatalogoCache {
public:
    explicit TCalificadores_Contenedores(DBConn *db) : CatalogoCache(db) { construyo_copia("TR600119"); }
    QString doy_nombre(const QString &codigo) const { return CatalogoCache::doy_nombre(codigo); }
    QString doy_codigo(const QString &nombre) const { return doy_codigo_texto(nombre); }
    void cargo_combo(QComboBox *combo) const { CatalogoCache::cargo_combo(combo); }
    void cargoLista(QTreeWidget *lv) const { CatalogoCache::cargoLista(lv); }
};

extern TCalificadores_Contenedores *calificadores_contenedores;
