// The main window's actions that bring manifests from the customs
// authority's register: an authorisation, a download and a restore.
#include "app/programa/acciones.h"
#include "app/programa/acciones_registro.h"
#include "app/programa/elijo_documentos.h"
#include "core/ui/ventana_registro.h"
#include "documents/crt.h"
#include "documents/mic.h"
#include "documents/ui/frm_manifiestos.h"
#include "messaging/restauro_mic.h"
#include "messaging/ui/form_ingreso_aut_mic.h"
#include "messaging/ui/frm_descargar_mic.h"
#include "messaging/ui/restaurar.h"

namespace {

const RegistroAccion autorizar_mic("autorizar_mic", [] {
    Tform_ingreso_aut_mic f(*mic, duenio());
    f.exec();
});

const RegistroAccion mic_descargar("mic_descargar", [] {
    TfrmDescargarMIC f(*mic, duenio());
    f.exec();
});

// A registered manifest is rebuilt from the authority's data; one without a
// customs number goes back to an unregistered, editable one.
const RegistroAccion restaurar_manif("restaurar_manif", [] {
    const int cod = elijo_manifiesto("Restaurar MIC/DTA");
    if (cod <= 0 || !mic->cargo(cod))
        return;
    if (!pregunto_eliminar("Seguro desea restaurar el Mic " + mic->numero + "?"))
        return;
    if (mic->numero_dna.isEmpty()) {
        try {
            reseteo_sin_dna(*mic);
        } catch (const std::exception &e) {
            muestro_fallo("No se pudo restaurar el manifiesto.", e);
        }
        return;
    }
    int resultado = Trestaurar::Cancelar;
    {
        Trestaurar r(*mic, duenio());
        resultado = r.exec();
    }
    if (resultado == Trestaurar::Cancelar)
        return;
    try {
        guardo_restaurado(*mic);
    } catch (const std::exception &e) {
        muestro_fallo("No se pudo restaurar el manifiesto.", e);
        return;
    }
    if (resultado == Trestaurar::GuardarYAbrir) {
        TFrm_Manifiestos f(*mic, *crt, duenio());
        f.alta = false;
        f.Cargo_form();
        f.exec();
    }
});

}  // namespace
