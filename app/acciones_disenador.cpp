// The main window's actions that lay out print templates.
#include "app/acciones.h"
#include "app/acciones_registro.h"
#include "core/dbconn.h"
#include "printing/ui/frm_config_impresion.h"

namespace {

const RegistroAccion config_impresion("config_impresion", [] {
    TfrmConfigImpresion f(dbMic, dbDNA, duenio());
    f.cargo_form();
    f.exec();
});

}  // namespace
