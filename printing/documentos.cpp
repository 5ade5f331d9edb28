/*
 * Constructing a job loads its three data sets at once, by the fixed codes 1, 2 and 3, so both
 * connections must be usable by then.
 */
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
    JuegoDatosMic.CargoPorCodigo(1);
    JuegoDatosCrt.CargoPorCodigo(2);
    JuegoDatosMicCrt.CargoPorCodigo(3);
}

TDocumentos::TDocumentos(DBConn *dbDNA, DBConn *dbCarv) : BaseDNA(dbDNA), BaseCarv(dbCarv), doc_(dbDNA, dbCarv) {}
