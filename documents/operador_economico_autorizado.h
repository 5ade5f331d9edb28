#pragma once
// The roles an authorized economic operator may play in a trip: a copy of the
// reference table `opecoautoriz` (codes as text, names), read on first use.
#include "masterdata/catalogo_cache.h"

class TOperadorEconomicoAutorizadoRol : public CatalogoCache {
public:
    // `cod`: names shown as "code - name".
    TOperadorEconomicoAutorizadoRol(DBConn *db, bool cod);
    QString doy_nombre(const QString &cod) const { return CatalogoCache::doy_nombre(cod); }
    QString doy_codigo(const QString &nom) const { return doy_codigo_texto(nom); }
    // The role names, sorted, each with its code.
    using CatalogoCache::cargo_combo;
};

extern TOperadorEconomicoAutorizadoRol *operador_economico_autorizado;
