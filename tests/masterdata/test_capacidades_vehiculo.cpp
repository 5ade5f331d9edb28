// The truck window's capacities: what is refused where it is typed, each
// refusal naming the field, and what is kept.
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QPushButton>

#include "masterdata/camiones.h"
#include "masterdata/ui/frm_camion.h"
#include "masterdata/ui/panel_vehiculo.h"
#include "ventanas_vehiculos_prueba.h"

TEST_F(Ventanas, TruckCapacitiesOutOfRangeAmbiguousOrMissingAreRefusedNamingTheField)
{
    // The owner has to exist before the window is built, so that `findText` can find ALFA in its
    // list.
    propietario("ALFA");
    camiones->inicializo();
    Tfrmcamion w;
    w.vehiculo->matricula->setText("NUEVA1");
    w.vehiculo->ano->setText("2021");
    w.vehiculo->propietario->setCurrentIndex(w.vehiculo->propietario->findText("ALFA"));
    const struct {
        QLineEdit *campo;
        const char *texto, *nombre;
    } casos[] = {
        {w.vehiculo->cap_carga, "120", "Cap. Carga (t)"},
        {w.vehiculo->cap_carga, "45.000", "\"Cap. Carga\""},
        {w.vehiculo->arrastre, "45.000", "\"Arrastre\""},
        {w.vehiculo->arrastre, "-1", "Arrastre (t)"},
        {w.vehiculo->vol_carga, "-2", "Vol. Carga"},
        // The send refuses a truck without towing capacity: it is asked for here.
        {w.vehiculo->arrastre, "", "Arrastre (t): indique"},
        {w.vehiculo->arrastre, "0", "Arrastre (t): indique"},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.texto);
        // Clearing all three fields leaves the towing capacity empty in the load and volume cases
        // too. The message must still name the field that was typed in, so wrong values are
        // reported before a missing towing capacity.
        for (QLineEdit *e : {w.vehiculo->arrastre, w.vehiculo->cap_carga, w.vehiculo->vol_carga})
            e->clear();
        c.campo->setText(c.texto);
        // Emptied before each click, so that `ultimo` cannot return the message of the previous
        // case.
        dialogos.mensajes.clear();
        w.btnAceptar->click();
        EXPECT_TRUE(dialogos.ultimo().contains(c.nombre)) << dialogos.ultimo().toStdString();
        EXPECT_EQ(w.focusWidget(), c.campo);
        EXPECT_NE(w.result(), QDialog::Accepted);
    }
    w.vehiculo->arrastre->setText("45000");
    // 100 is accepted where 120 was refused, and 45000 passes where 45.000 did not, because the
    // point makes it ambiguous.
    w.vehiculo->cap_carga->setText("100");
    w.vehiculo->vol_carga->setText("80,5");
    dialogos.mensajes.clear();
    w.btnAceptar->click();
    EXPECT_EQ(w.result(), QDialog::Accepted) << dialogos.textos().join("|").toStdString();
    EXPECT_DOUBLE_EQ(camiones->arrastre, 45000);
    EXPECT_DOUBLE_EQ(camiones->cap_carga, 100);
    // The comma is read as the decimal sign: 80,5 is kept as 80.5.
    EXPECT_DOUBLE_EQ(camiones->vol_carga, 80.5);
}
