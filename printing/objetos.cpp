#include "printing/objetos.h"

#include "printing/datos_impresion.h"
#include "printing/plantilla_impresion.h"

void creo_PlantillaImpresion(DBConn *dbDNA, DBConn *dbMic) { PlantillaImpresion = new PlantillaImpresion_t(dbDNA, dbMic); }

void creo_datos_impresion(DBConn *dbDNA)
{
    for (int i = 0; i < 3; ++i) {
        datos_impresion[i] = new DatosImpresion_t(dbDNA);
        datos_impresion[i]->CargoPorCodigo(i + 1);
    }
}
