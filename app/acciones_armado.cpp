// The main window's actions of the print set-up tools: the box composition,
// the print administration, the import of manifests and CRTs from PDF files
// and the font list of a PDF.
#include "app/acciones.h"
#include "app/acciones_registro.h"
#include "core/dbconn.h"
#include "printing/tdatos.h"
#include "printing/ui/frm_conf_armado.h"
#include "printing/ui/frm_impresion_configuracion.h"

namespace {

const RegistroAccion Conf_Campos_Mic("Conf_Campos_Mic", [] {
    Tfrm_conf_armado f(dbMic, dbDNA, duenio());
    f.exec();
});

const RegistroAccion adminDeConfiguracionDeImpresion("adminDeConfiguracionDeImpresion", [] {
    TfrmImpresionConfiguracion f(datos, duenio());
    f.exec();
});

}  // namespace
