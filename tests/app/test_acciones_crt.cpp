// The main window's CRT actions: registered, so their menu entries and tool
// buttons are enabled; the duplicate run on a started program.
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QMap>
#include <QPushButton>

#include "app/programa/acciones.h"
#include "arranque_prueba.h"
#include "core/ui/listview_ex.h"
#include "documents/crt.h"
#include "documents/ui/frm_crt.h"
#include "documents/ui/sel_crt.h"
#include "printing/armo_impresion.h"
#include "printing/tdatos.h"
#include "support/ventanas_prueba.h"

TEST(AccionesCrt, EveryCrtActionHasItsHandler)
{
    for (const char *a : {"nuevo_crt", "modificar_crt", "duplicar_crt", "eliminar_crt", "saldar_crt", "crt_imagenes"})
        EXPECT_TRUE(manejador_accion(a)) << a;
}

namespace {

class AccionesCrtArrancado : public ProgramaArrancado {
protected:
    // The stored print values of a CRT's sheet: box -> lines.
    static QMap<QString, QStringList> valores(int codigo)
    {
        // The load goes into the global datos, so each call replaces what it held; the map
        // returned is a separate copy, which lets antes outlive the later loads.
        datos->cargo(2, codigo, 0);
        QMap<QString, QStringList> r;
        // Items without a name are left out, since the map is keyed by box name; a repeated name
        // would keep only its last lines.
        for (int i = 0; i < datos->Count(); ++i)
            if (!datos->get_item(i)->nombre.isEmpty())
                r.insert(datos->get_item(i)->nombre, datos->get_item(i)->datos);
        return r;
    }
};

}  // namespace

TEST_F(AccionesCrtArrancado, DuplicatingACrtCopiesItsStoredPrintValuesWithTheNewNumber)
{
    const int origen = crt_completo("UY-77");
    ASSERT_EQ(crt->Codigo, origen);
    armo_campos_impresion(*crt, false);
    datos->seteo_dato_enImpresion(origen, 2, "CAMPO9-0", "ESCRITO A MANO");  // no composition gives this
    const QMap<QString, QStringList> antes = valores(origen);
    ASSERT_TRUE(antes.contains("CAMPO2-0"));

    al_abrir<Tsel_crt>([](Tsel_crt *f) {
        for (int i = 0; i < f->Lista->topLevelItemCount(); ++i)
            if (f->Lista->topLevelItem(i)->text(0) == "UY-77")
                f->Lista->setCurrentItem(f->Lista->topLevelItem(i));
        f->ok->click();
    });
    al_abrir<TFrm_Crt>([this](TFrm_Crt *f) {
        f->numero->setText("UY-78");
        f->ok->click();
        // Still visible after ok means the window refused the data. Rejecting it lets the action
        // finish and the failure show the messages, instead of leaving the window open.
        if (f->isVisible()) {
            ADD_FAILURE() << dlg->textos().join("|").toStdString();
            f->reject();
        }
    });
    manejador_accion("duplicar_crt")();

    const int copia = crt->Codigo;
    ASSERT_GT(copia, origen);
    QMap<QString, QStringList> esperado = antes;
    // The number box is the one allowed difference, UY-77 becoming UY-78. CAMPO9-0 must still hold
    // the hand-written text, which shows that values are copied and not composed again.
    esperado["CAMPO2-0"] = QStringList{"UY-78"};
    const QMap<QString, QStringList> despues = valores(copia);
    // The loop below visits just the expected boxes, so comparing the key lists is what catches an
    // extra box in the copy.
    EXPECT_EQ(despues.keys(), esperado.keys());
    for (const QString &k : esperado.keys())
        EXPECT_EQ(despues.value(k), esperado.value(k)) << k.toStdString();
    // Reads the original again from storage, to show that duplicating left it unchanged.
    EXPECT_EQ(valores(origen), antes);
}
