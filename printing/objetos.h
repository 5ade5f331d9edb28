#pragma once
#include "core/dbconn.h"

// Printing's global objects, one creator each, named after the object it
// creates; app/'s object creation calls them in start-up's fixed order.
void creo_datos(DBConn *dbMic, DBConn *dbDNA);
void creo_armado_campos(DBConn *dbMic, DBConn *dbDNA);
void creo_leyendas(DBConn *dbMic);
void creo_PlantillaImpresion(DBConn *dbDNA, DBConn *dbMic);
// The three print data sets: 1 manifest face sheet, 2 CRT, 3 continuation sheet.
void creo_datos_impresion(DBConn *dbDNA);
// The print job.
void creo_documentos(DBConn *dbDNA, DBConn *dbMic);
