// The main window's actions that lay out print templates and edit a
// document's print values on its sheets.
#include "app/programa/acciones.h"
#include "app/programa/acciones_registro.h"
#include "app/programa/elijo_documentos.h"
#include "core/dbconn.h"
#include "documents/crt.h"
#include "documents/mic.h"
#include "printing/armo_impresion.h"
#include "printing/ui/frm_campos_impresion.h"
#include "printing/ui/frm_config_impresion.h"

namespace {

// Opens the print-values window for one document, setting both database connections before the
// form is loaded. The two edit actions first load the chosen document into the shared `mic` or
// `crt` and run `armo_campos_impresion` on it, then pass type 1 or 2 with the keys read from that
// object.
void edito_campos(int tipo, int empresa, int pais, int codigo)
{
    TfrmCamposImpresion f(duenio());
    f.seteo_bases(dbMic, dbDNA);
    f.Cargo_Form(tipo, empresa, pais, codigo, 0, false);
    f.exec();
}

const RegistroAccion config_impresion("config_impresion", [] {
    TfrmConfigImpresion f(dbMic, dbDNA, duenio());
    f.cargo_form();
    f.exec();
});

const RegistroAccion editar_mic_impr("editar_mic_impr", [] {
    const auto d = elijo_manifiestos("Editar Impresión MIC", false);
    // The empty test has to come first, because `first()` may not be called on an empty list.
    if (d.isEmpty() || !mic->CargoXImpresion(d.first().codigo))
        return;
    armo_campos_impresion(*mic, false);
    edito_campos(1, mic->empresa, mic->pais_destino, mic->id());
});

const RegistroAccion editar_crt_impr("editar_crt_impr", [] {
    const auto d = elijo_crts({}, false);
    if (d.isEmpty() || !crt->cargo(d.first().codigo))
        return;
    armo_campos_impresion(*crt, false);
    edito_campos(2, crt->empresa, crt->PaisDestino, crt->Codigo);
});

}  // namespace
