#include "documents/objetos.h"

#include "documents/afectaciones_crt.h"
#include "documents/consolidado.h"
#include "documents/crt.h"
#include "documents/mic.h"
#include "documents/mics_lista.h"
#include "documents/operador_economico_autorizado.h"

void creo_mic(DBConn *dbMic) { mic = new mic_t(dbMic); }
void creo_crt(DBConn *dbMic) { crt = new crt_t(dbMic); }
void creo_afectaciones_crt(DBConn *dbMic) { afectaciones_crt = new afectaciones_crt_t(dbMic); }
void creo_operador_economico_autorizado(DBConn *dbDNA)
{
    operador_economico_autorizado = new TOperadorEconomicoAutorizadoRol(dbDNA, false);
}
void creo_mics_lista(DBConn *dbMic) { mics_lista = new mics_lista_t(dbMic); }
// The consolidation's tables, created when missing; each action on
// consolidations works on an object of its own.
void creo_consolidado(DBConn *dbMic) { Consolidado_t tablas(dbMic); }
