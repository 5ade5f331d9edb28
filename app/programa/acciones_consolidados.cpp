// The main window's actions on consolidations.
#include <QDialog>

#include "app/programa/acciones.h"
#include "app/programa/acciones_registro.h"
#include "core/mensajes.h"
#include "core/ui/ventana_registro.h"
#include "documents/consolidado.h"
#include "documents/ui/frm_consolidado.h"
#include "documents/ui/frm_sel_consolidados.h"
#include "messaging/ui/frm_env_consolidado.h"

namespace {

void muestro_consolidado()
{
    TfrmConsolidado f(duenio());
    f.cargo_form();
    f.exec();
}

// The code of the consolidation the user picks; 0 when none.
int elijo_consolidado()
{
    TfrmSelConsolidados s(duenio());
    if (s.exec() != QDialog::Accepted)
        return 0;
    return s.codigo();
}

const RegistroAccion nuevo("nuevoConsolidado", [] {
    Consolidado->inicializar();
    Consolidado->Nombre.clear();
    muestro_consolidado();
});

const RegistroAccion modificar("ModificarConsolidado", [] {
    const int cod = elijo_consolidado();
    if (cod > 0 && Consolidado->Cargo(cod))
        muestro_consolidado();
});

const RegistroAccion eliminar("eliminarConsolidado", [] {
    const int cod = elijo_consolidado();
    if (cod <= 0 || !Consolidado->Cargo(cod))
        return;
    if (!pregunto_confirmacion("Seguro desea eliminar el Consolidado " + Consolidado->Nombre + "?"))
        return;
    try {
        Consolidado->eliminar();
    } catch (const std::exception &e) {
        muestro_fallo("No se pudo eliminar el consolidado.", e);
    }
});

const RegistroAccion enviar("enviar_consolidado", [] {
    TfrmEnvConsDna f(duenio());
    f.exec();
});

}  // namespace
