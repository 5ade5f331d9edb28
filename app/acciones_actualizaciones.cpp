// The main window's action that runs one schema-upgrade step again.
#include "app/acciones.h"
#include "app/tt.h"

namespace {
const RegistroAccion ejecutar_actualizaciones("EjecutarActualizaciones", [] { ejecuto_actualizacion_pedida(); });
}  // namespace
