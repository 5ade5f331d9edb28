// The main window's manifest actions, run through their registered handlers
// with the finder answered as a user would.
#include <gtest/gtest.h>

#include <QApplication>
#include <QTimer>

#include "app/programa/acciones.h"
#include "core/ui/listview_ex.h"
#include "documents/mic_prueba.h"
#include "documents/test_frm_mic_entorno.h"
#include "documents/ui/frm_manifiestos.h"
#include "documents/ui/leer_mic.h"
#include "support/ventanas_prueba.h"

namespace {

class AccionesMic : public EntornoMicUi {
protected:
    // Stores a manifest straight in the table. The number comes from the code, because one arg()
    // call fills both %1 marks: code 1 gives 'M-1'. An empty dna makes an unregistered manifest.
    void manifiesto(int codigo, const QString &dna, int estado)
    {
        ejecuto(db, QString("insert into TR600007 (codigo, numero, numero_dna, estado, fecha_cruce, empresa, camion) "
                            "values (%1, 'M-%1', '%2', %3, '20240301', %4, %5)")
                        .arg(codigo)
                        .arg(dna)
                        .arg(estado)
                        .arg(cod_empresa)
                        .arg(cod_camion));
    }
    // Picks the manifest of that number in the finder and accepts.
    static void elijo(const QString &numero)
    {
        al_abrir<Tleer_mic>([numero](Tleer_mic *f) {
            // The date choice is set before the rows are searched, so the loop looks through what
            // is listed under it; the stored manifests have the fixed date 20240301.
            f->fecha->setCurrentIndex(4);
            for (int i = 0; i < f->Lista->topLevelItemCount(); ++i)
                if (f->Lista->topLevelItem(i)->text(0) == numero)
                    f->Lista->setCurrentItem(f->Lista->topLevelItem(i));
            f->okClick();
        });
    }
};

}  // namespace

EN_AMBOS_MOTORES(AccionesMic);

TEST_P(AccionesMic, EveryManifestActionHasItsHandler)
{
    // The conversion to bool asks whether a handler is registered without running it, so no window
    // opens.
    for (const char *a :
         {"nuevo_manifiesto", "modificar_manifiesto", "eliminar_manifiesto", "restaurar_manif", "EnvioOfiWeb"})
        EXPECT_TRUE(bool(manejador_accion(a))) << a;
}

TEST_P(AccionesMic, AManifestWaitingForTheCustomsAnswerIsNotOpenedNorDeleted)
{
    manifiesto(1, "26001MIC000001K", 4);
    for (const char *a : {"modificar_manifiesto", "eliminar_manifiesto"}) {
        // Cleared on each pass, so the second action cannot pass on the message left by the first.
        dialogos.mensajes.clear();
        elijo("M-1");
        manejador_accion(a)();
        EXPECT_EQ(dialogos.ultimo(), QString("Mic pendiente de respuesta de DNA.")) << a;
    }
    // The row is still there and still in state 4, so neither action touched it.
    EXPECT_EQ(valor(db, "select estado from TR600007 where codigo=1"), QString("4"));
}

TEST_P(AccionesMic, DeletingMarksARegisteredManifestAndRemovesAnUnregisteredOne)
{
    // One action, two outcomes: M-1 has a customs number and M-2 has none.
    manifiesto(1, "26001MIC000001K", 1);
    manifiesto(2, "", 0);
    dialogos.respuesta_defecto = true;
    elijo("M-1");
    manejador_accion("eliminar_manifiesto")();
    EXPECT_EQ(dialogos.ultimo(), QString("Seguro desea eliminar el manifiesto M-1?"));
    // The registered manifest keeps its row: tipo_reg becomes B, estado goes from 1 to 5 and
    // modificado is set to 1. The columns come joined by a bar.
    EXPECT_EQ(filas(db, "select tipo_reg, estado, modificado from TR600007 where codigo=1"), QStringList{"B|5|1"});
    elijo("M-2");
    manejador_accion("eliminar_manifiesto")();
    EXPECT_EQ(valor(db, "select count(*) from TR600007 where codigo=2"), QString("0"));
}
