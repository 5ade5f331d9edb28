/*
 * Drives the security administration windows and the download of security definitions against a
 * test installation on each database engine, and checks both the messages shown and the rows left
 * in the tables. The fixture logs the administrator in and passes the open administration window
 * to a callback, which picks a tree branch, selects a row and runs an action. Dialogs opened by an
 * action reach the test through the window's muestro callback, while dialogos records messages and
 * supplies the answers to questions. Its messages pile up between steps, so tests clear them
 * before comparing an exact list. A derived fixture adds a second connection that acts as another
 * workstation and takes an administrator's powers away while the session is open.
 */
#include <gtest/gtest.h>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>

#include "core/dberror.h"
#include "core/fechas.h"
#include "core/registro.h"
#include "security/definiciones_seguridad.h"
#include "security/derechos.h"
#include "security/ob_grupos.h"
#include "security/ob_programas.h"
#include "security/ob_usuario.h"
#include "security/registros_seguridad.h"
#include "security/ui/frm_activar_seguridad.h"
#include "security/ui/lista_miembros.h"
#include "security/ui/seg_fgrupo.h"
#include "security/ui/seg_form1.h"
#include "security/ui/seg_frmgrupo.h"
#include "security/ui/seg_frmusuario.h"
#include "security/ui/seg_programa.h"
#include "security/ui/seg_prop_tarea.h"
#include "security/ui/seg_prop_usuario.h"
#include "support/https_prueba.h"
#include "support/instalacion_seguridad.h"
#include "support/servidor_http.h"
#include "support/tablas_prueba.h"

namespace {

// Security on with the administrator logged in, and the user ana.
class AdministracionSeguridad : public ::testing::TestWithParam<Motor> {
protected:
    void SetUp() override
    {
        // When this skips, inst and a stay null, so a derived SetUp has to check IsSkipped()
        // before it uses them.
        SALTO_SIN_POSTGRES(GetParam());
        inst = std::make_unique<InstalacionSeguridad>(GetParam());
        inst->preparo_seguridad();
        // ana gets id 1, which the tests below use as a literal in their SQL and in the member
        // lists. The built-in administrator has id 0.
        inst->agrego_usuario(1, "ana", "clave.ana", "Ana", fecha_a_yyyymmdd(hoy()));
        a = inst->arranco({{"admin", "Admin.2026"}});
        ASSERT_TRUE(a->seg->Active());
        // Drops whatever the start and login reported, so that each test compares only its own
        // messages.
        dialogos.mensajes.clear();
    }

    // Runs `f` inside the administration window.
    void administro(const std::function<void(Tseg_Form1 &)> &f)
    {
        // Tells whether the window really opened. If it did not, none of the checks inside f would
        // run and the test would pass without testing anything.
        bool abierta = false;
        // The callback refers to this call's locals and stays installed after it returns, so
        // whoever calls administro() later must install a callback of their own first.
        a->seg->muestro_administracion = [&](QDialog &d) {
            abierta = true;
            f(static_cast<Tseg_Form1 &>(d));
        };
        a->seg->administro();
        ASSERT_TRUE(abierta);
    }

    // Makes the branch with this caption current and then calls the click handler directly, since
    // setting the current item is not a click. An unknown caption leaves the current branch as it
    // was.
    static void rama(Tseg_Form1 &f, const QString &nombre)
    {
        QTreeWidgetItem *raiz = f.arbol->topLevelItem(0);
        for (int i = 0; i < raiz->childCount(); ++i)
            if (raiz->child(i)->text(0) == nombre)
                f.arbol->setCurrentItem(raiz->child(i));
        f.arbolClick();
    }

    // Captions of the first column in the order shown, so comparing with a full list also checks
    // the sorting.
    static QStringList nombres(const Tseg_Form1 &f)
    {
        QStringList r;
        for (int i = 0; i < f.lista->topLevelItemCount(); ++i)
            r << f.lista->topLevelItem(i)->text(0);
        return r;
    }

    // Declared before a, so that the running program is destroyed before the installation it works
    // on.
    std::unique_ptr<InstalacionSeguridad> inst;
    std::unique_ptr<InstalacionSeguridad::Arranque> a;
    DialogosGrabados dialogos;
};

TEST_P(AdministracionSeguridad, UsersAreCreatedWithTheProgramsLimitsAndDeletedAfterTheQuestion)
{
    // maxPass 0 sets no upper limit: the 13 characters of " clave larga " are accepted below,
    // while the 5 of "corta" fall short of minPass.
    inst->ejecuto("update SEG_SISTEMAS set minPass=6, maxPass=0 where id=1");
    administro([&](Tseg_Form1 &f) {
        EXPECT_EQ(f.windowTitle(), "Seguridad Velantrix - Sistema: CARVANT");
        rama(f, "Usuarios");
        EXPECT_EQ(nombres(f), (QStringList{"admin", "ana"}));
        // Takes the place of running the dialog. The lambda plays the user and its return value
        // stands for the dialog's result.
        f.muestro = [&](QDialog &d) {
            auto &u = dynamic_cast<Tseg_frmusuario &>(d);
            EXPECT_FALSE(u.crear->isEnabled());
            // Typed as key events, so that crear is enabled by the window's own reaction to the
            // typing.
            QTest::keyClicks(u.usuario, "pepe");
            EXPECT_TRUE(u.crear->isEnabled());
            // Clicks with both password fields still empty, which gives the first of the four
            // messages expected below.
            QTest::mouseClick(u.crear, Qt::LeftButton);
            u.pass1->setText("corta");
            u.pass2->setText("corta");
            QTest::mouseClick(u.crear, Qt::LeftButton);
            // The two entries differ only in the last blank. They must be refused as different, so
            // the comparison may not trim.
            u.pass1->setText(" clave larga ");
            u.pass2->setText(" clave larga");
            QTest::mouseClick(u.crear, Qt::LeftButton);
            u.pass2->setText(" clave larga ");
            QTest::mouseClick(u.crear, Qt::LeftButton);
            // Saved: the dialog stays open with empty fields.
            EXPECT_TRUE(u.usuario->text().isEmpty());
            EXPECT_FALSE(u.crear->isEnabled());
            // The password fields are empty here too, but the message expected is "Usuario ya
            // existe": a name already taken is reported before an empty password.
            QTest::keyClicks(u.usuario, "ana");
            QTest::mouseClick(u.crear, Qt::LeftButton);
            // The result is false although pepe was saved. The list must show the new user anyway,
            // as the save happened on the click and not on closing.
            return false;
        };
        f.usuario_nuevo();
        EXPECT_EQ(dialogos.textos(),
                  (QStringList{QString::fromUtf8("La contraseña no puede quedar vacía"),
                               QString::fromUtf8("La contraseña no cumple con los largos establecidos, Largo mayor a: "
                                                 "6 y menor que: 0"),
                               kNoConfirmada, "Usuario ya existe"}));
        EXPECT_EQ(nombres(f), (QStringList{"admin", "ana", "pepe"}));
        // The password keeps its edge blanks when it is saved again.
        f.usuario->cargo(f.usuario->doy_codigo_usuario("pepe"));
        EXPECT_EQ(f.usuario->password, " clave larga ");
        // Saves the password exactly as it was loaded. Blanks trimmed, or a value encoded twice on
        // the way, would show in the second comparison.
        f.usuario->salvo();
        f.usuario->cargo(f.usuario->id);
        EXPECT_EQ(f.usuario->password, " clave larga ");

        dialogos.mensajes.clear();
        f.selecciono("pepe");
        // The answer for the next question. With false the user must stay; the second round
        // answers true and must ask the same question again.
        dialogos.respuestas = {false};
        f.elimino_usuario();
        EXPECT_EQ(nombres(f), (QStringList{"admin", "ana", "pepe"}));
        dialogos.respuestas = {true};
        f.elimino_usuario();
        EXPECT_EQ(dialogos.textos(), (QStringList{"Seguro desea eliminar el usuario \"pepe\"?",
                                                  "Seguro desea eliminar el usuario \"pepe\"?"}));
        EXPECT_EQ(nombres(f), (QStringList{"admin", "ana"}));
        EXPECT_EQ(inst->valor("select count(*) from SEG_USUARIOS where usuario='pepe'"), "0");

        // Removed by another workstation meanwhile.
        dialogos.mensajes.clear();
        f.selecciono("ana");
        // Deletes the row behind the window's back, so the list still shows ana when her
        // properties are asked for.
        inst->ejecuto("delete from SEG_USUARIOS where id=1");
        f.propiedades_usuario();
        f.selecciono("ana");
        f.elimino_usuario();
        // One message covers both actions: opening the properties reports the absent user, and the
        // deletion tried after it neither asks nor reports.
        EXPECT_EQ(dialogos.textos(), (QStringList{"No se encontro usuario"}));
        // The built-in administrator can be neither deleted nor opened.
        f.selecciono("admin");
        f.elimino_usuario();
        EXPECT_EQ(inst->valor("select count(*) from SEG_USUARIOS where id=0"), "1");
    });
}

TEST_P(AdministracionSeguridad, GroupsWithMembersAndTheirTaskRights)
{
    administro([&](Tseg_Form1 &f) {
        rama(f, "Grupos");
        auto nuevo = [&](const QString &nombre, bool con_ana) {
            // nombre and con_ana are captured by copy because f.muestro keeps the lambda after
            // nuevo returns, when its parameters no longer exist.
            f.muestro = [&, nombre, con_ana](QDialog &d) {
                auto &g = dynamic_cast<Tseg_frmgrupo &>(d);
                QTest::keyClicks(g.nombre, nombre);
                if (con_ana) {
                    for (int i = 0; i < g.usuarios->count(); ++i)
                        g.usuarios->item(i)->setSelected(g.usuarios->item(i)->text() == "ana");
                    // Moves the selected users to the group's list. Only ana was selected, so the
                    // ids there must be exactly {1}.
                    QTest::mouseClick(g.agregar, Qt::LeftButton);
                    EXPECT_EQ(g.usuarios_grupo->ids(), QList<int>{1});
                }
                QTest::mouseClick(g.crear, Qt::LeftButton);
                // Reports acceptance only if the click on crear really closed the dialog that way.
                // For a name already in use it does not.
                return g.result() == QDialog::Accepted;
            };
            f.grupo_nuevo();
        };
        nuevo("Ventas", true);
        // Names are compared without their edge blanks, so this counts as a second Ventas. The
        // repeated O'Neil is the other refusal, and also checks that the quote survives the
        // lookup.
        nuevo("  Ventas ", false);
        nuevo("O'Neil", false);
        nuevo("O'Neil", false);
        EXPECT_EQ(dialogos.textos(), (QStringList{"Grupo ya existe", "Grupo ya existe"}));
        EXPECT_EQ(inst->valor("select count(*) from SEG_GRUPOS where nombre='O''Neil'"), "1");
        const QString ventas = inst->valor("select id from SEG_GRUPOS where nombre='Ventas'");
        EXPECT_EQ(inst->valor("select id_usuario from SEG_GRUPO_USER where id_grupo=" + ventas), "1");
        // Selects the branch again to reload the list before looking for each group exactly once.
        rama(f, "Grupos");
        EXPECT_EQ(nombres(f).count("Ventas"), 1);
        EXPECT_EQ(nombres(f).count("O'Neil"), 1);

        // The task rights of the group in the program: ticks cascade.
        for (const char *t : {"10,'Documentos',0", "11,'Editar',10", "12,'Borrar',11", "13,'Otra',0"})
            inst->ejecuto(QString("insert into SEG_TAREAS (id,nombre,padre,sistema) values (%1,1)").arg(t));
        TTareas tareas;
        tareas.cargo_tareas_del_grupo_y_prog(1, ventas.toInt(), *f.grupo->Cons);
        f.programa->CargarPorID(1);
        Tseg_Prop_Tarea d(*f.programa);
        // The dialog works on tareas through this pointer, so tareas has to outlive it. It is also
        // the object saved further down, after the dialog has been accepted.
        d.Tareas_Grupo = &tareas;
        d.cargo_datos();
        EXPECT_EQ(d.nombre_programa->text(), "CARVANT");
        // The tasks form the chain 10, 11, 12, with 13 on its own. Ticking 11 also ticks its
        // parent 10 and its child 12, and leaves 13 alone.
        d.nodo_de(11)->setCheckState(0, Qt::Checked);
        for (int id : {10, 11, 12})
            EXPECT_EQ(d.nodo_de(id)->checkState(0), Qt::Checked) << id;
        EXPECT_EQ(d.nodo_de(13)->checkState(0), Qt::Unchecked);
        // Clearing 10 clears all below it, and ticking 12 then ticks 11 and 10 again. Clearing 11
        // takes 12 with it but leaves 10 ticked: a tick spreads both ways, a cleared one only
        // downwards.
        d.nodo_de(10)->setCheckState(0, Qt::Unchecked);
        d.nodo_de(12)->setCheckState(0, Qt::Checked);
        d.nodo_de(11)->setCheckState(0, Qt::Unchecked);
        EXPECT_EQ(d.nodo_de(10)->checkState(0), Qt::Checked);
        EXPECT_EQ(d.nodo_de(12)->checkState(0), Qt::Unchecked);
        d.aceptar_click();
        tareas.salvo(*f.grupo->Cons, *f.grupo->Cons->Database());
        // One row per task is stored, ticked or not, so four tasks give four rows and activa holds
        // the difference.
        EXPECT_EQ(inst->valor("select count(*) from SEG_GRUPO_TAREA where id_sistema=1 and id_grupo=" + ventas), "4");
        EXPECT_EQ(inst->valor("select sum(activa) from SEG_GRUPO_TAREA where id_tarea=10 and id_grupo=" + ventas), "1");

        // Deleting, and a group removed meanwhile.
        dialogos.mensajes.clear();
        f.selecciono("Ventas");
        dialogos.respuestas = {true};
        f.elimino_grupo();
        EXPECT_EQ(dialogos.textos(), QStringList{"Seguro desea eliminar el Grupo \"Ventas\"?"});
        // Deleting the group must take its task rights along, or they would be left pointing at an
        // id that no longer exists.
        EXPECT_EQ(inst->valor("select count(*) from SEG_GRUPO_TAREA where id_grupo=" + ventas), "0");
        dialogos.mensajes.clear();
        f.selecciono("O'Neil");
        // Removed directly in the database after it was selected, so the window acts on a row that
        // is already gone.
        inst->ejecuto("delete from SEG_GRUPOS where nombre='O''Neil'");
        f.propiedades_grupo();
        EXPECT_EQ(dialogos.textos(), QStringList{"No se encontro Grupo"});
    });
}

TEST_P(AdministracionSeguridad, DefinitionsDownloadReplacesTheListsOrChangesNothing)
{
    // The reason a download is refused for; empty when it went through.
    auto rechazo = [&] {
        // Only AppError is caught. A refusal that arrived as another exception type would end the
        // test as a failure.
        try {
            actualizo_definiciones_seguridad(*a->seg->datos.Cons, 1, "CARVANT");
        } catch (const AppError &e) {
            return e.message();
        }
        return QString();
    };
    // The rules come only over HTTPS: a plain address is refused before asking.
    {
        // The server is really listening, so a count of 0 requests shows that the address was
        // refused before anything was sent.
        ServidorHttp plano;
        grabo_texto_registro("URL_WEB", plano.url(""));
        const QString r = rechazo();
        EXPECT_EQ(plano.cantidad(), 0);
        EXPECT_TRUE(r.contains("no usa HTTPS")) << r.toStdString();
        dialogos.mensajes.clear();
    }
    HttpsConfiable https;
    ServidorHttp &srv = *https.srv;
    // Takes the final slash off the base address, since the paths requested below begin with their
    // own.
    grabo_texto_registro("URL_WEB", srv.url("/").chopped(1));
    // Empties the stored address when the test ends, also when an ASSERT leaves early, so that
    // later tests do not ask a server that is gone.
    struct Limpio {
        ~Limpio() { grabo_texto_registro("URL_WEB", ""); }
    } limpio;
    inst->ejecuto("insert into SEG_TAREAS (id,nombre,padre,sistema) values (1,'Vieja',0,1)");
    // The same task id 1 under another system. The replacement must select by sistema, because
    // deleting by id alone would take this row too.
    inst->ejecuto("insert into SEG_TAREAS (id,nombre,padre,sistema) values (1,'De otro',0,2)");
    inst->ejecuto("insert into SEG_COMPONENTES (id,sistema,form,componente) values (1,1,'F','Viejo')");
    inst->ejecuto("insert into SEG_TAREA_COMP (tarea,componente,sistema) values (1,1,1)");
    // Five values in one text: tasks, first task name, components and links of system 1, and tasks
    // of system 2. Before the download it reads "1|Vieja|1|1|1".
    auto estado = [&] {
        return inst->valor("select count(*) from SEG_TAREAS where sistema=1") + "|" +
               inst->valor("select min(nombre) from SEG_TAREAS where sistema=1") + "|" +
               inst->valor("select count(*) from SEG_COMPONENTES where sistema=1") + "|" +
               inst->valor("select count(*) from SEG_TAREA_COMP where sistema=1") + "|" +
               inst->valor("select count(*) from SEG_TAREAS where sistema=2");
    };
    // The block of program 2 comes first, so the right one has to be found by its NUM and not by
    // position. The quote in the task's name has to survive the insert.
    const QByteArray bueno =
        "<?xml version=\"1.0\"?><S><P NUM=\"2\"><TAREAS/></P><P NUM=\"1\">"
        "<COMPONENTES><C NUM=\"5\"><FORM>frmMic</FORM><COMPONENTE>btnBorrar</COMPONENTE><PROPIEDAD>ENABLED</PROPIEDAD>"
        "<VALORSI>1</VALORSI><VALORNO>0</VALORNO><TEXTO/></C></COMPONENTES>"
        "<TAREAS><T NUM=\"7\"><NOMBRE>Borrar O'Neil</NOMBRE><PADRE>0</PADRE></T>"
        "<T NUM=\"8\"><NOMBRE>Hija</NOMBRE><PADRE>7</PADRE></T></TAREAS>"
        "<TAREAS_COMPONENTES><L><TAREA>7</TAREA><COMPONENTE>5</COMPONENTE></L></TAREAS_COMPONENTES></P></S>";
    // No file of the program: the general one.
    srv.ruta("GET", "/seguridad/security.xml", 200, bueno);
    EXPECT_EQ(rechazo(), "");
    // The program's own file is asked for first. No route was set up for it, so the general file
    // is the second request.
    ASSERT_EQ(srv.cantidad(), 2);
    EXPECT_EQ(srv.pedidos().first().ruta, "/seguridad/securityCARVANT.xml");
    // Both new tasks are in and Vieja is gone, with one component and one link, while the other
    // system keeps its task.
    EXPECT_EQ(estado(), "2|Borrar O'Neil|1|1|1");
    // The final "10" is valor_si 1 followed by valor_no 0. coalesce is needed because a null texto
    // would turn the whole concatenation into null.
    EXPECT_EQ(inst->valor("select form||componente||propiedad||valor_si||valor_no||coalesce(texto,'') from "
                          "SEG_COMPONENTES where sistema=1"),
              "frmMicbtnBorrarENABLED10");
    EXPECT_TRUE(dialogos.mensajes.isEmpty());

    // An empty mensaje means that any non-empty reason will do. The truncated document breaks off
    // after its tasks and components, when they could already have been written, and in the cycle
    // tasks 7 and 8 are each other's parent.
    const struct {
        const char *nombre;
        QByteArray cuerpo;
        QString mensaje;
    } malos[] = {
        {"another program's only", "<S><P NUM=\"2\"><TAREAS/></P></S>",
         "No hay informacion para la seguridad de la aplicacion seleccionada"},
        {"not XML", "<html>error", ""},
        {"truncated", bueno.left(bueno.size() - 20), ""},
        {"link without task", QByteArray(bueno).replace("<TAREA>7</TAREA>", "<TAREA></TAREA>"), ""},
        {"a cycle", QByteArray(bueno).replace("<PADRE>0</PADRE>", "<PADRE>8</PADRE>"), ""},
    };
    for (const auto &m : malos) {
        SCOPED_TRACE(m.nombre);
        // Without task 8 the stored lists differ from what these documents carry, so a partly
        // applied download would change estado() instead of writing back the same rows.
        inst->ejecuto("delete from SEG_TAREAS where sistema=1 and id=8");
        const QString antes = estado();
        dialogos.mensajes.clear();
        // Now the program's own file is found, so there is no falling back to the general one,
        // which still holds the good document and would be accepted.
        srv.ruta("GET", "/seguridad/securityCARVANT.xml", 200, m.cuerpo);
        const QString r = rechazo();
        EXPECT_EQ(estado(), antes);
        EXPECT_FALSE(r.isEmpty());
        if (!m.mensaje.isEmpty()) {
            EXPECT_EQ(r, m.mensaje);
        }
    }
}

TEST(ListasMiembros, ItemsMoveToThePartnerOnceAndKeepTheirIds)
{
    DialogosGrabados dialogos;
    TListaMiembros miembros("usuarios_grupo"), otros("usuarios");
    // Pairs the lists in both directions: each one can move its selected items to the other.
    TListaMiembros::emparejo(&miembros, &otros);
    otros.lleno({{"beto", 2}, {"ana", 1}});
    miembros.lleno({{"ana", 1}});
    EXPECT_EQ(otros.item(0)->text(), "ana");  // sorted by caption
    for (int i = 0; i < otros.count(); ++i)
        otros.item(i)->setSelected(true);
    // True because beto moved, even though ana was refused. One item moved is enough.
    EXPECT_TRUE(otros.muevo_a_pareja());
    // ana was a member already: refused and left where it was.
    EXPECT_EQ(miembros.ids(), (QList<int>{1, 2}));
    EXPECT_EQ(otros.ids(), QList<int>{1});
    EXPECT_EQ(dialogos.textos(), QStringList{QString::fromUtf8("\"ana\" ya está en la lista")});
    // beto arrived in this list without being selected, so there is nothing to move back and the
    // result is false.
    EXPECT_FALSE(miembros.muevo_a_pareja());  // nothing selected
}

EN_AMBOS_MOTORES(AdministracionSeguridad);

// Another administrator, intruso (id 2), also in the group Operadores (4),
// which may use the program and the task Documentos; ana is an Operador.
class AdministradorDeOtroPuesto : public AdministracionSeguridad {
protected:
    void SetUp() override
    {
        AdministracionSeguridad::SetUp();
        // The skip in the base only leaves the base's SetUp. Going on here would use an inst that
        // was never created.
        if (IsSkipped())
            return;
        inst->ejecuto("insert into SEG_GRUPOS (id,nombre,descripcion) values (4,'Operadores',' ')");
        inst->ejecuto("insert into SEG_GRUPO_USER (id_usuario,id_grupo) values (1,4)");
        inst->ejecuto("insert into SEG_GRUPO_PROG (id_grupo,id_programa) values (4,1)");
        inst->ejecuto("insert into SEG_TAREAS (id,nombre,padre,sistema) values (10,'Documentos',0,1)");
        // Stored with activa 0, so ticking the task in one of the cases below would raise the sum
        // in estado() from 0 to 1.
        inst->ejecuto("insert into SEG_GRUPO_TAREA (id_grupo,id_tarea,id_sistema,activa) values (4,10,1,0)");
        // A connection of its own, so that changes made through it reach the session under test
        // only by way of the database.
        otro = inst->conecto();
    }

    // intruso logged in as an administrator.
    std::unique_ptr<InstalacionSeguridad::Arranque> arranco_intruso()
    {
        // Removes what an earlier round left of user 2 before inserting it again, since this runs
        // once for every case of the loop below.
        inst->ejecuto("delete from SEG_USUARIOS where id=2");
        inst->ejecuto("delete from SEG_GRUPO_USER where id_usuario=2");
        inst->agrego_usuario(2, "intruso", "clave.intruso", "", fecha_a_yyyymmdd(hoy()));
        // Group 0 holds the administrators. Membership in group 4 is what still lets intruso use
        // the program once he is taken out of group 0.
        inst->ejecuto("insert into SEG_GRUPO_USER (id_usuario,id_grupo) values (2,0)");
        inst->ejecuto("insert into SEG_GRUPO_USER (id_usuario,id_grupo) values (2,4)");
        auto b = inst->arranco({{"intruso", "clave.intruso"}});
        EXPECT_TRUE(b->seg->Active());
        EXPECT_TRUE(b->seg->item_administrar && b->seg->item_administrar->isVisible());
        dialogos.mensajes.clear();
        return b;
    }

    // What the administration could have changed.
    QString estado() const
    {
        // Counts catch rows added or deleted; the sum and the single values catch edits that leave
        // the counts alone, such as a new minPass or security switched off.
        QStringList r;
        for (const char *sql :
             {"select count(*) from SEG_USUARIOS", "select count(*) from SEG_GRUPOS",
              "select count(*) from SEG_GRUPO_USER", "select count(*) from SEG_GRUPO_PROG",
              "select count(*) from SEG_GRUPO_TAREA", "select sum(activa) from SEG_GRUPO_TAREA",
              "select minPass from SEG_SISTEMAS where id=1", "select control from SEG_SISTEMAS where id=1",
              "select descripcion from SEG_USUARIOS where id=1", "select descripcion from SEG_GRUPOS where id=4",
              "select activa from secure_vlx"})
            r << inst->valor(sql);
        return r.join('|');
    }

    // Belongs to the derived class, so it is destroyed before the installation held by the base.
    std::unique_ptr<DBConn> otro;
};

TEST_P(AdministradorDeOtroPuesto, EverySaveOfADeletedAdministratorIsRefusedAndTheProgramCloses)
{
    // One action to be refused. fila is null when nothing has to be selected, and acepto is null
    // for the deletions, which only ask a question and open no dialog to accept.
    struct Caso {
        const char *nombre;
        const char *rama;
        const char *fila;  // selected in the list
        // Runs the window's OK in the dialog the action shows.
        std::function<void(QDialog &)> acepto;
        void (Tseg_Form1::*accion)();
    };
    const QList<Caso> casos = {
        {"new user", "Usuarios", nullptr,
         [](QDialog &d) {
             auto &u = dynamic_cast<Tseg_frmusuario &>(d);
             QTest::keyClicks(u.usuario, "intruso2");
             u.pass1->setText("clave.larga");
             u.pass2->setText("clave.larga");
             QTest::mouseClick(u.crear, Qt::LeftButton);
         },
         &Tseg_Form1::usuario_nuevo},
        {"user properties", "Usuarios", "ana",
         [](QDialog &d) {
             auto &u = dynamic_cast<Tseg_prop_usuario &>(d);
             u.nombre->setText("Ana Admin");
             u.aceptar_click();
         },
         &Tseg_Form1::propiedades_usuario},
        {"new group", "Grupos", nullptr,
         [](QDialog &d) {
             auto &g = dynamic_cast<Tseg_frmgrupo &>(d);
             QTest::keyClicks(g.nombre, "Nuevos");
             QTest::mouseClick(g.crear, Qt::LeftButton);
         },
         &Tseg_Form1::grupo_nuevo},
        {"group properties", "Grupos", "Operadores",
         [](QDialog &d) {
             auto &g = dynamic_cast<Tseg_fgrupo &>(d);
             g.descripcion->setText("Otra");
             g.aceptar_click();
         },
         &Tseg_Form1::propiedades_grupo},
        {"task rights of a group", "Grupos", "Operadores",
         [](QDialog &d) {
             auto &g = dynamic_cast<Tseg_fgrupo &>(d);
             // Operadores has a single program, so row 0 is the one whose rights are opened.
             g.programas_grupo->setCurrentRow(0);
             // The rights dialog opens from the group's dialog and not from the main window, so it
             // has to be caught through the group's own muestro. It ticks task 10 and accepts.
             g.muestro = [](QDialog &t) {
                 dynamic_cast<Tseg_Prop_Tarea &>(t).nodo_de(10)->setCheckState(0, Qt::Checked);
                 dynamic_cast<Tseg_Prop_Tarea &>(t).aceptar_click();
                 return true;
             };
             g.tareas_del_programa();
         },
         &Tseg_Form1::propiedades_grupo},
        {"program", "Sistemas", "CARVANT",
         [](QDialog &d) {
             auto &p = dynamic_cast<Tseg_programa &>(d);
             p.txtMinPass->setText("9");
             p.aceptar_click();
         },
         &Tseg_Form1::propiedades_programa},
        {"user deleted", "Usuarios", "ana", nullptr, &Tseg_Form1::elimino_usuario},
        {"group deleted", "Grupos", "Operadores", nullptr, &Tseg_Form1::elimino_grupo},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nombre);
        // Each case needs a fresh start, because the one before it ended with its user deleted and
        // its program closing.
        auto b = arranco_intruso();
        b->ventana->show();
        bool abierta = false, dialogo_cerrado = false;
        QString antes;
        b->seg->muestro_administracion = [&](QDialog &d) {
            auto &f = static_cast<Tseg_Form1 &>(d);
            abierta = true;
            // Shown for real, since the check after the action reads isVisible(), which would be
            // false from the start for a window never shown.
            f.show();
            // Deleted by the administrator of another workstation.
            usuario_t(otro.get()).elimino(2);
            // Taken after intruso was deleted, so that the deletion itself does not count as a
            // change made by the refused action.
            antes = estado();
            rama(f, c.rama);
            if (c.fila)
                f.selecciono(c.fila);
            f.muestro = [&](QDialog &sub) {
                sub.show();
                c.acepto(sub);
                // Read right after the OK, while the sub-dialog still exists. A refused save must
                // close it and not leave it open for another try.
                dialogo_cerrado = !sub.isVisible();
                return false;
            };
            // Answers yes to the deletion question, so that those cases get as far as the save and
            // are refused there.
            dialogos.respuestas = {true};
            (f.*c.accion)();
            EXPECT_FALSE(f.isVisible());
        };
        b->seg->administro();
        ASSERT_TRUE(abierta);
        EXPECT_EQ(estado(), antes);
        // The deletions have no sub-dialog to close, so a null acepto satisfies this by itself.
        EXPECT_TRUE(dialogo_cerrado || !c.acepto);
        const QString textos = dialogos.textos().join('|');
        EXPECT_TRUE(textos.contains(kYaNoEsAdministrador)) << textos.toStdString();
        // The login again finds the user gone: the program closes.
        EXPECT_TRUE(textos.contains("fue eliminado")) << textos.toStdString();
        EXPECT_TRUE(b->seg->terminando);
    }
}

TEST_P(AdministradorDeOtroPuesto, AnAdministratorTakenOutOfTheAdministratorsLogsInAgainWithoutItsPowers)
{
    auto b = arranco_intruso();
    // The other workstation's administrator saves the administrators without intruso.
    Grupo_t admins(otro.get());
    ASSERT_TRUE(admins.CargarPorID(0));
    // Takes only user 2 out of the loaded members. Salvo then writes the remaining list, so the
    // other administrators stay.
    admins.usuarios.removeIf([](const usuario_grupo_t &u) { return u.usuario == 2; });
    admins.Salvo();
    // Read after the group was saved, so the comparison below covers only what intruso's session
    // does.
    const QString antes = estado();

    // Switching security off: refused in its unit, then the login again.
    b->seg->muestro_activar = [](Tfrm_activar_seguridad &d) {
        // The name and password are right, so the refusal can only come from the lost membership.
        d.usuario->setText("intruso");
        d.password->setText("clave.intruso");
        d.BitBtn2Click();
        return d.result() == QDialog::Accepted;
    };
    // Three wrong logins use up one round and end in the "No se validó" message. The fourth,
    // correct one shows that the login is then asked for again instead of closing the program.
    b->logins = {{"intruso", "wrong"}, {"intruso", "wrong"}, {"intruso", "wrong"}, {"intruso", "clave.intruso"}};
    b->seg->activo_desactivo();
    EXPECT_EQ(estado(), antes);
    const QString no_validos = QString::fromUtf8("Usuario/Contraseña no validos");
    EXPECT_EQ(dialogos.textos(),
              (QStringList{kYaNoEsAdministrador, no_validos, no_validos, no_validos,
                           QString::fromUtf8(
                               "No se validó ningún usuario.\rIngrese el usuario activo y su contraseña.")}));
    EXPECT_FALSE(b->seg->terminando);
    EXPECT_EQ(b->seg->User().Id, 2);
    // The login was accepted because intruso still belongs to Operadores, but the administration
    // entry has to disappear from the menu.
    EXPECT_FALSE(b->seg->item_administrar->isVisible());

    // Opening the administration is refused too, and asks for the login.
    dialogos.mensajes.clear();
    b->logins = {{"intruso", "clave.intruso"}};
    // Logins asked for so far. Exactly one more is expected, which shows that the refusal itself
    // triggers it.
    const int pedidos = b->logins_pedidos;
    bool abierta = false;
    b->seg->muestro_administracion = [&](QDialog &) { abierta = true; };
    // Called directly although its menu entry is hidden, so administro() has to check the
    // membership itself and not rely on the menu.
    b->seg->administro();
    EXPECT_FALSE(abierta);
    EXPECT_EQ(dialogos.textos(), QStringList{kYaNoEsAdministrador});
    EXPECT_EQ(b->logins_pedidos, pedidos + 1);
    EXPECT_FALSE(b->seg->terminando);
}

EN_AMBOS_MOTORES(AdministradorDeOtroPuesto);

}  // namespace
