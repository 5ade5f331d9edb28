/*
 * Creates printing's global objects on the connections it is given. The order of the two
 * connections varies between creators, and both have the same type, so the compiler won't notice a
 * swap.
 */
#include "printing/objetos.h"

#include "printing/armado_campos.h"
#include "printing/datos_impresion.h"
#include "printing/documentos.h"
#include "printing/leyendas.h"
#include "printing/plantilla_impresion.h"
#include "printing/tdatos.h"

void creo_datos(DBConn *dbMic, DBConn *dbDNA) { datos = new Tdatos(dbMic, dbDNA); }
void creo_armado_campos(DBConn *dbMic, DBConn *dbDNA) { armado_campos = new TArmado_campos(dbMic, dbDNA); }
void creo_leyendas(DBConn *dbMic) { leyendas = new leyendas_t(dbMic); }

void creo_PlantillaImpresion(DBConn *dbDNA, DBConn *dbMic)
{
    PlantillaImpresion = new PlantillaImpresion_t(dbDNA, dbMic);
}

void creo_datos_impresion(DBConn *dbDNA)
{
    for (int i = 0; i < 3; ++i) {
        datos_impresion[i] = new DatosImpresion_t(dbDNA);
        // Slots count from 0 and codes from 1: `datos_impresion[0]` loads code 1.
        datos_impresion[i]->CargoPorCodigo(i + 1);
    }
}

void creo_documentos(DBConn *dbDNA, DBConn *dbMic) { documentos = new TDocumentos(dbDNA, dbMic); }
