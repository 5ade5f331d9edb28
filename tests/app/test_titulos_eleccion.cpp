// The manifest finder opened by each action carries that action's caption.
#include <gtest/gtest.h>

#include "app/programa/acciones.h"
#include "documents/test_frm_mic_entorno.h"
#include "documents/ui/leer_mic.h"
#include "support/ventanas_prueba.h"

namespace {
class TitulosEleccion : public EntornoMicUi {};
}  // namespace

EN_AMBOS_MOTORES(TitulosEleccion);

TEST_P(TitulosEleccion, EachManifestFinderIsCaptionedByItsAction)
{
    // Each row pairs the name an action is registered under with the caption its finder must show;
    // a new finder action needs only a new row.
    const struct {
        const char *accion;
        const char *titulo;
    } casos[] = {
        {"modificar_manifiesto", "Modificar MIC/DTA"},
        {"restaurar_manif", "Restaurar MIC/DTA"},
        {"preview_mic_impr", "Vista Previa MIC"},
        {"editar_mic_impr", "Editar Impresión MIC"},
    };
    for (const auto &c : casos) {
        QString titulo;
        // Hooked before the action runs, since the caption can only be read while the finder is
        // open. If none opens, titulo stays empty and the comparison below fails.
        al_abrir<Tleer_mic>([&titulo](Tleer_mic *f) {
            titulo = f->windowTitle();
            f->reject();
        });
        manejador_accion(c.accion)();
        // fromUtf8 decodes the accented "Impresión" correctly.
        EXPECT_EQ(titulo, QString::fromUtf8(c.titulo)) << c.accion;
    }
}
