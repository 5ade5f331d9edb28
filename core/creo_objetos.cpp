#include <QDir>

#include "core/ajustes.h"
#include "core/config.h"
#include "masterdata/ciudades.h"
#include "masterdata/aduanas.h"
#include "masterdata/clientes.h"
#include "masterdata/lugar_operativo.h"
#include "masterdata/representante.h"
#include "masterdata/empresas.h"
#include "core/menu.h"
#include "core/registro.h"
#include "core/tt.h"
#include "masterdata/bultos.h"
#include "masterdata/camiones.h"
#include "masterdata/chofer.h"
#include "masterdata/propietarios.h"
#include "masterdata/ruta.h"
#include "masterdata/semis.h"
#include "masterdata/paises.h"
#include "masterdata/tipos_impresion.h"
#include "masterdata/lugares.h"
#include "masterdata/tipo_doc_personal.h"
#include "masterdata/monedas.h"
#include "masterdata/te_tipo_precinto.h"
#include "masterdata/deposito_def.h"
#include "masterdata/errores_dna.h"
#include "masterdata/calificadores_contenedores.h"
#include "masterdata/tamano_cont.h"
#include "masterdata/tipo_doc_dgi.h"
#include "masterdata/condicion.h"
#include "masterdata/prorrateos.h"
#include "masterdata/tipo_transp.h"
#include "messaging/te_tipos_mensajes.h"

TVlxQuery *cons_mic = nullptr, *cons_dna = nullptr, *cons_mic2 = nullptr, *cons_mic3 = nullptr, *cons_mic4 = nullptr;

// The global data objects, created once in this fixed order. Each class's
// constructor creates its tables when missing. Objects whose classes are not
// part of this build yet keep their place as comments.
void creo_objetos(DBConn *dbMic, DBConn *dbDNA)
{
    auto paso = [](const char *nombre) { if (t) t->log(nombre); };
    (void)dbDNA;

    paso("chofer");                     // 1  __chofer (dbMic)
    chofer = new chofer_t(dbMic);
    paso("camiones");                   // 2  __camiones (dbMic)
    camiones = new camiones_t(dbMic);
    paso("representante");              // 3  __representante (dbMic)
    representante = new representante_t(dbMic);
    paso("Consolidado");                // 4  __Consolidado (dbMic)
    paso("semis");                      // 5  __semis (dbMic)
    semis = new semis_t(dbMic);
    paso("Ciudades");                   // 6  __Ciudades (dbMic)
    Ciudades = new ciudades_t(dbMic);
    paso("mic");                        // 7  __mic (dbMic)
    paso("crt");                        // 8  __crt (dbMic)
    paso("afectaciones_crt");           // 9  __afectaciones_crt (dbMic)
    paso("transportista");              // 10 __transportista (dbMic)
    transportista = new transportista_t(dbMic);
    paso("despachante");                // 11 __despachante (dbMic)
    despachante = new despachante_t(dbMic);
    paso("empresa");                    // 12 __empresa (dbMic)
    empresa = new empresa_t(dbMic);
    paso("propietarios");               // 13 __propietarios (dbMic)
    propietarios = new propietarios_t(dbMic);
    paso("ruta");                       // 14 __ruta (dbMic)
    ruta = new ruta_t(dbMic);
    paso("numeros_mensajes");           // 15 __numeros_mensajes (dbMic)
    paso("destinos");                   // 16 __destinos (dbMic)
    paso("origenes");                   // 17 __origenes (dbMic)
    paso("datos");                      // 18 Tdatos (dbMic, dbDNA)
    paso("TiposImpresion");             // 19 __TiposImpresion (dbDNA)
    TiposImpresion = new TiposImpresion_t(dbDNA);
    paso("armado_campos");              // 20 TArmado_campos (dbMic, dbDNA)
    paso("Crt_Bultos");                 // 21 __Crt_Bultos (dbDNA)
    paso("lugares");                    // 22 __lugares (dbDNA)
    lugares = new lugares_t(dbDNA);
    paso("Tipo_Doc_Personal");          // 23 __Tipo_Doc_Personal (dbDNA)
    Tipo_Doc_Personal = new Tipo_Doc_Personal_t(dbDNA);
    paso("voucher");                    // 24 __voucher (dbDNA)
    paso("te_tipos_mensajes");          // 25 __te_tipos_mensajes (dbDNA)
    te_tipos_mensajes = new te_tipos_mensajes_t(dbDNA);
    paso("aduanas");                    // 26 __aduanas (dbDNA, dbMic)
    aduanas = new aduanas_t(dbDNA, dbMic);
    paso("clientes");                   // 27 __clientes (dbMic, dbMic)
    clientes = new clientes_t(dbMic, dbMic);
    paso("monedas");                    // 28 Tmonedas (dbDNA)
    monedas = new Tmonedas(dbDNA, false);
    paso("te_tipo_precinto");           // 29 __te_tipo_precinto (dbDNA)
    te_tipo_precinto = new te_tipo_precinto_t(dbDNA);
    paso("menu");                       // 30 __menu (dbDNA)
    menu = new menu_t(dbDNA);
    paso("bultos");                     // 31 __bultos (dbMic, dbDNA)
    bultos = new bultos_t(dbMic, dbDNA);
    paso("deposito_def");               // 32 __deposito_def (dbDNA)
    deposito_def = new deposito_def_t(dbDNA);
    paso("errores_dna");                // 33 __errores_dna (dbDNA)
    errores_dna = new errores_dna_t(dbDNA);
    paso("lugar_operativo");            // 34 __lugar_operativo (dbDNA)
    lugar_operativo = new lugar_operativo_t(dbDNA);
    paso("calificadores_contenedores"); // 35 TCalificadores_Contenedores (dbDNA)
    calificadores_contenedores = new TCalificadores_Contenedores(dbDNA);
    paso("tamano_cont");                // 36 TTamano_cont (dbDNA)
    tamano_cont = new TTamano_cont(dbDNA);
    paso("tipo_doc_DGI");               // 37 TTipo_doc_DGI (dbDNA)
    tipo_doc_DGI = new TTipo_doc_DGI(dbDNA);
    paso("condicion");                  // 38 Tcondicion (dbDNA)
    condicion = new Tcondicion(dbDNA);
    paso("paises");                     // 39 TPaises (dbDNA)
    paises = new TPaises(dbDNA);
    paso("operador_economico_autorizado"); // 40 TOperadorEconomicoAutorizado (dbDNA)
    paso("prorrateos");                 // 41 __prorrateos (dbDNA)
    prorrateos = new prorrateos_t(dbDNA);
    paso("PlantillaImpresion");         // 42 __PlantillaImpresion (dbDNA, dbMic)
    paso("datos_impresion");            // 43 __DatosImpresion x3 (dbDNA)
    paso("leyendas");                   // 44 __leyendas (dbMic)
    paso("CamposPDF");                  // 45 __CamposPDF (dbDNA, dbMic)
    paso("tipo_transp");                // 46 __tipo_transp (dbDNA)
    tipo_transp = new tipo_transp_t(dbDNA);

    paso("cons_mic");                   // 47
    cons_mic = new TVlxQuery(dbMic, true);
    cons_dna = new TVlxQuery(dbDNA, true);
    // 48 migration window: only when clientes created its table at this start.
    paso("Mics_a_Enviar");              // 49 __Mics_a_Enviar
    paso("mics_lista");                 // 50 __mics_lista (dbMic)
    paso("config");                     // 51 __config (dbMic)
    config = new config_t(dbMic);
    config->dir_temp = QDir::tempPath() + "/carvant";
    config->dir_pdf = ajustes::DIR_PDF.texto();
    paso("documentos");                 // 52 TDocumentos (dbDNA, dbMic)
    paso("firmador_x509");              // 53 TX509Signer
    paso("certificado_x509");           // 54 TX509Certificate
    paso("soap_dna");                   // 55 TSoapDNA
    paso("cons_mic2");                  // 56
    cons_mic2 = new TVlxQuery(dbMic, true);
    cons_mic3 = new TVlxQuery(dbMic, true);
    cons_mic4 = new TVlxQuery(dbMic, true);
}
