/*
 * Fills master data's global pointers: each creator builds one object with new on the connections
 * it receives and stores it in the global variable the rest of the program reads. The three
 * pointers whose definitions are paises, propietarios and representante start as null, so code
 * that uses them directly must run after their creator. Nothing here deletes or tests an earlier
 * object, so each creator is meant to run once. An exception from a constructor leaves the pointer
 * as it was and reaches the caller.
 */
#include "masterdata/objetos.h"

#include "masterdata/aduanas.h"
#include "masterdata/bultos.h"
#include "masterdata/calificadores_contenedores.h"
#include "masterdata/camiones.h"
#include "masterdata/chofer.h"
#include "masterdata/ciudades.h"
#include "masterdata/clientes.h"
#include "masterdata/condicion.h"
#include "masterdata/deposito_def.h"
#include "masterdata/empresas.h"
#include "masterdata/errores_dna.h"
#include "masterdata/lugar_operativo.h"
#include "masterdata/lugares.h"
#include "masterdata/monedas.h"
#include "masterdata/paises.h"
#include "masterdata/propietarios.h"
#include "masterdata/prorrateos.h"
#include "masterdata/representante.h"
#include "masterdata/ruta.h"
#include "masterdata/semis.h"
#include "masterdata/tamano_cont.h"
#include "masterdata/te_tipo_precinto.h"
#include "masterdata/tipo_doc_dgi.h"
#include "masterdata/tipo_doc_personal.h"
#include "masterdata/tipo_transp.h"
#include "masterdata/tipos_impresion.h"

void creo_chofer(DBConn *dbMic) { chofer = new chofer_t(dbMic); }
void creo_camiones(DBConn *dbMic) { camiones = new camiones_t(dbMic); }
// The constructor prepares TR600029 and, on an older table, also tries to add a unique key index.
void creo_representante(DBConn *dbMic) { representante = new representante_t(dbMic); }
void creo_semis(DBConn *dbMic) { semis = new semis_t(dbMic); }
void creo_Ciudades(DBConn *dbMic) { Ciudades = new ciudades_t(dbMic); }
void creo_transportista(DBConn *dbMic) { transportista = new transportista_t(dbMic); }
void creo_despachante(DBConn *dbMic) { despachante = new despachante_t(dbMic); }
void creo_empresa(DBConn *dbMic) { empresa = new empresa_t(dbMic); }
void creo_propietarios(DBConn *dbMic) { propietarios = new propietarios_t(dbMic); }
void creo_ruta(DBConn *dbMic) { ruta = new ruta_t(dbMic); }
void creo_TiposImpresion(DBConn *dbDNA) { TiposImpresion = new TiposImpresion_t(dbDNA); }
void creo_lugares(DBConn *dbDNA) { lugares = new lugares_t(dbDNA); }
void creo_Tipo_Doc_Personal(DBConn *dbDNA) { Tipo_Doc_Personal = new Tipo_Doc_Personal_t(dbDNA); }
// Reference connection first, then the company one, the reverse of creo_bultos; both are DBConn
// pointers, so the compiler accepts them swapped.
void creo_aduanas(DBConn *dbDNA, DBConn *dbMic) { aduanas = new aduanas_t(dbDNA, dbMic); }
void creo_clientes(DBConn *db, DBConn *dbFact) { clientes = new clientes_t(db, dbFact); }
void creo_monedas(DBConn *dbDNA) { monedas = new Tmonedas(dbDNA, false); }
void creo_te_tipo_precinto(DBConn *dbDNA) { te_tipo_precinto = new te_tipo_precinto_t(dbDNA); }
// The company connection goes first here, unlike in creo_aduanas.
void creo_bultos(DBConn *dbMic, DBConn *dbDNA) { bultos = new bultos_t(dbMic, dbDNA); }
void creo_deposito_def(DBConn *dbDNA) { deposito_def = new deposito_def_t(dbDNA); }
void creo_errores_dna(DBConn *dbDNA) { errores_dna = new errores_dna_t(dbDNA); }
void creo_lugar_operativo(DBConn *dbDNA) { lugar_operativo = new lugar_operativo_t(dbDNA); }
void creo_calificadores_contenedores(DBConn *dbDNA)
{
    calificadores_contenedores = new TCalificadores_Contenedores(dbDNA);
}
void creo_tamano_cont(DBConn *dbDNA) { tamano_cont = new TTamano_cont(dbDNA); }
void creo_tipo_doc_DGI(DBConn *dbDNA) { tipo_doc_DGI = new TTipo_doc_DGI(dbDNA); }
void creo_condicion(DBConn *dbDNA) { condicion = new Tcondicion(dbDNA); }
// Until this has run, codigo_pais answers 0 and nombre_pais an empty name, whatever they are
// asked.
void creo_paises(DBConn *dbDNA) { paises = new TPaises(dbDNA); }
void creo_prorrateos(DBConn *dbDNA) { prorrateos = new prorrateos_t(dbDNA); }
void creo_tipo_transp(DBConn *dbDNA) { tipo_transp = new tipo_transp_t(dbDNA); }
