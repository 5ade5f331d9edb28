// A package type's delete that the database refuses.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QPushButton>

#include "app/programa/acciones.h"
#include "masterdata/ventanas_vehiculos_prueba.h"

TEST_F(VentanasBultos, ADeleteTheDatabaseRefusesIsReportedAndTheTypeStays)
{
    // The trigger makes the database itself fail the delete, and its text must reach the user.
    ejecuto(mic->db(),
            "create trigger no_borro before delete on DUA00016 begin select raise(abort, 'tipo en uso'); end");
    al_abrir([](QWidget *m) {
        auto *combo = m->findChild<QComboBox *>("bultos_desc");
        ASSERT_NE(combo, nullptr);
        combo->setCurrentIndex(combo->findText("PALLET"));
        // Qt emits activated only for a user's choice, not for setCurrentIndex, so the test emits
        // it by hand.
        emit combo->activated(combo->currentIndex());
        m->findChild<QPushButton *>("btnAceptar")->click();
    });
    dialogos.respuestas = {true};
    manejador_accion("tipBulEliminar")();
    // Two messages: the question, answered yes, and then the error.
    ASSERT_EQ(dialogos.mensajes.size(), 2);
    EXPECT_TRUE(dialogos.ultimo().startsWith("No se pudo eliminar el tipo de bulto.\r"))
        << dialogos.ultimo().toStdString();
    EXPECT_TRUE(dialogos.ultimo().contains("tipo en uso")) << dialogos.ultimo().toStdString();
    // The aborted delete leaves the row in place.
    EXPECT_EQ(valor(mic->db(), "select count(*) from DUA00016 where codigo='PL'"), QString("1"));
}
