#include "printing/documentos.h"

TDocumentos *documentos = nullptr;

TDocumento::TDocumento(DBConn *dbDNA, DBConn *dbCarv)
    : Plantilla(dbDNA, dbCarv),
      JuegoDatosMic(dbDNA),
      JuegoDatosCrt(dbDNA),
      JuegoDatosMicCrt(dbDNA),
      Datos_Impresion(dbCarv, dbDNA),
      mic(dbCarv),
      crt(dbCarv)
{
    // The run's three data sets hold the same definitions: copied when they
    // are there, read otherwise.
    DatosImpresion_t *juegos[3] = {&JuegoDatosMic, &JuegoDatosCrt, &JuegoDatosMicCrt};
    for (int i = 0; i < 3; ++i) {
        if (datos_impresion[i])
            juegos[i]->CopioDefinicion(*datos_impresion[i]);
        else
            juegos[i]->CargoPorCodigo(i + 1);
    }
}

TDocumentos::TDocumentos(DBConn *dbDNA, DBConn *dbCarv) : BaseDNA(dbDNA), BaseCarv(dbCarv), doc_(dbDNA, dbCarv) {}
