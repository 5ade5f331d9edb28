#pragma once
#include "core/dbconn.h"

// The documents' global objects, one creator each, named after the object it
// creates; app/'s object creation calls them in start-up's fixed order.
void creo_mic(DBConn *dbMic);
void creo_crt(DBConn *dbMic);
void creo_afectaciones_crt(DBConn *dbMic);
void creo_operador_economico_autorizado(DBConn *dbDNA);
void creo_mics_lista(DBConn *dbMic);
void creo_consolidado(DBConn *dbMic);
