/*
 * Saves users, groups and programs through their objects, loads them into a second object and
 * compares both that copy and the raw rows. The second object matters: it can only know what
 * reached the database. Together the tests pin down how values are stored, such as blanks for
 * empty texts and encoded passwords, and which linked rows a save or a delete carries along.
 */
#include <QSqlQuery>

#include "security/claves_seguridad.h"
#include "security/ob_grupos.h"
#include "security/ob_programas.h"
#include "security/ob_usuario.h"
#include "support/instalacion_seguridad.h"
#include "support/tablas_prueba.h"

namespace {

// One connection serves all three objects here; concurrent use is not the subject.
class ObjetosSeguridad : public ::testing::TestWithParam<Motor> {
protected:
    void SetUp() override
    {
        SALTO_SIN_POSTGRES(GetParam());
        inst = std::make_unique<InstalacionSeguridad>(GetParam());
        inst->preparo_seguridad();
        db = inst->conecto();
        usuario_ob = std::make_unique<usuario_t>(db.get());
        grupo_ob = std::make_unique<Grupo_t>(db.get());
        programa_ob = std::make_unique<Programa_t>(db.get());
    }
    std::unique_ptr<InstalacionSeguridad> inst;
    // Declared before the objects, which keep a plain pointer to it, so it is destroyed after
    // them.
    std::unique_ptr<DBConn> db;
    std::unique_ptr<usuario_t> usuario_ob;
    std::unique_ptr<Grupo_t> grupo_ob;
    std::unique_ptr<Programa_t> programa_ob;
    DialogosGrabados dialogos;
};

TEST_P(ObjetosSeguridad, UserSavesWithAReservedIdBlanksAndItsGroupsAndLoadsBack)
{
    // The group must exist before a user is saved into it.
    inst->ejecuto("insert into SEG_GRUPOS (id,nombre) values (5,'Operadores')");
    usuario_t &u = *usuario_ob;
    u.inicializar();
    // The apostrophe would break an SQL text put together without quoting.
    u.usuario = "o'neill";
    u.password = QString::fromUtf8("contraseña");
    u.grupos = {{0}, {5}};
    u.salvo();
    EXPECT_EQ(u.id, 1);  // only the built-in administrator before
    // Name and mail were left empty and are stored as one blank each, hence " | ".
    EXPECT_EQ(inst->valor("select descripcion||'|'||mail from SEG_USUARIOS where id=1"), " | ");
    EXPECT_EQ(inst->valor("select passwrd from SEG_USUARIOS where id=1"),
              codifico_clave(QString::fromUtf8("contraseña")));
    EXPECT_EQ(inst->valor("select passwd from SEG_USUARIOS where id=1"),
              codifico_clave(QString::fromUtf8("contraseña")));
    // The id is a key: a second row with it is refused.
    QSqlQuery q(db->db());
    EXPECT_FALSE(q.exec("insert into SEG_USUARIOS (id) values (1)"));

    usuario_t otro(db.get());
    ASSERT_TRUE(otro.cargo(1));
    EXPECT_EQ(otro.usuario, "o'neill");
    // The stored blank comes back as an empty text, so a load and save does not pile up blanks.
    EXPECT_TRUE(otro.nombre.isEmpty());
    EXPECT_TRUE(otro.mail.isEmpty());
    EXPECT_EQ(otro.password, QString::fromUtf8("contraseña"));
    EXPECT_EQ(otro.grupos.size(), 2);
    // He counts as an administrator through his membership of group 0.
    EXPECT_TRUE(otro.es_administrador(1));
    EXPECT_EQ(otro.doy_codigo_usuario("o'neill"), 1);
    // Saving what was loaded keeps the password.
    otro.salvo();
    // The password was decoded on loading and encoded once on saving; encoding the encoded text
    // again would lock the user out.
    EXPECT_EQ(inst->valor("select passwrd from SEG_USUARIOS where id=1"),
              codifico_clave(QString::fromUtf8("contraseña")));

    otro.elimino(1);
    EXPECT_EQ(inst->valor("select count(*) from SEG_USUARIOS where id=1"), "0");
    // The delete takes the memberships along, so no rows are left pointing to a missing user.
    EXPECT_EQ(inst->valor("select count(*) from SEG_GRUPO_USER where id_usuario=1"), "0");
    EXPECT_FALSE(otro.cargo(1));
}

TEST_P(ObjetosSeguridad, GroupSavesMembersAndProgramsAndItsDeleteTakesItsRights)
{
    // Two tasks of program 1: 7 gets no rights row and 8 gets a denying one, to tell the default
    // from a stored answer.
    inst->ejecuto("insert into SEG_TAREAS (id,sistema,nombre,padre,reservado) values (7,1,'Manifiestos',0,1)");
    inst->ejecuto("insert into SEG_TAREAS (id,sistema,nombre,padre,reservado) values (8,1,'CRT',0,1)");
    Grupo_t &g = *grupo_ob;
    g.ID = -1;
    g.Nombre = "Operadores";
    g.usuarios = {usuario_grupo_t{0}};
    g.programas.add(1);
    g.programas.add(3);
    g.Salvo();
    EXPECT_EQ(g.ID, 1);
    // Inserted after the save because it needs the group's id, 1; activa 0 denies the task.
    inst->ejecuto("insert into SEG_GRUPO_TAREA (id_grupo,id_tarea,activa,id_sistema) values (1,8,0,1)");

    Grupo_t otro(db.get());
    ASSERT_TRUE(otro.CargarPorID(1));
    EXPECT_EQ(otro.Nombre, "Operadores");
    EXPECT_TRUE(otro.descripcion.isEmpty());
    ASSERT_EQ(otro.programas.items.size(), 2);
    const auto &tareas = otro.programas.getitem_por_id(1)->propiedades->items;
    // ASSERT guards the two indexed reads that follow.
    ASSERT_EQ(tareas.size(), 2);
    EXPECT_TRUE(tareas[0].activa);   // no row: granted
    EXPECT_FALSE(tareas[1].activa);  // denied
    EXPECT_TRUE(otro.ExisteGrupo("Operadores"));

    // One program fewer: its link goes.
    otro.programas.items.removeLast();
    // The save brings the links in line with the list: two programs before, one now.
    otro.Salvo();
    EXPECT_EQ(inst->valor("select count(*) from SEG_GRUPO_PROG where id_grupo=1"), "1");
    // Asked for program 1, it splits the groups into those linked to it and the rest.
    const listas_miembros_t l = programa_ob->Cargo_grupo_programas(1);
    EXPECT_EQ(l.miembros.size(), 1);
    EXPECT_EQ(l.otros.size(), 1);  // the administrators

    otro.elimino(1);
    // One leftover row in any of the four tables fails, and the message names which.
    for (const char *t : {"SEG_GRUPOS where id=1", "SEG_GRUPO_TAREA where id_grupo=1",
                          "SEG_GRUPO_USER where id_grupo=1", "SEG_GRUPO_PROG where id_grupo=1"})
        EXPECT_EQ(inst->valor(QString("select count(*) from ") + t), "0") << t;
}

TEST_P(ObjetosSeguridad, ProgramSavesItsSettingsAndGroupsButNotItsNameOrPath)
{
    Programa_t &p = *programa_ob;
    ASSERT_TRUE(p.CargarPorID(1, InstalacionSeguridad::kRuta));
    EXPECT_EQ(p.Nombre, "CARVANT");
    EXPECT_TRUE(p.autenticar);
    // The id exists but the path differs, so nothing is loaded. The object must still stand for
    // program 1 afterwards, since it is edited and saved below.
    EXPECT_FALSE(p.CargarPorID(1, "/otra/ruta"));
    // Changed on purpose, to show that the save leaves the stored name alone.
    p.Nombre = "OTRO";
    p.descripcion.clear();
    p.segundos = 300;
    p.cambiarPass = true;
    p.cantidadDias = 30;
    p.minPass = 6;
    p.maxPass = 12;
    p.Grupos = {{0}};
    p.Salvo();
    Programa_t otro(db.get());
    ASSERT_TRUE(otro.CargarPorID(1));
    EXPECT_EQ(otro.Nombre, "CARVANT");
    EXPECT_TRUE(otro.descripcion.isEmpty());
    EXPECT_EQ(otro.segundos, 300);
    EXPECT_TRUE(otro.cambiarPass);
    EXPECT_EQ(otro.cantidadDias, 30);
    EXPECT_EQ(otro.minPass, 6);
    EXPECT_EQ(otro.maxPass, 12);
    // The group list was replaced by group 0 alone, so that is the link to be found.
    EXPECT_EQ(inst->valor("select id_grupo from SEG_GRUPO_PROG where id_programa=1"), "0");
}

EN_AMBOS_MOTORES(ObjetosSeguridad);

}  // namespace
