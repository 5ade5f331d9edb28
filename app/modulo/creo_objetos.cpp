#include <QDir>

#include "app/modulo/tt.h"
#include "core/ajustes.h"
#include "core/config.h"
#include "core/menu.h"
#include "core/registro.h"
#include "documents/objetos.h"
#include "masterdata/objetos.h"
#include "messaging/destinos.h"
#include "messaging/objetos.h"
#include "messaging/origenes.h"
#include "messaging/reclamo_envio.h"
#include "messaging/soap_dna.h"
#include "messaging/ui/frm_aviso_user_pass.h"
#include "messaging/voucher.h"
#include "printing/campos_pdf.h"
#include "printing/crt_bultos.h"
#include "printing/objetos.h"

// The global data objects, created once in this fixed order, which
// interleaves subsystems: each subsystem's creator makes one object of its
// own, core's objects are made here. Each class's constructor creates its
// tables when missing. Objects whose classes are not part of this build yet
// keep their place as comments.
void creo_objetos(DBConn *dbMic, DBConn *dbDNA)
{
    auto paso = [](const char *nombre) {
        if (t)
            t->log(nombre);
    };

    // clang-format off
    paso("chofer");                     // 1  __chofer (dbMic)
    creo_chofer(dbMic);
    paso("camiones");                   // 2  __camiones (dbMic)
    creo_camiones(dbMic);
    paso("representante");              // 3  __representante (dbMic)
    creo_representante(dbMic);
    paso("Consolidado");                // 4  __Consolidado (dbMic)
    creo_consolidado(dbMic);
    paso("semis");                      // 5  __semis (dbMic)
    creo_semis(dbMic);
    paso("Ciudades");                   // 6  __Ciudades (dbMic)
    creo_Ciudades(dbMic);
    paso("mic");                        // 7  __mic (dbMic)
    creo_mic(dbMic);
    paso("crt");                        // 8  __crt (dbMic)
    creo_crt(dbMic);
    paso("afectaciones_crt");           // 9  __afectaciones_crt (dbMic)
    creo_afectaciones_crt(dbMic);
    paso("transportista");              // 10 __transportista (dbMic)
    creo_transportista(dbMic);
    paso("despachante");                // 11 __despachante (dbMic)
    creo_despachante(dbMic);
    paso("empresa");                    // 12 __empresa (dbMic)
    creo_empresa(dbMic);
    paso("propietarios");               // 13 __propietarios (dbMic)
    creo_propietarios(dbMic);
    paso("ruta");                       // 14 __ruta (dbMic)
    creo_ruta(dbMic);
    paso("numeros_mensajes");           // 15 __numeros_mensajes (dbMic)
    creo_numeros_mensajes(dbMic);
    paso("destinos");                   // 16 __destinos (dbMic)
    creo_destinos(dbMic);
    paso("origenes");                   // 17 __origenes (dbMic)
    creo_origenes(dbMic);
    paso("datos");                      // 18 Tdatos (dbMic, dbDNA)
    creo_datos(dbMic, dbDNA);
    paso("TiposImpresion");             // 19 __TiposImpresion (dbDNA)
    creo_TiposImpresion(dbDNA);
    paso("armado_campos");              // 20 TArmado_campos (dbMic, dbDNA)
    creo_armado_campos(dbMic, dbDNA);
    paso("Crt_Bultos");                 // 21 __Crt_Bultos (dbDNA)
    creo_Crt_Bultos(dbDNA);
    paso("lugares");                    // 22 __lugares (dbDNA)
    creo_lugares(dbDNA);
    paso("Tipo_Doc_Personal");          // 23 __Tipo_Doc_Personal (dbDNA)
    creo_Tipo_Doc_Personal(dbDNA);
    paso("voucher");                    // 24 __voucher (dbDNA, dbMic)
    creo_voucher(dbDNA, dbMic);
    paso("te_tipos_mensajes");          // 25 __te_tipos_mensajes (dbDNA)
    creo_te_tipos_mensajes(dbDNA);
    paso("aduanas");                    // 26 __aduanas (dbDNA, dbMic)
    creo_aduanas(dbDNA, dbMic);
    paso("clientes");                   // 27 __clientes (dbMic, dbMic)
    creo_clientes(dbMic, dbMic);
    paso("monedas");                    // 28 Tmonedas (dbDNA)
    creo_monedas(dbDNA);
    paso("te_tipo_precinto");           // 29 __te_tipo_precinto (dbDNA)
    creo_te_tipo_precinto(dbDNA);
    paso("menu");                       // 30 __menu (dbDNA)
    menu = new menu_t(dbDNA);
    paso("bultos");                     // 31 __bultos (dbMic, dbDNA)
    creo_bultos(dbMic, dbDNA);
    paso("deposito_def");               // 32 __deposito_def (dbDNA)
    creo_deposito_def(dbDNA);
    paso("errores_dna");                // 33 __errores_dna (dbDNA)
    creo_errores_dna(dbDNA);
    paso("lugar_operativo");            // 34 __lugar_operativo (dbDNA)
    // clang-format on
    creo_lugar_operativo(dbDNA);
    paso("calificadores_contenedores");  // 35 TCalificadores_Contenedores (dbDNA)
    creo_calificadores_contenedores(dbDNA);
    // clang-format off
    paso("tamano_cont");                // 36 TTamano_cont (dbDNA)
    creo_tamano_cont(dbDNA);
    paso("tipo_doc_DGI");               // 37 TTipo_doc_DGI (dbDNA)
    creo_tipo_doc_DGI(dbDNA);
    paso("condicion");                  // 38 Tcondicion (dbDNA)
    creo_condicion(dbDNA);
    paso("paises");                     // 39 TPaises (dbDNA)
    // clang-format on
    creo_paises(dbDNA);
    paso("operador_economico_autorizado");  // 40 TOperadorEconomicoAutorizado (dbDNA)
    creo_operador_economico_autorizado(dbDNA);
    // clang-format off
    paso("prorrateos");                 // 41 __prorrateos (dbDNA)
    creo_prorrateos(dbDNA);
    paso("PlantillaImpresion");         // 42 __PlantillaImpresion (dbDNA, dbMic)
    creo_PlantillaImpresion(dbDNA, dbMic);
    paso("datos_impresion");            // 43 __DatosImpresion x3 (dbDNA)
    creo_datos_impresion(dbDNA);
    paso("leyendas");                   // 44 __leyendas (dbMic)
    creo_leyendas(dbMic);
    paso("CamposPDF");                  // 45 __CamposPDF (dbDNA, dbMic)
    creo_CamposPDF(dbDNA, dbMic);
    paso("tipo_transp");                // 46 __tipo_transp (dbDNA)
    creo_tipo_transp(dbDNA);

    paso("cons_mic");                   // 47
    // clang-format on
    cons_mic = new TVlxQuery(dbMic, true);
    cons_dna = new TVlxQuery(dbDNA, true);
    // 48 migration window: only when clientes created its table at this start.
    // clang-format off
    // 49: the send's claim reader. A manifest being sent from another
    // workstation is not saved or deleted here meanwhile.
    paso("reclamos de envío");
    reclamo_envio_t::registro();
    paso("mics_lista");                 // 50 __mics_lista (dbMic)
    creo_mics_lista(dbMic);
    paso("config");                     // 51 __config (dbMic)
    // clang-format on
    config = new config_t(dbMic);
    config->dir_temp = QDir::tempPath() + "/carvant";
    config->dir_pdf = ajustes::DIR_PDF.texto();
    // clang-format off
    paso("documentos");                 // 52 TDocumentos (dbDNA, dbMic)
    creo_documentos(dbDNA, dbMic);
    paso("firmador_x509");              // 53 TX509Signer
    creo_firmador_x509();
    paso("certificado_x509");           // 54 TX509Certificate
    creo_certificado_x509();
    paso("soap_dna");                   // 55 TSoapDNA
    creo_soap_dna();
    // The gateway client shows the missing-credential warning in its window.
    soap_dna->aviso_usuario = [] { TFormAvisoUserPass::muestro(); };
    paso("cons_mic2");                  // 56
    // clang-format on
    cons_mic2 = new TVlxQuery(dbMic, true);
    cons_mic3 = new TVlxQuery(dbMic, true);
    cons_mic4 = new TVlxQuery(dbMic, true);
}
