#pragma once
// Sale conditions (D0000026, copied into memory on first use): name in the
// column `Condicion`, which the copy answers to as "nombre"; the flags of what
// the price includes (freight, insurance, expenses) and the validity desde..hasta.
#include <QString>
#include <QStringList>

#include "masterdata/catalogo_cache.h"

class Tcondicion : public CatalogoCache {
public:
    explicit Tcondicion(DBConn *db);

    QString nombre;
    bool flete = false;
    bool seguro = false;
    bool gastos = false;

    // The names valid on `fecha` (days since 1899-12-30): both limits filled
    // and desde <= date <= hasta, compared as yyyyMMdd texts; table order.
    QStringList nombres_vigentes(double fecha) const;
    // Loads the flags of the rows with that name; false (and nothing cleared) when none.
    bool cargo(const QString &n);
    QString doy_signo(const QString &n) const;
    QString doy_signo_por_cod(int codigo) const;
    int doy_codigo(const QString &n) const { return CatalogoCache::doy_codigo(n); }
};

extern Tcondicion *condicion;
