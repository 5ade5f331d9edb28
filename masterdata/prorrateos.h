#pragma once
// Proration kinds of freight and insurance (TR000015, read directly): 1 gross
// weight, 2 packages, 3 value.
#include "masterdata/catalogo_directo.h"

class prorrateos_t : public CatalogoDirecto {
public:
    explicit prorrateos_t(DBConn *db) : CatalogoDirecto(db) {}
    // The names in code order; empty names left out.
    QStringList nombres();
    QString doy_nombre(int codigo);
    int doy_codigo(const QString &nombre);
};

extern prorrateos_t *prorrateos;
