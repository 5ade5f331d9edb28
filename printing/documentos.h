#pragma once
// The print job: its own template, the three print data sets (1 MIC face
// sheet, 2 CRT, 3 continuation sheet), stored print values and the manifest
// and CRT it prints, so that printing never disturbs the window's globals.
#include <memory>

#include "documents/crt.h"
#include "documents/mic.h"
#include "printing/datos_impresion.h"
#include "printing/plantilla_impresion.h"
#include "printing/tdatos.h"

class DBConn;

class TDocumento {
public:
    TDocumento(DBConn *dbDNA, DBConn *dbCarv);

    int tipo = 0;
    int Copia = 0;           // the current pass, from 1
    int TotMarcadas = 0;     // marked legends
    int TotImpresiones = 0;  // passes
    PlantillaImpresion_t Plantilla;
    DatosImpresion_t JuegoDatosMic, JuegoDatosCrt, JuegoDatosMicCrt;
    Tdatos Datos_Impresion;
    mic_t mic;
    crt_t crt;
};

class TDocumentos {
public:
    TDocumentos(DBConn *dbDNA, DBConn *dbCarv);
    TDocumento *get_Doc() { return &doc_; }

    DBConn *BaseDNA, *BaseCarv;
    int tipo_bd = 2;

private:
    TDocumento doc_;
};

extern TDocumentos *documentos;
