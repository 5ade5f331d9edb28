// A user's properties window closed over typed work asks first, as every
// record window does: Escape keeps it open on "Cancelar", stores on
// "Guardar", drops on "No guardar".
#include <gtest/gtest.h>
#include <QLineEdit>
#include <QTest>

#include "core/fechas.h"
#include "security/ob_grupos.h"
#include "security/ob_usuario.h"
#include "security/ui/lista_miembros.h"
#include "security/ui/seg_prop_usuario.h"
#include "support/instalacion_seguridad.h"
#include "support/tablas_prueba.h"

namespace {

// One connection and one user object are shared by the windows a test opens one after another.
class CierrePropUsuario : public ::testing::TestWithParam<Motor> {
protected:
    void SetUp() override
    {
        SALTO_SIN_POSTGRES(GetParam());
        inst = std::make_unique<InstalacionSeguridad>(GetParam());
        inst->preparo_seguridad();
        inst->agrego_usuario(1, "ana", "clave.ana", "Ana", fecha_a_yyyymmdd(hoy()));
        conexion = inst->conecto();
        usuario = std::make_unique<usuario_t>(conexion.get());
        grupos = std::make_unique<Grupo_t>(conexion.get());
    }
    // Opens the window on the record as stored now, so edits dropped in an earlier window cannot
    // reappear. Messages are cleared last, which lets each block compare only what its own keys
    // caused.
    std::unique_ptr<Tseg_prop_usuario> abro()
    {
        EXPECT_TRUE(usuario->cargo(1));
        auto d = std::make_unique<Tseg_prop_usuario>(*usuario, *grupos);
        d->cargo_form(0, true);
        d->show();
        dialogos.mensajes.clear();
        return d;
    }

    // Declared first and so destroyed last: messages can still be recorded while the other members
    // go.
    DialogosGrabados dialogos;
    std::unique_ptr<InstalacionSeguridad> inst;
    std::unique_ptr<DBConn> conexion;
    std::unique_ptr<usuario_t> usuario;
    std::unique_ptr<Grupo_t> grupos;
};

}  // namespace

TEST_P(CierrePropUsuario, EscapeOverTypedWorkAsksAndEachAnswerDoesWhatItSays)
{
    // The exact question; comparing the whole list with it also shows that it was asked once.
    const QString pregunta = QStringLiteral("¿Desea guardar los cambios?");
    {
        // Nothing typed: Escape closes without a word.
        auto d = abro();
        // The key goes to the window itself, with no edit made, so there must be nothing to ask
        // about.
        QTest::keyClick(d.get(), Qt::Key_Escape);
        EXPECT_TRUE(dialogos.mensajes.isEmpty());
        EXPECT_FALSE(d->isVisible());
    }
    {
        auto d = abro();
        d->nombre->setFocus();
        // Selects the old name so that the typing replaces it instead of adding to "Ana".
        d->nombre->selectAll();
        QTest::keyClicks(d->nombre, "Ana Maria");
        // The answer has to be set before the key, because the question is answered while the key
        // is being handled.
        dialogos.respuestas_cambios = {RespuestaCambios::Volver};
        QTest::keyClick(d.get(), Qt::Key_Escape);
        EXPECT_EQ(dialogos.textos(), QStringList{pregunta});
        EXPECT_TRUE(d->isVisible());
        // Going back must keep the typed text as well as the window.
        EXPECT_EQ(d->nombre->text(), "Ana Maria");
        dialogos.respuestas_cambios = {RespuestaCambios::Guardar};
        QTest::keyClick(d.get(), Qt::Key_Escape);
        EXPECT_FALSE(d->isVisible());
        // Saving from the question ends like the accept button, so a caller that checks the result
        // sees a stored change.
        EXPECT_EQ(d->result(), int(QDialog::Accepted));
    }
    EXPECT_EQ(inst->valor("select descripcion from SEG_USUARIOS where id=1"), "Ana Maria");
    {
        // A group moved into the user's is a change too; "No guardar" drops it.
        auto d = abro();
        // Item 0 is used below, so at least one group must be on offer.
        ASSERT_GT(d->grupos->count(), 0);
        // Counted before the move, to compare with what a freshly loaded window shows.
        const int antes = d->grupos_usr->count();
        d->grupos->setCurrentRow(0);
        d->grupos->item(0)->setSelected(true);
        // Moves the selected group into the paired list, an edit that involves no typing.
        ASSERT_TRUE(d->grupos->muevo_a_pareja());
        dialogos.respuestas_cambios = {RespuestaCambios::Descartar};
        QTest::keyClick(d.get(), Qt::Key_Escape);
        EXPECT_EQ(dialogos.textos(), QStringList{pregunta});
        EXPECT_FALSE(d->isVisible());
        EXPECT_NE(d->result(), int(QDialog::Accepted));
        // Loaded again from the database: the same count as before proves that the move was not
        // stored.
        auto otra = abro();
        EXPECT_EQ(otra->grupos_usr->count(), antes);
    }
}

EN_AMBOS_MOTORES(CierrePropUsuario);
