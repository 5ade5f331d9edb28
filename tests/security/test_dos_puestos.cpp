/*
 * Drives the security administration from two connections to one database and checks what the
 * second one gets when the first has already created, or deleted, the same record. Every test
 * starts from the fixture's fresh installation, acts through uno and otro, and reads the stored
 * result back with inst->valor instead of trusting the objects in memory. Refusals arrive as an
 * AppError from a save, which rechazo turns into text, or as a message kept in dialogos when a
 * window did the saving. The last test starts the whole program on a database that already holds a
 * repeated name.
 */
#include <QLabel>
#include <QLineEdit>
#include <QSqlQuery>
#include <QTest>
#include <functional>

#include "core/dberror.h"
#include "core/fechas.h"
#include "security/claves_seguridad.h"
#include "security/derechos.h"
#include "security/esquema_seguridad.h"
#include "security/ob_grupos.h"
#include "security/ob_programas.h"
#include "security/ob_usuario.h"
#include "security/programas_conocidos.h"
#include "security/ui/seg_frmusuario.h"
#include "security/ui/seg_prop_usuario.h"
#include "support/instalacion_seguridad.h"
#include "support/tablas_prueba.h"

namespace {

// Two workstations administering one security database: each has its own
// connection, the administrator is logged in, and the user ana exists.
class DosPuestosSeguridad : public ::testing::TestWithParam<Motor> {
protected:
    void SetUp() override
    {
        // The engine check comes before the installation is built, because everything after it
        // needs that engine's database.
        SALTO_SIN_POSTGRES(GetParam());
        inst = std::make_unique<InstalacionSeguridad>(GetParam());
        inst->preparo_seguridad();
        inst->agrego_usuario(1, "ana", "clave.ana", "Ana", "20260101");
        uno = inst->conecto();
        otro = inst->conecto();
        // Several tests compare the whole message list, so whatever the preparation showed must
        // not be left in it.
        dialogos.mensajes.clear();
    }

    // The AppError's text `f` throws; empty when it throws none.
    static QString rechazo(const std::function<void()> &f)
    {
        // Only AppError is turned into text; another exception passes through and fails the test.
        try {
            f();
        } catch (const AppError &e) {
            return e.message();
        }
        return {};
    }

    // Members are destroyed in reverse order, so both connections go before the installation they
    // were opened from.
    std::unique_ptr<InstalacionSeguridad> inst;
    std::unique_ptr<DBConn> uno, otro;
    DialogosGrabados dialogos;
};

TEST_P(DosPuestosSeguridad, TheSameNameCreatedOnBothIsStoredOnceAndTheSecondSaveSaysItExists)
{
    // Both objects are filled before either saves, as two open windows would be, so neither can
    // learn of the other's beto beforehand.
    usuario_t u1(uno.get()), u2(otro.get());
    for (usuario_t *u : {&u1, &u2}) {
        u->inicializar();
        u->usuario = "beto";
    }
    u1.password = "clave.uno";
    u2.password = "clave.dos";
    // Gives the save that will be refused a membership, so that the counts below can tell whether
    // it was undone with the user row.
    u2.grupos = {{0}};
    EXPECT_EQ(rechazo([&] { u1.salvo(); }), "");
    EXPECT_EQ(rechazo([&] { u2.salvo(); }), "Usuario ya existe");
    EXPECT_EQ(u2.id, 0);  // a later save reserves again
    EXPECT_EQ(inst->valor("select count(*) from SEG_USUARIOS where usuario='beto'"), "1");
    // The two passwords differ to show whose row it is: the first save's, not overwritten by the
    // second.
    EXPECT_EQ(inst->valor("select passwrd from SEG_USUARIOS where usuario='beto'"), codifico_clave("clave.uno"));
    // Neither the reserved row nor the membership of the refused save stays.
    EXPECT_EQ(inst->valor("select count(*) from SEG_USUARIOS"), "3");
    // Group 0 still has the one member it started with; a membership left over from u2 would make
    // it 2.
    EXPECT_EQ(inst->valor("select count(*) from SEG_GRUPO_USER where id_grupo=0"), "1");

    Grupo_t g1(uno.get()), g2(otro.get());
    for (Grupo_t *g : {&g1, &g2}) {
        // An ID of -1 marks a group not stored yet. The refused save must end with -1 again, or
        // the next one would be taken for a change to an existing group.
        g->ID = -1;
        g->Nombre = "Operadores";
    }
    // Ana (id 1) belongs to no group, so a count of 0 for her below proves that the refused group
    // left no membership.
    g2.usuarios = {usuario_grupo_t{1}};
    EXPECT_EQ(rechazo([&] { g1.Salvo(); }), "");
    EXPECT_EQ(rechazo([&] { g2.Salvo(); }), "Grupo ya existe");
    EXPECT_EQ(g2.ID, -1);
    EXPECT_EQ(inst->valor("select count(*) from SEG_GRUPOS where nombre='Operadores'"), "1");
    EXPECT_EQ(inst->valor("select count(*) from SEG_GRUPO_USER where id_usuario=1"), "0");

    // Two starts at one path register the program once.
    const TProgram prog = doy_programa("CARVANT");
    TVlxQuery q(otro.get());
    registro_programa(q, prog, InstalacionSeguridad::kRuta);
    registro_programa(q, prog, "/otra/carpeta/carvant");
    EXPECT_EQ(inst->valor(
                  QString("select count(*) from SEG_SISTEMAS where path='%1'").arg(InstalacionSeguridad::kRuta)),
              "1");
    // The path, not the name, tells registrations apart: one row at kRuta and one at the other
    // folder make 2.
    EXPECT_EQ(inst->valor("select count(*) from SEG_SISTEMAS where nombre='CARVANT'"), "2");
}

TEST_P(DosPuestosSeguridad, SavingARecordDeletedOnTheOtherSaysSoAndStoresNothing)
{
    // Group 4 and task 7 of program 1 are what the cases load; they go in by plain SQL so that
    // their ids are known.
    inst->ejecuto("insert into SEG_GRUPOS (id,nombre,descripcion) values (4,'Operadores',' ')");
    inst->ejecuto("insert into SEG_TAREAS (id,sistema,nombre,padre,reservado) values (7,1,'Manifiestos',0,1)");
    // One row per kind of record. Loading and saving are separate steps so that the delete can
    // fall between them.
    struct Caso {
        const char *nombre;
        // Loads the record on the first workstation and returns its save.
        std::function<std::function<void()>()> cargo;
        const char *borro;  // run on the second workstation
        QString mensaje;
        QStringList quedan_vacias;  // nothing of the record left
    };
    // These live outside the table because the closures hold them by reference and run later, in
    // the loop.
    usuario_t usuario(uno.get());
    Grupo_t grupo(uno.get());
    Programa_t programa(uno.get());
    TTareas tareas;
    const QList<Caso> casos = {
        {"user",
         [&]() -> std::function<void()> {
             EXPECT_TRUE(usuario.cargo(1));
             // Adds a membership to the stale record, so the save has something to store that must
             // not remain.
             usuario.grupos = {{0}};
             return [&] { usuario.salvo(); };
         },
         "delete from SEG_USUARIOS where id=1",
         "No se encontro usuario",
         {"SEG_USUARIOS where id=1", "SEG_GRUPO_USER where id_usuario=1"}},
        {"group",
         [&]() -> std::function<void()> {
             EXPECT_TRUE(grupo.CargarPorID(4));
             grupo.usuarios = {usuario_grupo_t{0}};
             grupo.programas.add(1);
             return [&] { grupo.Salvo(); };
         },
         "delete from SEG_GRUPOS where id=4",
         "No se encontro Grupo",
         {"SEG_GRUPOS where id=4", "SEG_GRUPO_USER where id_grupo=4", "SEG_GRUPO_PROG where id_grupo=4"}},
        {"task rights of a group",
         [&]() -> std::function<void()> {
             // The previous case deleted group 4, so it is put back here, when this case runs and
             // not when the table is built. The cases therefore depend on their order.
             inst->ejecuto("insert into SEG_GRUPOS (id,nombre,descripcion) values (4,'Operadores',' ')");
             tareas.cargo_tareas_del_grupo_y_prog(1, 4, *grupo.Cons);
             // Task 7 is the only task of program 1, and without its being loaded the save would
             // have nothing to refuse.
             EXPECT_EQ(tareas.Count(), 1);
             return [&] { tareas.salvo(*grupo.Cons, *uno); };
         },
         "delete from SEG_GRUPOS where id=4",
         "No se encontro Grupo",
         {"SEG_GRUPO_TAREA where id_grupo=4"}},
        {"program",
         [&]() -> std::function<void()> {
             EXPECT_TRUE(programa.CargarPorID(1));
             programa.Grupos = {{0}};
             programa.minPass = 9;
             return [&] { programa.Salvo(); };
         },
         "delete from SEG_SISTEMAS where id=1",
         "No se encontro Programa",
         {"SEG_GRUPO_PROG where id_programa=1"}},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nombre);
        // The order matters: load on the first workstation, delete on the second, and only then
        // save the stale copy.
        const std::function<void()> salvo = c.cargo();
        ejecuto(otro.get(), c.borro);
        EXPECT_EQ(rechazo(salvo), c.mensaje);
        // Each entry is the tail of a count query, table and condition together.
        for (const QString &t : c.quedan_vacias)
            EXPECT_EQ(inst->valor("select count(*) from " + t), "0") << t.toStdString();
    }
}

TEST_P(DosPuestosSeguridad, UserPropertiesNeverShowThePasswordAndChangeItOnlyWhenTyped)
{
    // A password stored by another program, in a form this one would not write.
    inst->ejecuto("update SEG_USUARIOS set passwrd='Y2xhdmUuYW5h\n', passwd='cifrada' where id=1");
    usuario_t usuario(uno.get());
    Grupo_t grupos(uno.get());
    // Reloads the record before each opening, because all the windows share the one usuario object
    // and edits from an earlier one would otherwise carry over. EXPECT is used since ASSERT cannot
    // stand in a lambda that returns a value.
    auto abro = [&] {
        EXPECT_TRUE(usuario.cargo(1));
        auto d = std::make_unique<Tseg_prop_usuario>(usuario, grupos);
        d->cargo_form(0, true);
        d->show();
        return d;
    };
    {
        auto d = abro();
        EXPECT_TRUE(d->pass1->text().isEmpty());
        EXPECT_TRUE(d->pass2->text().isEmpty());
        // Only the name is edited; the password fields stay empty, which must mean "keep it", not
        // "store an empty one".
        d->nombre->setText("Ana Paula");
        d->aceptar_click();
        EXPECT_EQ(d->result(), QDialog::Accepted);
    }
    EXPECT_EQ(inst->valor("select descripcion from SEG_USUARIOS where id=1"), "Ana Paula");
    // Both password columns must come back byte for byte, the trailing line break included;
    // decoding and encoding again would alter them.
    EXPECT_EQ(inst->valor("select passwd from SEG_USUARIOS where id=1"), "cifrada");
    EXPECT_EQ(inst->valor("select passwrd from SEG_USUARIOS where id=1"), "Y2xhdmUuYW5h\n");

    // What the column takes, whole; a typed password replaces the stored one.
    const QString larga = QString("0123456789").repeated(6);
    // One character over the limit, to see the last key dropped.
    const QString mayor = QString(kMaxCaracteresClave + 1, 'x');
    {
        auto d = abro();
        // Sent as key presses, the way a user would enter it.
        QTest::keyClicks(d->pass1, mayor);
        EXPECT_EQ(d->pass1->text().size(), kMaxCaracteresClave);
        d->pass1->setText(larga);
        // The second field is still empty, so this is refused with one message and the window
        // stays open for the next try.
        d->aceptar_click();
        EXPECT_EQ(dialogos.textos(), QStringList{kNoConfirmada});
        d->pass2->setText(larga);
        d->aceptar_click();
        EXPECT_EQ(d->result(), QDialog::Accepted);
    }
    // All 60 characters of larga (10 digits, 6 times) must survive, encoded alike in both columns.
    EXPECT_EQ(inst->valor("select passwrd from SEG_USUARIOS where id=1"), codifico_clave(larga));
    EXPECT_EQ(inst->valor("select passwd from SEG_USUARIOS where id=1"), codifico_clave(larga));

    // Deleted on the other workstation meanwhile: said, nothing stored, still open.
    dialogos.mensajes.clear();
    // Opened before the delete, so the window holds a record that no longer exists when it is
    // accepted.
    auto d = abro();
    ejecuto(otro.get(), "delete from SEG_USUARIOS where id=1");
    d->aceptar_click();
    EXPECT_EQ(dialogos.textos(), QStringList{"No se encontro usuario"});
    // A failed save must not close the window as accepted, or the user would believe it was
    // stored.
    EXPECT_NE(d->result(), QDialog::Accepted);
    EXPECT_TRUE(d->isVisible());
    EXPECT_EQ(inst->valor("select count(*) from SEG_GRUPO_USER where id_usuario=1"), "0");
}

TEST_P(DosPuestosSeguridad, RepeatedNamesInAnOlderDatabaseAreReportedUntilCorrected)
{
    // A database at the version before the unique names, holding beto twice.
    inst->ejecuto("drop index SEG_USUARIOSX02");
    // Same index name but not unique, so the two rows called beto can be inserted.
    inst->ejecuto("create index SEG_USUARIOSX02 on SEG_USUARIOS (usuario)");
    inst->agrego_usuario(2, "beto", "uno", "Beto", "20260101");
    inst->agrego_usuario(3, "beto", "dos", "Beto", "20260101");
    // Sets the version back so that the next start has to take the step to 8.
    inst->ejecuto("update secure_vlx set act=7 where 1=1");
    {
        auto a = inst->arranco({{"admin", "Admin.2026"}});
        EXPECT_TRUE(a->seg->Active());
        // ASSERT, because the checks below read the last message.
        ASSERT_EQ(dialogos.mensajes.size(), 1);
        // The report names the table, the column and the value with its number of rows: beto, 2
        // times.
        EXPECT_TRUE(dialogos.ultimo().contains("SEG_USUARIOS tiene filas repetidas en (usuario): beto/2"))
            << dialogos.ultimo().toStdString();
        EXPECT_TRUE(dialogos.ultimo().contains("SEG_USUARIOSX02")) << dialogos.ultimo().toStdString();
        // The version stays at 7, which is what makes the next start try, and report, again.
        EXPECT_EQ(inst->valor("select act from secure_vlx"), "7");
    }
    inst->ejecuto("delete from SEG_USUARIOS where id=3");
    dialogos.mensajes.clear();
    {
        auto a = inst->arranco({{"admin", "Admin.2026"}});
        EXPECT_TRUE(dialogos.mensajes.isEmpty()) << dialogos.textos().join("|").toStdString();
        // With a single beto left the step succeeds and the version moves on to 8.
        EXPECT_EQ(inst->valor("select act from secure_vlx"), "8");
    }
    // A plain query goes around the name check in salvo, so this refusal comes from the database's
    // unique index.
    QSqlQuery q(otro->db());
    EXPECT_FALSE(q.exec("insert into SEG_USUARIOS (id,usuario) values (9,'beto')"));
}

EN_AMBOS_MOTORES(DosPuestosSeguridad);

}  // namespace
