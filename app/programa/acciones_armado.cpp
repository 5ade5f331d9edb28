// The main window's actions of the print set-up tools: the box composition,
// the print administration, the import of manifests and CRTs from PDF files
// and the font list of a PDF.
#include "app/programa/acciones.h"
#include "app/programa/acciones_registro.h"
#include "core/dbconn.h"
#include "core/mensajes.h"
#include "documents/crt.h"
#include "documents/mic.h"
#include "documents/ui/frm_crt.h"
#include "documents/ui/frm_manifiestos.h"
#include "printing/campos_pdf.h"
#include "printing/tdatos.h"
#include "printing/ui/frm_conf_armado.h"
#include "printing/ui/frm_impresion_configuracion.h"
#include "printing/ui/frm_listo_fuentes_pdf.h"
#include "printing/ui/importo_pdf.h"

namespace {

const RegistroAccion Conf_Campos_Mic("Conf_Campos_Mic", [] {
    Tfrm_conf_armado f(dbMic, dbDNA, duenio());
    f.exec();
});

const RegistroAccion adminDeConfiguracionDeImpresion("adminDeConfiguracionDeImpresion", [] {
    TfrmImpresionConfiguracion f(datos, duenio());
    f.exec();
});

const RegistroAccion ImportarPDF("ImportarPDF", [] {
    const QString archivo = dialogos().archivo_abrir("Importar MIC desde PDF", {}, "Archivos PDF (*.pdf)");
    if (archivo.isEmpty())
        return;
    mic->inicializo();
    mic->tipo_reg = "A";
    if (!Importar_Desde_PDF(*CamposPDF, archivo, *mic, duenio()))
        return;  // the import said why
    TFrm_Manifiestos f(*mic, *crt, duenio());
    f.setWindowFilePath(archivo);
    f.exec();
});

const RegistroAccion importar_crt_pdf("importar_crt_pdf", [] {
    const QString archivo = dialogos().archivo_abrir("Importar CRT desde PDF", {}, "Archivos PDF (*.pdf)");
    if (archivo.isEmpty())
        return;
    if (!Importar_Desde_PDF(*CamposPDF, archivo, *crt, duenio()))
        return;  // the import said why
    TFrm_Crt f(*crt, duenio());
    f.setWindowFilePath(archivo);
    f.exec();
});

const RegistroAccion ListoFuentesEnPDF("ListoFuentesEnPDF", [] {
    TFrm_ListoFuentesPDF f(duenio());
    f.exec();
});

}  // namespace
