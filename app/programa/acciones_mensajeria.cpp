// The main window's actions that send manifests to the customs authority.
#include "app/programa/acciones.h"
#include "app/programa/acciones_registro.h"
#include "documents/mic.h"
#include "messaging/ui/envio_ws.h"

namespace {

const RegistroAccion enviar_dna("enviar_dna", [] {
    TenvioWS w(*mic, duenio());
    w.exec();
});

}  // namespace
