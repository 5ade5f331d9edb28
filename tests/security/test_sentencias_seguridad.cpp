// The statements the security records run to load, save and delete (users,
// groups, programs, a group's task rights, memberships), the login's and the
// rights' loads, and the application of the downloaded definitions, pinned
// text by text on both engines.
#include <gtest/gtest.h>

#include "core/fechas.h"
#include "security/definiciones_seguridad.h"
#include "security/derechos.h"
#include "security/ob_grupos.h"
#include "security/ob_programas.h"
#include "security/ob_usuario.h"
#include "support/instalacion_seguridad.h"
#include "support/sentencias_grabadas.h"
#include "support/tablas_prueba.h"

namespace {

// Security on and the administrator logged in; ana (id 1) in group 5, which
// may use program 1, whose tasks are 10 > 11, with component 1 linked to 11.
class SentenciasSeguridad : public ::testing::TestWithParam<Motor> {
protected:
    // The rows go in before arranco() starts the program and logs in, so the start-up already
    // reads them. The record objects come last because they work on the connection that the
    // started program holds.
    void SetUp() override
    {
        SALTO_SIN_POSTGRES(GetParam());
        inst = std::make_unique<InstalacionSeguridad>(GetParam());
        inst->preparo_seguridad();
        // Ana is the highest user row the tests insert, so the first user created through
        // usuario_t is pinned as id 2.
        inst->agrego_usuario(1, "ana", "clave.ana", "Ana", "20260101");
        // Group 5 is likewise the highest group row, which makes the first new group 6.
        inst->ejecuto("insert into SEG_GRUPOS (id,nombre,descripcion) values (5,'Operadores',' ')");
        inst->ejecuto("insert into SEG_GRUPO_USER (id_usuario,id_grupo) values (1,5)");
        inst->ejecuto("insert into SEG_GRUPO_PROG (id_grupo,id_programa) values (5,1)");
        // Each text fills id, nombre and padre through the single %1, and the trailing 1 is the
        // program. The first pass runs values (10,'Documentos',0,1), where padre 0 puts the task
        // at the top of the tree.
        for (const char *t : {"10,'Documentos',0", "11,'Editar',10"})
            inst->ejecuto(QString("insert into SEG_TAREAS (id,nombre,padre,sistema) values (%1,1)").arg(t));
        // The right on task 11 is stored switched off, so the rights test has a value to flip.
        // Task 10 gets no row at all, which covers the case of a task without a stored right.
        inst->ejecuto("insert into SEG_GRUPO_TAREA (id_grupo,id_tarea,activa,id_sistema) values (5,11,0,1)");
        // With 1 as the highest component id, the component registered in the rights test gets id
        // 2.
        inst->ejecuto(
            "insert into SEG_COMPONENTES (id,sistema,form,componente,propiedad,valor_si,valor_no,texto) "
            "values (1,1,'FRMPRUEBA','btnEditar','Enabled','1','0','')");
        inst->ejecuto("insert into SEG_TAREA_COMP (tarea,componente,sistema) values (11,1,1)");
        a = inst->arranco({{"admin", "Admin.2026"}});
        // A borrowed pointer into the started program, valid only while `a` lives. The statements
        // are watched on this same connection.
        db = &a->seg->datos.DbSec;
        usuario_ob = std::make_unique<usuario_t>(db);
        grupo_ob = std::make_unique<Grupo_t>(db);
        programa_ob = std::make_unique<Programa_t>(db);
        // Drops the dialogs recorded during the start-up and login, which belong to no test.
        dialogos.mensajes.clear();
    }
    // Members are destroyed in reverse order. The three record objects hold a pointer to the
    // connection inside `a`, so they must stay declared after it, and `a` after the installation
    // it was started from.
    std::unique_ptr<InstalacionSeguridad> inst;
    std::unique_ptr<InstalacionSeguridad::Arranque> a;
    DBConn *db = nullptr;
    std::unique_ptr<usuario_t> usuario_ob;
    std::unique_ptr<Grupo_t> grupo_ob;
    std::unique_ptr<Programa_t> programa_ob;
    DialogosGrabados dialogos;
};
// SetUp runs again for each test and engine, so the ids pinned below do not depend on the order of
// the tests.
EN_AMBOS_MOTORES(SentenciasSeguridad);

}  // namespace

// clang-format off

TEST_P(SentenciasSeguridad, UserNewLoadedSavedAndDeleted)
{
    // The steps share this one record and build on each other: it is created as id 2, loaded back,
    // saved twice more, queried and finally deleted. Moving a step changes the texts pinned after
    // it.
    usuario_t &u = *usuario_ob;
    // Leaves the record as a new one, so the first salvo() takes an id, inserts a row with the id
    // alone and fills the other columns with an update.
    u.inicializar();
    // The quote checks the escaping: the name must reach the statement as 'o''neill'.
    u.usuario = "o'neill";
    u.nombre = "Beto";
    u.password = "clave.beto";
    u.ultimaFechaPass = "20260102";
    // The groups are out of order on purpose of the check: the existence query lists them sorted,
    // as (0,5), while the membership rows are inserted in list order, 5 and then 0.
    u.grupos = {{5}, {0}};
    // A new id is one above the highest ever given (kept in SEG_ULTIMOS_IDS)
    // and above every row; the groups must still exist.
    compruebo(db, [&] { u.salvo(); }, QStringList{
            "update SEG_ULTIMOS_IDS set ultimo=ultimo+1\\nwhere tabla='SEG_USUARIOS'\\n",
            "select u.ultimo, (select max(id) from SEG_USUARIOS) as maximo\\nfrom SEG_ULTIMOS_IDS u\\nwhere u.tabla='SEG_USUARIOS'\\n",
            "update SEG_ULTIMOS_IDS set ultimo=2\\nwhere tabla='SEG_USUARIOS'\\n",
            "insert into SEG_USUARIOS (id) values (2)\\n",
            "select id from SEG_GRUPOS\\nwhere id in (0,5)\\n",
            "update SEG_USUARIOS set \\ndescripcion='Beto',\\nusuario='o''neill',\\nultimaFechaPass='20260102',\\nmail=' ',\\npasswd='Y2jimiVtVaP8aq==',\\npasswrd='Y2jimiVtVaP8aq=='\\nwhere id=2\\n",
            "delete from SEG_GRUPO_USER where id_usuario=2\\n",
            "insert into SEG_GRUPO_USER (id_usuario,id_grupo) values (\\n2,\\n5)\\n",
            "insert into SEG_GRUPO_USER (id_usuario,id_grupo) values (\\n2,\\n0)\\n",
        });
    // ASSERT_TRUE needs a function returning void, which the lambda is. On failure it leaves only
    // the lambda, not the test. The load also replaces the group list with the rows as the engine
    // returns them.
    compruebo(db, [&] { ASSERT_TRUE(u.cargo(2)); }, QStringList{
            "select * from SEG_USUARIOS where id=2\\n",
            "select * from SEG_GRUPO_USER where id_usuario=2\\n",
        });
    u.mail = "beto@example.com";
    // Saving an existing record starts by reading its row, with a lock on PostgreSQL only. The
    // last two inserts also differ: the groups were loaded without an order by, so they come back
    // as 5, 0 on PostgreSQL and 0, 5 on the other engine. The password columns stay out of the
    // update.
    compruebo(db, [&] { u.salvo(); }, db->isPostgres() ? QStringList{
            "select id from SEG_USUARIOS\\nwhere id=2\\nfor update\\n",
            "select id from SEG_GRUPOS\\nwhere id in (0,5)\\n",
            "update SEG_USUARIOS set \\ndescripcion='Beto',\\nusuario='o''neill',\\nultimaFechaPass='20260102',\\nmail='beto@example.com'\\nwhere id=2\\n",
            "delete from SEG_GRUPO_USER where id_usuario=2\\n",
            "insert into SEG_GRUPO_USER (id_usuario,id_grupo) values (\\n2,\\n5)\\n",
            "insert into SEG_GRUPO_USER (id_usuario,id_grupo) values (\\n2,\\n0)\\n",
        } : QStringList{
            "select id from SEG_USUARIOS\\nwhere id=2\\n",
            "select id from SEG_GRUPOS\\nwhere id in (0,5)\\n",
            "update SEG_USUARIOS set \\ndescripcion='Beto',\\nusuario='o''neill',\\nultimaFechaPass='20260102',\\nmail='beto@example.com'\\nwhere id=2\\n",
            "delete from SEG_GRUPO_USER where id_usuario=2\\n",
            "insert into SEG_GRUPO_USER (id_usuario,id_grupo) values (\\n2,\\n0)\\n",
            "insert into SEG_GRUPO_USER (id_usuario,id_grupo) values (\\n2,\\n5)\\n",
        });
    u.password = "otra.clave";
    // For an existing user a new password is written only with this flag set; the save above,
    // without it, left both columns alone. With it, passwd and passwrd receive the same text.
    u.guardo_clave = true;
    compruebo(db, [&] { u.salvo(); }, db->isPostgres() ? QStringList{
            "select id from SEG_USUARIOS\\nwhere id=2\\nfor update\\n",
            "select id from SEG_GRUPOS\\nwhere id in (0,5)\\n",
            "update SEG_USUARIOS set \\ndescripcion='Beto',\\nusuario='o''neill',\\nultimaFechaPass='20260102',\\nmail='beto@example.com',\\npasswd='b3HeFC1cbGV1DP==',\\npasswrd='b3HeFC1cbGV1DP=='\\nwhere id=2\\n",
            "delete from SEG_GRUPO_USER where id_usuario=2\\n",
            "insert into SEG_GRUPO_USER (id_usuario,id_grupo) values (\\n2,\\n5)\\n",
            "insert into SEG_GRUPO_USER (id_usuario,id_grupo) values (\\n2,\\n0)\\n",
        } : QStringList{
            "select id from SEG_USUARIOS\\nwhere id=2\\n",
            "select id from SEG_GRUPOS\\nwhere id in (0,5)\\n",
            "update SEG_USUARIOS set \\ndescripcion='Beto',\\nusuario='o''neill',\\nultimaFechaPass='20260102',\\nmail='beto@example.com',\\npasswd='b3HeFC1cbGV1DP==',\\npasswrd='b3HeFC1cbGV1DP=='\\nwhere id=2\\n",
            "delete from SEG_GRUPO_USER where id_usuario=2\\n",
            "insert into SEG_GRUPO_USER (id_usuario,id_grupo) values (\\n2,\\n0)\\n",
            "insert into SEG_GRUPO_USER (id_usuario,id_grupo) values (\\n2,\\n5)\\n",
        });
    compruebo(db, [&] { EXPECT_EQ(u.doy_codigo_usuario("ana"), 1); }, QStringList{
            "select * from SEG_USUARIOS where usuario='ana'\\n",
        });
    // True because being an administrator means belonging to group 0, and the saves above put user
    // 2 in it.
    compruebo(db, [&] { EXPECT_TRUE(u.es_administrador(2)); }, QStringList{
            "select * from SEG_GRUPO_USER where id_usuario=2\\nand id_grupo=0\\n",
        });
    // A membership list is one statement, whatever the number of rows.
    compruebo(db, [&] { u.cargo_grupos_usuario(5); }, QStringList{
            "select u.id, u.usuario, count(gu.id_grupo) as miembro from SEG_USUARIOS u\\nleft join SEG_GRUPO_USER gu on gu.id_usuario=u.id and gu.id_grupo=5\\ngroup by u.id, u.usuario\\norder by u.id\\n",
        });
    // The user's row goes first and its memberships after it, so no membership of id 2 is left
    // behind.
    compruebo(db, [&] { u.elimino(2); }, QStringList{
            "delete from SEG_USUARIOS where id=2\\n",
            "delete from SEG_GRUPO_USER where id_usuario=2\\n",
        });
}

// Follows one group through its life, as the user test does, with one user and one program as
// members. Single-entry lists keep the insert order equal on both engines, so the second save
// differs only in the row lock.
TEST_P(SentenciasSeguridad, GroupNewLoadedSavedAndDeleted)
{
    Grupo_t &g = *grupo_ob;
    // An id of -1 marks the group as new. Salvo() replaces it with the id it takes, 6, which the
    // following steps use.
    g.ID = -1;
    g.Nombre = "Jefes";
    // An empty description is stored as one blank, as the update with descripcion=' ' shows.
    g.descripcion = "";
    // User 1 must exist: its id is looked up in SEG_USUARIOS before the group's data and
    // memberships are written.
    g.usuarios = {usuario_grupo_t{1}};
    g.programas.add(1);
    compruebo(db, [&] { g.Salvo(); }, QStringList{
            "update SEG_ULTIMOS_IDS set ultimo=ultimo+1\\nwhere tabla='SEG_GRUPOS'\\n",
            "select u.ultimo, (select max(id) from SEG_GRUPOS) as maximo\\nfrom SEG_ULTIMOS_IDS u\\nwhere u.tabla='SEG_GRUPOS'\\n",
            "update SEG_ULTIMOS_IDS set ultimo=6\\nwhere tabla='SEG_GRUPOS'\\n",
            "insert into SEG_GRUPOS (id) values (6)\\n",
            "select id from SEG_USUARIOS\\nwhere id in (1)\\n",
            "update SEG_GRUPOS set \\nnombre='Jefes',\\ndescripcion=' '\\nwhere id=6\\n",
            "delete from SEG_GRUPO_USER where id_grupo=6\\n",
            "insert into SEG_GRUPO_USER (id_usuario,id_grupo) values (\\n1,\\n6)\\n",
            "delete from SEG_GRUPO_PROG where id_grupo=6\\n",
            "insert into SEG_GRUPO_PROG (id_programa,id_grupo) values (\\n1,\\n6)\\n",
        });
    // The rights are read with one query per task of program 1, in the order padre, id: task 10
    // (padre 0) and then 11 (padre 10). Another task in the fixture would add a statement here.
    compruebo(db, [&] { ASSERT_TRUE(g.CargarPorID(6)); }, QStringList{
            "Select * From SEG_GRUPOS\\nWhere ID=6\\n",
            "select * from SEG_GRUPO_USER where id_grupo=6\\n",
            "select distinct(id_programa) from SEG_GRUPO_PROG where id_grupo=6\\norder by id_programa\\n",
            "select * from SEG_TAREAS where sistema=1\\norder by padre,id\\n",
            "select * from SEG_GRUPO_TAREA where id_tarea=10\\nand id_grupo=6\\nand id_sistema=1\\n",
            "select * from SEG_GRUPO_TAREA where id_tarea=11\\nand id_grupo=6\\nand id_sistema=1\\n",
        });
    g.descripcion = "Los de arriba";
    // Memberships and programs are deleted and inserted again even though only the description
    // changed. The task rights loaded before are not written by this save; TTareas does that.
    compruebo(db, [&] { g.Salvo(); }, db->isPostgres() ? QStringList{
            "select id from SEG_GRUPOS\\nwhere id=6\\nfor update\\n",
            "select id from SEG_USUARIOS\\nwhere id in (1)\\n",
            "update SEG_GRUPOS set \\nnombre='Jefes',\\ndescripcion='Los de arriba'\\nwhere id=6\\n",
            "delete from SEG_GRUPO_USER where id_grupo=6\\n",
            "insert into SEG_GRUPO_USER (id_usuario,id_grupo) values (\\n1,\\n6)\\n",
            "delete from SEG_GRUPO_PROG where id_grupo=6\\n",
            "insert into SEG_GRUPO_PROG (id_programa,id_grupo) values (\\n1,\\n6)\\n",
        } : QStringList{
            "select id from SEG_GRUPOS\\nwhere id=6\\n",
            "select id from SEG_USUARIOS\\nwhere id in (1)\\n",
            "update SEG_GRUPOS set \\nnombre='Jefes',\\ndescripcion='Los de arriba'\\nwhere id=6\\n",
            "delete from SEG_GRUPO_USER where id_grupo=6\\n",
            "insert into SEG_GRUPO_USER (id_usuario,id_grupo) values (\\n1,\\n6)\\n",
            "delete from SEG_GRUPO_PROG where id_grupo=6\\n",
            "insert into SEG_GRUPO_PROG (id_programa,id_grupo) values (\\n1,\\n6)\\n",
        });
    // The blanks around the argument are removed before the query, and the column is trimmed in
    // SQL, so padding on either side does not hide an existing name.
    compruebo(db, [&] { EXPECT_TRUE(g.ExisteGrupo(" Jefes ")); }, QStringList{
            "Select * From SEG_GRUPOS\\nWhere trim(nombre)='Jefes'\\n",
        });
    // The group comes first and the program second; swapped, the query would look for group 1 and
    // program 6.
    compruebo(db, [&] { EXPECT_TRUE(g.maneja_programa(6, 1)); }, QStringList{
            "select * from SEG_GRUPO_PROG\\nwhere id_grupo=6\\nand id_programa=1\\n",
        });
    // The left join keeps the groups without the user. The count is 1 for groups 5 and 6, where
    // user 1 is a member, and 0 for a group it is not in.
    compruebo(db, [&] { g.cargo_grupos_usuario(1); }, QStringList{
            "select g.nombre, g.id, count(gu.id_usuario) as miembro from SEG_GRUPOS g\\nleft join SEG_GRUPO_USER gu on gu.id_grupo=g.id and gu.id_usuario=1\\ngroup by g.nombre, g.id\\norder by g.nombre, g.id\\n",
        });
    compruebo(db, [&] { g.elimino(6); }, QStringList{
            "delete from SEG_GRUPOS<LF>where id=6\\n",
            "delete from SEG_GRUPO_TAREA<LF>where id_grupo=6\\n",
            "delete from SEG_GRUPO_USER<LF>where id_grupo=6\\n",
            "delete from SEG_GRUPO_PROG<LF>where id_grupo=6\\n",
        });
}

// Programs are only loaded and updated here, never created, so no id is taken. The membership
// lists are then read from both sides, by group and by program.
TEST_P(SentenciasSeguridad, ProgramLoadedAndSavedAndItsMemberships)
{
    Programa_t &p = *programa_ob;
    // The id alone is not enough: the installation path must match too, so the test passes the
    // path of the fixture's installation.
    compruebo(db, [&] { ASSERT_TRUE(p.CargarPorID(1, InstalacionSeguridad::kRuta)); }, QStringList{
            "Select * From SEG_SISTEMAS\\nWhere ID=1\\nand path='/opt/velantrix/carvant'\\n",
        });
    // These values are all different, so a column filled from the wrong field shows in the text.
    // cantidadDias goes to diasParaCambioPass and the flag is written as 1; control=1 is not set
    // here and comes from the loaded record.
    p.segundos = 300;
    p.cambiarPass = true;
    p.cantidadDias = 30;
    p.minPass = 8;
    p.maxPass = 20;
    p.descripcion = "Carga";
    // This list is not reloaded before the save, so both engines insert 5 and then 0. Unlike the
    // user's save, this one does not query SEG_GRUPOS first.
    p.Grupos = {{5}, {0}};
    compruebo(db, [&] { p.Salvo(); }, db->isPostgres() ? QStringList{
            "select id from SEG_SISTEMAS\\nwhere id=1\\nfor update\\n",
            "update SEG_SISTEMAS set \\ncontrol=1,\\nsegundos=300,\\ncambiarPass=1,\\ndiasParaCambioPass=30,\\nminPass=8,\\nmaxPass=20,\\ndescripcion='Carga'\\nwhere id=1\\n",
            "delete from SEG_GRUPO_PROG where id_programa=1\\n",
            "insert into SEG_GRUPO_PROG (id_grupo,id_programa) values (\\n5,\\n1)\\n",
            "insert into SEG_GRUPO_PROG (id_grupo,id_programa) values (\\n0,\\n1)\\n",
        } : QStringList{
            "select id from SEG_SISTEMAS\\nwhere id=1\\n",
            "update SEG_SISTEMAS set \\ncontrol=1,\\nsegundos=300,\\ncambiarPass=1,\\ndiasParaCambioPass=30,\\nminPass=8,\\nmaxPass=20,\\ndescripcion='Carga'\\nwhere id=1\\n",
            "delete from SEG_GRUPO_PROG where id_programa=1\\n",
            "insert into SEG_GRUPO_PROG (id_grupo,id_programa) values (\\n5,\\n1)\\n",
            "insert into SEG_GRUPO_PROG (id_grupo,id_programa) values (\\n0,\\n1)\\n",
        });
    // The grouping is by id alone, so each program id gives one row, and min() settles on one name
    // if several rows share the id.
    compruebo(db, [&] { p.Cargo_programas_grupo(5); }, QStringList{
            "select s.id, min(s.nombre) as nombre, count(gp.id_grupo) as miembro from SEG_SISTEMAS s\\nleft join SEG_GRUPO_PROG gp on gp.id_programa=s.id and gp.id_grupo=5\\ngroup by s.id\\norder by s.id\\n",
        });
    // The same relation from the other side: every group is listed, with miembro telling whether
    // it may use program 1.
    compruebo(db, [&] { p.Cargo_grupo_programas(1); }, QStringList{
            "select g.id, g.nombre, count(gp.id_programa) as miembro from SEG_GRUPOS g\\nleft join SEG_GRUPO_PROG gp on gp.id_grupo=g.id and gp.id_programa=1\\ngroup by g.id, g.nombre\\norder by g.id\\n",
        });
    // The program comes first and the task second. The query needs both, since a task is looked up
    // within its program.
    compruebo(db, [&] { EXPECT_EQ(p.Doy_Nombre_Tarea(1, 11), "Editar"); }, QStringList{
            "select * from SEG_TAREAS\\nwhere id=11\\nand sistema=1\\n",
        });
}

// Covers the rights of one group in one program: the whole set is loaded, one task is changed and
// the whole set is written back.
TEST_P(SentenciasSeguridad, GroupTaskRightsLoadedAndSaved)
{
    TTareas t;
    // The program comes before the group in the arguments, so (1, 5) reads sistema=1 and
    // id_grupo=5. One query brings the tasks and one the group's rights, in contrast to the query
    // per task in Grupo_t.
    compruebo(db, [&] { t.cargo_tareas_del_grupo_y_prog(1, 5, *grupo_ob->Cons); }, QStringList{
            "select * from SEG_TAREAS\\nwhere sistema=1\\norder by id,padre\\n",
            "select * from SEG_GRUPO_TAREA\\nwhere id_grupo=5\\nand id_sistema=1\\norder by id_tarea\\n",
        });
    // Needs the load above, which creates the task. The fixture stored this right as 0, so the
    // saved row must carry 1.
    t.GetTarea(11)->activa = true;
    // The group's row is read before the program's, and both are locked on PostgreSQL before the
    // old rights go. Every task is then inserted, not just the changed one: task 10, which had no
    // stored row, is now written with activa 0.
    compruebo(db, [&] { t.salvo(*grupo_ob->Cons, *db); }, db->isPostgres() ? QStringList{
            "select id from SEG_GRUPOS\\nwhere id=5\\nfor update\\n",
            "select id from SEG_SISTEMAS\\nwhere id=1\\nfor update\\n",
            "delete from SEG_GRUPO_TAREA\\nwhere id_grupo=5\\nand id_sistema=1\\n",
            "insert into SEG_GRUPO_TAREA (id_grupo,id_tarea,activa,id_sistema) values (5,10,0,1)\\n",
            "insert into SEG_GRUPO_TAREA (id_grupo,id_tarea,activa,id_sistema) values (5,11,1,1)\\n",
        } : QStringList{
            "select id from SEG_GRUPOS\\nwhere id=5\\n",
            "select id from SEG_SISTEMAS\\nwhere id=1\\n",
            "delete from SEG_GRUPO_TAREA\\nwhere id_grupo=5\\nand id_sistema=1\\n",
            "insert into SEG_GRUPO_TAREA (id_grupo,id_tarea,activa,id_sistema) values (5,10,0,1)\\n",
            "insert into SEG_GRUPO_TAREA (id_grupo,id_tarea,activa,id_sistema) values (5,11,1,1)\\n",
        });
}

// Walks through the login in the order a user meets it: security required, password checked, user
// loaded, access to the program checked, limits read and password changed.
TEST_P(SentenciasSeguridad, LoginStatements)
{
    TSeguridadDatos &d = a->seg->datos;
    compruebo(db, [&] { EXPECT_TRUE(d.Req_Sec()); }, QStringList{
            "select * from SEG_SISTEMAS\\nwhere nombre='CARVANT'\\nand path='/opt/velantrix/carvant'\\n",
        });
    // A good password gives the user's id, here 1, and one query is enough.
    compruebo(db, [&] { EXPECT_EQ(d.valido_usuario("ana", "clave.ana"), 1); }, QStringList{
            "select * from SEG_USUARIOS\\nwhere usuario='ana'\\nand passwrd='Y2xhdmUuYW5h'\\n",
        });
    // A failed match gives -1 after a second query, which compares passwd with the text as typed
    // but only for rows whose passwrd is null or empty. Ana has a passwrd, so that query finds
    // nothing.
    compruebo(db, [&] { EXPECT_EQ(d.valido_usuario("ana", "mala"), -1); }, QStringList{
            "select * from SEG_USUARIOS\\nwhere usuario='ana'\\nand passwrd='bWFsYQ=='\\n",
            "select * from SEG_USUARIOS\\nwhere usuario='ana'\\nand passwd='mala'\\nand (passwrd is null or passwrd='')\\n",
        });
    // Makes ana the current user in place of the administrator. The password change at the end
    // relies on it: its statements carry id 1 and the name ana.
    compruebo(db, [&] { EXPECT_TRUE(d.cargo_usuario(1)); }, QStringList{
            "select * from SEG_USUARIOS\\nwhere id=1\\n",
            "select * from SEG_GRUPO_USER\\nwhere id_usuario=1\\norder by id_grupo\\n",
            "select * from SEG_SISTEMAS\\nwhere id=1\\n",
        });
    // Only the program's groups are queried, because the user's own were read by cargo_usuario(),
    // which must therefore run first. Ana gets in through group 5, which both lists share.
    compruebo(db, [&] { EXPECT_TRUE(d.Loguea_Usuario()); }, QStringList{
            "select * from SEG_GRUPO_PROG\\nwhere id_programa=1\\n",
        });
    compruebo(db, [&] { d.segundos_inactividad(); }, QStringList{
            "select * from SEG_SISTEMAS where id=1\\n",
        });
    // Output parameters of limites_clave(); the test pins the query and leaves the values
    // unchecked.
    int minimo = 0, maximo = 0;
    compruebo(db, [&] { d.limites_clave(minimo, maximo); }, QStringList{
            "select * from SEG_SISTEMAS where id=1\\n",
        });
    // The user must still be there under its name.
    compruebo(db, [&] { d.cambio_clave_usuario("Nueva.2026"); }, QStringList{
            db->isPostgres() ? "select id from SEG_USUARIOS\\nwhere id=1\\nand usuario='ana'\\nfor update\\n"
                             : "select id from SEG_USUARIOS\\nwhere id=1\\nand usuario='ana'\\n",
            "update SEG_USUARIOS\\nset passwrd='TnVldmEuMjAyNg==',\\npasswd='TnVldmEuMjAyNg=='\\nwhere usuario='ana'\\n",
            "update SEG_USUARIOS\\nset ultimaFechaPass='" + fecha_a_yyyymmdd(hoy()) + "'\\nwhere id=1\\n",
            "select * from SEG_USUARIOS\\nwhere id=1\\n",
            "select * from SEG_GRUPO_USER\\nwhere id_usuario=1\\norder by id_grupo\\n",
            "select * from SEG_SISTEMAS\\nwhere id=1\\n",
        });
}

// Shows that asking for an unknown task or component also registers it, so these calls write to
// the database as well as read.
TEST_P(SentenciasSeguridad, RightsLoadedAndATaskRegistered)
{
    TDerechos &r = a->seg->derechos;
    // The reload takes two queries: the components linked to each task, with their values for yes
    // and no, and then the task tree with parents ordered first by padre.
    compruebo(db, [&] { r.recargo(); }, QStringList{
            "select tc.tarea,c.componente,c.id as id, c.form, c.propiedad, c.valor_si, c.valor_no, c.texto from SEG_TAREA_COMP tc, SEG_COMPONENTES c, seg_tareas t\\nwhere tc.sistema=c.sistema\\nand c.sistema=1\\nand t.id=tc.tarea\\nand t.sistema=c.sistema\\nand tc.componente=c.id\\n",
            "select padre,id,nombre from SEG_TAREAS\\nwhere sistema=1\\norder by padre,id\\n",
        });
    // Task 20 is unknown, so it is inserted under parent 10. The final true becomes activa 1 for
    // the groups that may use program 1, which here is group 5 alone.
    compruebo(db, [&] { EXPECT_TRUE(r.Funcionalidad_activada(20, 10, "Anular", true)); }, QStringList{
            "select * from SEG_TAREAS\\nwhere id=20\\nand sistema=1\\n",
            "insert into SEG_TAREAS (id,sistema,nombre,padre) values (20,1,'Anular',10)\\n",
            "select * from SEG_GRUPO_PROG\\nwhere id_programa=1\\n",
            "insert into SEG_GRUPO_TAREA (id_grupo,id_tarea,activa,id_sistema) values (5,20,1,1)\\n",
        });
    // The component is searched by form, name and text. As it is missing, it gets max(id) + 1,
    // that is 1 + 1 = 2, and is then linked to task 11 if that link does not exist yet.
    compruebo(db, [&] { r.registro_componente(11, "FRMPRUEBA", "btnBorrar", "", "Enabled", "1", "0"); },
        QStringList{
            "select * from SEG_COMPONENTES\\nwhere sistema=1\\nand form='FRMPRUEBA'\\nand componente='btnBorrar'\\nand texto=''\\n",
            "select max(id) from SEG_COMPONENTES\\n",
            "insert into SEG_COMPONENTES (id,sistema,form,componente,propiedad,valor_si,valor_no,texto) values (2,1,'FRMPRUEBA','btnBorrar','Enabled','1','0','')\\n",
            "select * from SEG_TAREA_COMP\\nwhere tarea=11\\nand componente=2\\nand sistema=1\\n",
            "insert into SEG_TAREA_COMP (tarea,componente,sistema) values (11,2,1)\\n",
        });
}

// Checks that definitions replace the program's components, tasks and links as a whole, keeping
// the ids given in the XML.
TEST_P(SentenciasSeguridad, DefinitionsApplied)
{
    // One entry of each kind is enough to pin every insert: component 5, task 7 and the link
    // between them. The apostrophe in O'Neil must come out doubled in the SQL.
    const QByteArray xml =
        "<?xml version=\"1.0\"?><S><P NUM=\"1\">"
        "<COMPONENTES><C NUM=\"5\"><FORM>frmMic</FORM><COMPONENTE>btnBorrar</COMPONENTE><PROPIEDAD>ENABLED</PROPIEDAD>"
        "<VALORSI>1</VALORSI><VALORNO>0</VALORNO><TEXTO>Borrar</TEXTO></C></COMPONENTES>"
        "<TAREAS><T NUM=\"7\"><NOMBRE>Borrar O'Neil</NOMBRE><PADRE>0</PADRE></T></TAREAS>"
        "<TAREAS_COMPONENTES><L><TAREA>7</TAREA><COMPONENTE>5</COMPONENTE></L></TAREAS_COMPONENTES></P></S>";
    // Each table is emptied for program 1 just before its inserts, so the fixture's component 1
    // and tasks 10 and 11 disappear. No statement touches SEG_GRUPO_TAREA, so the groups' rights
    // rows stay.
    compruebo(db, [&] { aplico_definiciones_seguridad(*a->seg->datos.Cons, 1, xml); }, QStringList{
            "delete from SEG_COMPONENTES\\nwhere sistema=1\\n",
            "insert into SEG_COMPONENTES (ID,SISTEMA,FORM,COMPONENTE,PROPIEDAD,VALOR_SI,VALOR_NO,TEXTO) values (\\n5,\\n1,\\n'frmMic',\\n'btnBorrar',\\n'ENABLED',\\n'1',\\n'0',\\n'Borrar')\\n",
            "delete from SEG_TAREAS\\nwhere sistema=1\\n",
            "insert into SEG_TAREAS (ID,SISTEMA,NOMBRE,PADRE,RESERVADO) values (\\n7,\\n1,\\n'Borrar O''Neil',\\n0,0)\\n",
            "delete from SEG_TAREA_COMP\\nwhere sistema=1\\n",
            "insert into SEG_TAREA_COMP (tarea,componente, SISTEMA) values (\\n7,\\n5,\\n1)\\n",
        });
}
