// The main window's truck, driver and package-type actions, run through their
// registered handlers with the windows answered as a user would.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

#include "app/programa/acciones.h"
#include "masterdata/ui/frm_camion.h"
#include "masterdata/ui/panel_vehiculo.h"
#include "masterdata/ventanas_vehiculos_prueba.h"

TEST_F(Ventanas, DeleteActionsAskFirstAndClearReferences)
{
    // Creates the manifest table that the insert below fills; its last column is segundoChofer,
    // one of the two places where a driver is referenced.
    creo_manifiestos(mic->db());
    chofer->inicializo();
    chofer->nombre = "JUAN";
    chofer->salvo();
    const int ch = chofer->Id();
    camiones->inicializo();
    camiones->matricula = "TRK1";
    // The second reference to the same driver, so deleting him has to clear both the truck and the
    // manifest.
    camiones->chofer = ch;
    camiones->salvo();
    ejecuto(mic->db(), QString("insert into TR600007 values (1, 0, 0, 0, %1)").arg(ch));

    // First pass, answered No: the question is asked and the driver stays.
    dialogos.respuestas = {false};
    elijo_en_pedir("JUAN");
    manejador_accion("eliminar_chofer")();
    EXPECT_EQ(dialogos.ultimo(), QString("Seguro desea eliminar el Chofer JUAN?"));
    EXPECT_EQ(dialogos.mensajes.last().tipo, TipoMensaje::Informacion);
    EXPECT_EQ(celda("select count(*) from TR600028"), QString("1"));

    dialogos.respuestas = {true};
    elijo_en_pedir("JUAN");
    manejador_accion("eliminar_chofer")();
    EXPECT_EQ(celda("select count(*) from TR600028"), QString("0"));
    // The truck and the manifest keep their rows, and only their driver code goes to 0.
    EXPECT_EQ(celda("select chofer from TR600005"), QString("0"));
    EXPECT_EQ(celda("select segundoChofer from TR600007"), QString("0"));

    dialogos.respuestas = {true};
    elijo_en_pedir("TRK1");
    manejador_accion("eliminar_camion")();
    EXPECT_EQ(dialogos.ultimo(), QString("Seguro desea eliminar el Camion TRK1?"));
    EXPECT_EQ(celda("select count(*) from TR600005"), QString("0"));
}

TEST_F(Ventanas, ModifyActionOpensTheLoadedTruck)
{
    camion("TRK7");
    // Empties the global truck, so the plate and year read in the window must come from loading
    // the picked one.
    camiones->inicializo();
    // Filled only by the truck window's answer. If that window never opens it stays empty and the
    // last check fails.
    QString visto;
    elijo_en_pedir("TRK7", [&visto] {
        // This al_abrir names no window type and receives a plain QWidget, so the cast is what
        // checks that the truck window was the one opened.
        al_abrir([&visto](QWidget *m) {
            auto *c = qobject_cast<Tfrmcamion *>(m);
            ASSERT_NE(c, nullptr);
            visto = c->vehiculo->matricula->text() + " " + c->vehiculo->ano->text();
            c->reject();
        });
    });
    manejador_accion("modificar_camion")();
    EXPECT_EQ(visto, QString("TRK7 2020"));
}

namespace {

// The package-type chooser picks PALLET and accepts.
void elijo_pallet(QWidget *m)
{
    // The chooser's widgets are found by object name, so renaming bultos_desc or btnAceptar in the
    // window breaks this helper at run time, not at compile time.
    auto *combo = m->findChild<QComboBox *>("bultos_desc");
    ASSERT_NE(combo, nullptr);
    combo->setCurrentIndex(combo->findText("PALLET"));
    // Qt emits activated only when a user picks an item, not on setCurrentIndex, so it is emitted
    // by hand to run the code connected to it.
    emit combo->activated(combo->currentIndex());
    m->findChild<QPushButton *>("btnAceptar")->click();
}

}  // namespace

TEST_F(VentanasBultos, DeleteActionAsksAWarningAndDeletesThePickedType)
{
    al_abrir(elijo_pallet);
    dialogos.respuestas = {true};
    manejador_accion("tipBulEliminar")();
    EXPECT_EQ(dialogos.ultimo(), QString("Eliminara el tipo de bulto. ¿Continua?"));
    EXPECT_EQ(dialogos.mensajes.last().tipo, TipoMensaje::Advertencia);
    EXPECT_EQ(valor(mic->db(), "select count(*) from DUA00016"), QString("1"));
}

TEST_F(VentanasBultos, ADeleteTheDatabaseRefusesIsReportedAndTheTypeStays)
{
    // The trigger makes SQLite abort each delete on the table with this text, which gives the
    // action a real database error to report.
    ejecuto(mic->db(),
            "create trigger no_borro before delete on DUA00016 begin select raise(abort, 'tipo en uso'); end");
    al_abrir(elijo_pallet);
    dialogos.respuestas = {true};
    manejador_accion("tipBulEliminar")();
    // Two messages: the question first, then the report of the failure.
    ASSERT_EQ(dialogos.mensajes.size(), 2);
    EXPECT_TRUE(dialogos.ultimo().startsWith(QString::fromUtf8("No se eliminó el tipo de bulto PL: ")))
        << dialogos.ultimo().toStdString();
    // The database's own text must reach the user, after the code of the type that was not
    // deleted.
    EXPECT_TRUE(dialogos.ultimo().contains("tipo en uso")) << dialogos.ultimo().toStdString();
    EXPECT_EQ(valor(mic->db(), "select count(*) from DUA00016 where codigo='PL'"), QString("1"));
}
