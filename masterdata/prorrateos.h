#pragma once
// Proration kinds of freight and insurance (TR000015, read directly): 1 gross
// weight, 2 packages, 3 value.
#include "masterdata/catalogo_directo.h"

class QComboBox;

class prorrateos_t : public CatalogoDirecto {
public:
    explicit prorrateos_t(DBConn *db) : CatalogoDirecto(db) {}
    // Clears it; the names in code order.
    void Cargo_combo(QComboBox *combo);
    QString doy_nombre(int codigo);
    int doy_codigo(const QString &nombre);
};

extern prorrateos_t *prorrateos;
