#pragma once
// The default deposit of a customs office (TR600014, read directly).
#include "masterdata/catalogo_directo.h"

class deposito_def_t : public CatalogoDirecto {
public:
    explicit deposito_def_t(DBConn *db) : CatalogoDirecto(db) {}
    // The office: the first when both are above 0, else whichever is above 0,
    // else 0. Its deposit; empty when none.
    QString doy_codigo(int aduana1, int aduana2);
    static int elijo_aduana(int aduana1, int aduana2);
};

extern deposito_def_t *deposito_def;
