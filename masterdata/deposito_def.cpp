/*
 * Picks a customs office from two candidates and queries its default deposit: offices 0 and 7 give
 * 7.
 */
#include "masterdata/deposito_def.h"

deposito_def_t *deposito_def = nullptr;

int deposito_def_t::elijo_aduana(int aduana1, int aduana2)
{
    if (aduana1 > 0)
        return aduana1;
    if (aduana2 > 0)
        return aduana2;
    return 0;
}

QString deposito_def_t::doy_codigo(int aduana1, int aduana2)
{
    return texto({"select deposito from TR600014", "where aduana=" + QString::number(elijo_aduana(aduana1, aduana2))});
}
