// The main window's actions of the manifest import from XML files and of the
// clean-up of the list of manifests to send.
#include "app/programa/acciones.h"
#include "app/programa/acciones_registro.h"
#include "documents/mic.h"
#include "messaging/ui/frm_importar_mic.h"
#include "messaging/ui/frm_limpiar_envios_dna.h"

namespace {

const RegistroAccion mic_importar("mic_importar", [] {
    TfrmImportarMic f(*mic, duenio());
    f.exec();
});

const RegistroAccion Limpiar_envios_DNA("Limpiar_envios_DNA", [] { Tfrm_limpiarEnviosDNA::ejecuto(*mic, duenio()); });

}  // namespace
