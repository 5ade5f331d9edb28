/*
 * Connects the program's global objects to fresh databases for each test. SetUp loads the
 * reference data, swaps dbDNA and has the creo_ functions make the objects; TearDown deletes them
 * and puts the former dbDNA back.
 */
#pragma once
// A fresh operational database of each engine with the master-data and
// document objects the listings and the export read, and a reference database
// of its own with the shipped reference data.
#include <QTemporaryDir>
#include <utility>

#include "core/carga_sql.h"
#include "core/dbconn.h"
#include "core/referencias.h"
#include "documents/crt.h"
#include "documents/mic.h"
#include "documents/objetos.h"
#include "masterdata/camiones.h"
#include "masterdata/chofer.h"
#include "masterdata/ciudades.h"
#include "masterdata/clientes.h"
#include "masterdata/empresas.h"
#include "masterdata/objetos.h"
#include "masterdata/paises.h"
#include "masterdata/propietarios.h"
#include "masterdata/semis.h"
#include "support/tablas_prueba.h"

// Taking the pointer by reference lets it clear the global itself, so no later code sees a freed
// object. A null pointer is fine, as delete ignores it.
template <class T>
void borro_objeto(T *&p)
{
    delete p;
    p = nullptr;
}

class BasesListados : public PruebaEnMotor {
protected:
    void SetUp() override
    {
        PruebaEnMotor::SetUp();
        if (IsSkipped())
            return;
        cargo_carpeta_sql(db_dna(), QString(DOVEZIRUV_SOURCE_DIR) + "/data/dna");
        // The swap comes before the creo_ calls, so the new reference database is already the
        // global one while they run.
        dna_antes = std::exchange(dbDNA, db_dna());
        olvido_referencias();
        creo_chofer(db);
        creo_camiones(db);
        creo_semis(db);
        creo_Ciudades(db);
        creo_mic(db);
        creo_crt(db);
        creo_empresa(db);
        creo_propietarios(db);
        creo_clientes(db, db);
        creo_paises(db_dna());
    }
    void TearDown() override
    {
        // Without a database SetUp stopped before the swap, and going on would overwrite dbDNA
        // with the null in dna_antes.
        if (!base)
            return;
        borro_objeto(paises);
        borro_objeto(clientes);
        borro_objeto(propietarios);
        borro_objeto(empresa);
        borro_objeto(crt);
        borro_objeto(mic);
        borro_objeto(semis);
        borro_objeto(camiones);
        borro_objeto(chofer);
        borro_objeto(Ciudades);
        dbDNA = dna_antes;
    }
    QTemporaryDir dir;
    DBConn *dna_antes = nullptr;
};
