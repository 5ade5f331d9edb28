#pragma once
// The master data and document objects the manifest message reads, each on
// the database that holds its table as the program's start-up makes them
// (`db` the operational one, `dna` the customs reference one), with their
// global pointers aimed at them while they live (cleared again on destruction).
#include "documents/afectaciones_crt.h"
#include "documents/crt.h"
#include "documents/mic.h"
#include "masterdata/aduanas.h"
#include "masterdata/camiones.h"
#include "masterdata/chofer.h"
#include "masterdata/ciudades.h"
#include "masterdata/clientes.h"
#include "masterdata/empresas.h"
#include "masterdata/lugar_operativo.h"
#include "masterdata/propietarios.h"
#include "masterdata/semis.h"
#include "masterdata/tipo_doc_personal.h"

struct GlobalesMensaje {
    GlobalesMensaje(DBConn *db, DBConn *dna)
        : chofer_(db),
          camiones_(db),
          semis_(db),
          ciudades_(db),
          propietarios_(db),
          empresa_(db),
          clientes_(db, db),
          tipos_(dna),
          aduanas_(dna, db),
          lugares_(dna),
          crt_(db),
          afectaciones_(db),
          mic_(db)
    {
        chofer = &chofer_;
        camiones = &camiones_;
        semis = &semis_;
        Ciudades = &ciudades_;
        propietarios = &propietarios_;
        empresa = &empresa_;
        clientes = &clientes_;
        Tipo_Doc_Personal = &tipos_;
        aduanas = &aduanas_;
        lugar_operativo = &lugares_;
        crt = &crt_;
        afectaciones_crt = &afectaciones_;
        mic = &mic_;
    }
    ~GlobalesMensaje()
    {
        chofer = nullptr;
        camiones = nullptr;
        semis = nullptr;
        Ciudades = nullptr;
        propietarios = nullptr;
        empresa = nullptr;
        clientes = nullptr;
        Tipo_Doc_Personal = nullptr;
        aduanas = nullptr;
        lugar_operativo = nullptr;
        crt = nullptr;
        afectaciones_crt = nullptr;
        mic = nullptr;
    }
    GlobalesMensaje(const GlobalesMensaje &) = delete;
    GlobalesMensaje &operator=(const GlobalesMensaje &) = delete;

    chofer_t chofer_;
    camiones_t camiones_;
    semis_t semis_;
    ciudades_t ciudades_;
    propietarios_t propietarios_;
    empresa_t empresa_;
    clientes_t clientes_;
    Tipo_Doc_Personal_t tipos_;
    aduanas_t aduanas_;
    lugar_operativo_t lugares_;
    crt_t crt_;
    afectaciones_crt_t afectaciones_;
    mic_t mic_;
};
