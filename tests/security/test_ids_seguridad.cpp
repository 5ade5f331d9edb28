#include <functional>

#include "core/dberror.h"
#include "security/ob_grupos.h"
#include "security/ob_usuario.h"
#include "support/instalacion_seguridad.h"
#include "support/tablas_prueba.h"

namespace {

// Two workstations administering one security database, each with its own
// connection.
class IdsSeguridad : public ::testing::TestWithParam<Motor> {
protected:
    void SetUp() override
    {
        SALTO_SIN_POSTGRES(GetParam());
        inst = std::make_unique<InstalacionSeguridad>(GetParam());
        inst->preparo_seguridad();
        uno = inst->conecto();
        otro = inst->conecto();
        dialogos.mensajes.clear();
    }

    static QString rechazo(const std::function<void()> &f)
    {
        try {
            f();
        } catch (const AppError &e) {
            return e.message();
        }
        return {};
    }

    int nuevo_usuario(DBConn *db, const QString &nombre, QList<int> grupos = {})
    {
        usuario_t u(db);
        u.inicializar();
        u.usuario = nombre;
        u.password = "clave." + nombre;
        for (int g : grupos)
            u.grupos << grupo_usuario_t{g};
        u.salvo();
        return u.id;
    }
    int nuevo_grupo(DBConn *db, const QString &nombre)
    {
        Grupo_t g(db);
        g.ID = -1;
        g.Nombre = nombre;
        g.Salvo();
        return g.ID;
    }

    std::unique_ptr<InstalacionSeguridad> inst;
    std::unique_ptr<DBConn> uno, otro;
    DialogosGrabados dialogos;
};

}  // namespace

// A window loaded before another workstation deleted a member and created a
// new record: the new record never gets the deleted one's id (not even when
// that was the highest), and the stale save is refused, granting nothing.
TEST_P(IdsSeguridad, AStaleWindowNeverGivesTheDeletedMembersPlaceToANewRecord)
{
    {
        SCOPED_TRACE("group window, member deleted and a user created");
        const int vieja = nuevo_usuario(otro.get(), "vieja", {0});
        Grupo_t admins(uno.get());
        ASSERT_TRUE(admins.CargarPorID(0));
        ASSERT_EQ(admins.usuarios.size(), 2);

        usuario_t(otro.get()).elimino(vieja);
        const int nuevo = nuevo_usuario(otro.get(), "nuevo");
        EXPECT_GT(nuevo, vieja);

        EXPECT_EQ(rechazo([&] { admins.Salvo(); }), "No se encontro usuario");
        EXPECT_EQ(inst->valor("select count(*) from SEG_GRUPO_USER where id_grupo=0"), "1");
        EXPECT_EQ(inst->valor(QString("select count(*) from SEG_GRUPO_USER where id_usuario=%1").arg(nuevo)), "0");
        // Reloaded, the window saves.
        ASSERT_TRUE(admins.CargarPorID(0));
        EXPECT_EQ(rechazo([&] { admins.Salvo(); }), "");
    }
    {
        SCOPED_TRACE("user window, group deleted and a group created");
        const int vieja = nuevo_grupo(otro.get(), "Vieja");
        const int ana = nuevo_usuario(otro.get(), "ana", {vieja});
        usuario_t u(uno.get());
        ASSERT_TRUE(u.cargo(ana));

        Grupo_t(otro.get()).elimino(vieja);
        const int nuevo = nuevo_grupo(otro.get(), "Nuevo");
        EXPECT_GT(nuevo, vieja);

        u.mail = "ana@example.com";
        EXPECT_EQ(rechazo([&] { u.salvo(); }), "No se encontro Grupo");
        EXPECT_EQ(inst->valor(QString("select count(*) from SEG_GRUPO_USER where id_usuario=%1").arg(ana)), "0");
        EXPECT_EQ(inst->valor(QString("select mail from SEG_USUARIOS where id=%1").arg(ana)), " ");
    }
    // The highest id ever given holds for the next start too: it is stored.
    const int ultimo = inst->valor("select max(id) from SEG_USUARIOS").toInt();
    usuario_t(uno.get()).elimino(ultimo);
    EXPECT_EQ(nuevo_usuario(inst->conecto().get(), "otra"), ultimo + 1);
}
EN_AMBOS_MOTORES(IdsSeguridad);
