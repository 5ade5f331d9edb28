// The main window's actions that send manifests to the customs authority.
#include "app/acciones.h"
#include "app/acciones_registro.h"
#include "messaging/ui/envio_ws.h"

namespace {

const RegistroAccion enviar_dna("enviar_dna", [] {
    TenvioWS w(duenio());
    w.exec();
});

}  // namespace
