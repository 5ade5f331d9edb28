#pragma once
// What the document tests ask of the stored documents and that the program
// itself never asks: read straight from the tables, or done the way the
// program does it elsewhere.
#include <gtest/gtest.h>

#include <QString>

#include "core/referencias.h"
#include "documents/operadores_economicos.h"
#include "support/base_prueba.h"

// Whether some line of the CRT keeps its balance flag; the header's flag,
// kept in the same unit, must say the same.
inline bool tiene_saldo(DBConn *db, int cod_crt)
{
    const bool lineas =
        valor(db, "select count(*) from TR600003 where saldo=1 and numero=" + QString::number(cod_crt)) != "0";
    EXPECT_EQ(valor(db, "select saldo from TR600004 where codigo=" + QString::number(cod_crt)), lineas ? "1" : "0")
        << "the header's balance flag of CRT " << cod_crt;
    return lineas;
}

// What a master record's delete does to the documents' table `tabla`: every
// reference to `codigo` registered there set to 0.
inline void borro_referencias(DBConn *db, Maestro m, int codigo, const QString &tabla)
{
    for (const Referencia &r : referencias(m))
        if (r.tabla == tabla)
            ejecuto(db, "update " + r.tabla + " set " + r.columna + "=0 where " + r.columna + "=" +
                            QString::number(codigo));
}

// Whether the list holds the operator of that country and tax id.
inline bool es_oea(const TOperadoresEconomicosAutorizados &l, int pais, const QString &id_fiscal)
{
    for (const TOperadorEconomicoAutorizado &o : l)
        if (o.Pais == pais && o.IdFiscal == id_fiscal)
            return true;
    return false;
}
