// The main window's actions on consolidations: each works on a consolidation
// object of its own, handed to the windows it opens.
#include <QDialog>

#include "app/programa/acciones.h"
#include "app/programa/acciones_registro.h"
#include "core/dbconn.h"
#include "core/mensajes.h"
#include "core/ui/ventana_registro.h"
#include "documents/consolidado.h"
#include "documents/ui/frm_consolidado.h"
#include "documents/ui/frm_sel_consolidados.h"
#include "messaging/ui/frm_env_consolidado.h"

namespace {

void muestro_consolidado(Consolidado_t &c)
{
    TfrmConsolidado f(c, duenio());
    f.cargo_form();
    f.exec();
}

// The code of the consolidation the user picks; 0 when none.
int elijo_consolidado(Consolidado_t &c)
{
    TfrmSelConsolidados s(c, duenio());
    if (s.exec() != QDialog::Accepted)
        return 0;
    return s.codigo();
}

const RegistroAccion nuevo("nuevoConsolidado", [] {
    Consolidado_t c(dbMic);
    muestro_consolidado(c);
});

const RegistroAccion modificar("ModificarConsolidado", [] {
    Consolidado_t c(dbMic);
    const int cod = elijo_consolidado(c);
    if (cod > 0 && c.Cargo(cod))
        muestro_consolidado(c);
});

const RegistroAccion eliminar("eliminarConsolidado", [] {
    Consolidado_t c(dbMic);
    const int cod = elijo_consolidado(c);
    if (cod <= 0 || !c.Cargo(cod))
        return;
    if (!pregunto_confirmacion("Seguro desea eliminar el Consolidado " + c.Nombre + "?"))
        return;
    try {
        c.eliminar();
    } catch (const std::exception &e) {
        muestro_fallo("No se pudo eliminar el consolidado.", e);
    }
});

const RegistroAccion enviar("enviar_consolidado", [] {
    Consolidado_t c(dbMic);
    TfrmEnvConsDna f(c, duenio());
    f.exec();
});

}  // namespace
