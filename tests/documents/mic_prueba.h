#pragma once
// Fixture of the manifest tests: a fresh database of each engine with the CRT
// tables the balances read, and the manifest object on it.
#include <gtest/gtest.h>

#include <QStringList>
#include <memory>

#include "core/referencias.h"
#include "documents/crt.h"
#include "documents/mic.h"
#include "support/dialogos_grabados.h"
#include "support/tablas_prueba.h"
#include "support/vuelcos_prueba.h"

// The CRT tables, as the CRT object creates them.
inline void creo_tablas_crt(DBConn *db) { crt_t c(db); }

// A CRT with lines of the given packages, every line with its balance (and
// its header saying so).
inline void agrego_crt(DBConn *db, int codigo, const QString &numero, const QList<double> &bultos)
{
    ejecuto(db, QString("insert into TR600004 (codigo, numero, empresa, saldo) values (%1, '%2', 1, %3)")
                    .arg(codigo)
                    .arg(numero)
                    .arg(bultos.isEmpty() ? 0 : 1));
    for (int i = 0; i < bultos.size(); ++i)
        ejecuto(db, QString("insert into TR600003 (numero, linea, bultos, valor, pesobruto, saldo) "
                            "values (%1, %2, %3, 100, 50, 1)")
                        .arg(codigo)
                        .arg(i + 1)
                        .arg(bultos[i]));
}

// The balance flags of a CRT's lines, in line order; the header's flag,
// kept in the same unit, must say whether any line keeps a balance.
inline QStringList saldos(DBConn *db, int crt)
{
    const QStringList l =
        filas(db, "select saldo from TR600003 where numero=" + QString::number(crt) + " order by linea");
    EXPECT_EQ(valor(db, "select saldo from TR600004 where codigo=" + QString::number(crt)), l.contains("1") ? "1" : "0")
        << "the header's balance flag of CRT " << crt;
    return l;
}

class PruebaMic : public PruebaEnMotor {
protected:
    void SetUp() override
    {
        PruebaEnMotor::SetUp();
        if (IsSkipped())
            return;
        olvido_referencias();
        creo_tablas_crt(db);
        objeto = std::make_unique<mic_t>(db);
        mic = objeto.get();
    }
    void TearDown() override
    {
        mic = nullptr;
        objeto.reset();
    }
    // Allocates a CRT line to the manifest in memory.
    Mic_linea_t *asigno(mic_t &m, int crt, int linea, double bultos)
    {
        Mic_linea_t *l = m.crts.agrego_crt(crt)->lineas.agrego_linea(linea);
        l->bultos = bultos;
        l->valor = 10 * bultos;
        l->pesobruto = 2 * bultos;
        return l;
    }

    DialogosGrabados dialogos;
    std::unique_ptr<mic_t> objeto;
};
