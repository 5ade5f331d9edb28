/*
 * Drives the consolidado window over an object held in memory, removing DUAs from its list and
 * then saving. An impossible date must stop the save and leave the tables empty, and a corrected
 * one must let it through. The removals change the object at once and reach the database only with
 * the accepted save, so the object is checked first and the rows at the end.
 */
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>
#include <memory>

#include "documents/consolidado.h"
#include "documents/ui/frm_consolidado.h"
#include "support/dialogos_grabados.h"
#include "support/tablas_prueba.h"
#include "support/vuelcos_prueba.h"

namespace {

class VentanaConsolidado : public PruebaEnMotor {
protected:
    void SetUp() override
    {
        PruebaEnMotor::SetUp();
        if (IsSkipped())
            return;
        c = std::make_unique<Consolidado_t>(db);
    }

    std::unique_ptr<Consolidado_t> c;
    DialogosGrabados dialogos;
};

TEST_P(VentanaConsolidado, RemovingMarksRegisteredDuasAndABadDateStopsTheSave)
{
    c->inicializar();
    c->Numerado = true;
    c->Accion = "G";
    for (int n : {11, 22, 33}) {
        TDuaConsolidado *d = c->Duas.add();
        d->dua = n;
        d->ano = 2024;
    }
    c->Duas.get_item(2)->operacion = "A";

    TfrmConsolidado f(*c);
    f.show();
    f.cargo_form();
    ASSERT_EQ(f.listaDuas->topLevelItemCount(), 3);
    EXPECT_EQ(f.listaDuas->topLevelItem(0)->text(0), "    11");
    // A DUA added after registration is simply dropped; a registered one is marked.
    f.listaDuas->setCurrentItem(f.listaDuas->topLevelItem(2));
    // The last row goes first, so the position of row 0 does not shift.
    f.EliminarDua->trigger();
    f.listaDuas->setCurrentItem(f.listaDuas->topLevelItem(0));
    f.EliminarDua->trigger();
    ASSERT_EQ(c->Duas.Count(), 2);
    EXPECT_EQ(c->Duas.get_item(0)->operacion, "B");
    // Marking a registered DUA also turns the header's action from "G" to "Q".
    EXPECT_EQ(c->Accion, "Q");

    f.nombre->setText("Viaje");
    f.fecha->setText("31/02/2024");
    f.BitBtn1->click();
    EXPECT_EQ(dialogos.ultimo(), "Fecha invalida");
    EXPECT_EQ(f.focusWidget(), f.fecha);
    // The code is still 0 because nothing has been stored.
    EXPECT_EQ(c->codigo, 0);
    EXPECT_EQ(filas(db, "select count(*) from TR600121"), QStringList({"0"}));

    f.fecha->setText("05/03/2024");
    f.BitBtn1->click();
    EXPECT_EQ(f.result(), QDialog::Accepted);
    EXPECT_EQ(filas(db, "select nombre, InicioViaje, accion from TR600121"), QStringList({"Viaje|20240305|Q"}));
    // DUA 11 keeps its row with the mark "B", while 33 never gets one.
    EXPECT_EQ(filas(db, "select dua, operacion from TR600122 order by orden"), QStringList({"11|B", "22|"}));
}

EN_AMBOS_MOTORES(VentanaConsolidado);

}  // namespace
