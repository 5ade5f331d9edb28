#include <gtest/gtest.h>
#include <QLineEdit>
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
#include "security/ui/lista_miembros.h"
#include "security/ui/seg_fgrupo.h"
#include "security/ui/seg_form1.h"
#include "security/ui/seg_frmgrupo.h"
#include "security/ui/seg_frmusuario.h"
#include "security/ui/seg_prop_tarea.h"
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
        SALTO_SIN_POSTGRES(GetParam());
        inst = std::make_unique<InstalacionSeguridad>(GetParam());
        inst->preparo_seguridad();
        inst->agrego_usuario(1, "ana", "clave.ana", "Ana", fecha_a_yyyymmdd(hoy()));
        a = inst->arranco({{"admin", "Admin.2026"}});
        ASSERT_TRUE(a->seg->Active());
        dialogos.mensajes.clear();
    }

    // Runs `f` inside the administration window.
    void administro(const std::function<void(Tseg_Form1 &)> &f)
    {
        bool abierta = false;
        a->seg->muestro_administracion = [&](QDialog &d) {
            abierta = true;
            f(static_cast<Tseg_Form1 &>(d));
        };
        a->seg->administro();
        ASSERT_TRUE(abierta);
    }

    static void rama(Tseg_Form1 &f, const QString &nombre)
    {
        QTreeWidgetItem *raiz = f.arbol->topLevelItem(0);
        for (int i = 0; i < raiz->childCount(); ++i)
            if (raiz->child(i)->text(0) == nombre)
                f.arbol->setCurrentItem(raiz->child(i));
        f.arbolClick();
    }

    static QStringList nombres(const Tseg_Form1 &f)
    {
        QStringList r;
        for (int i = 0; i < f.lista->topLevelItemCount(); ++i)
            r << f.lista->topLevelItem(i)->text(0);
        return r;
    }

    std::unique_ptr<InstalacionSeguridad> inst;
    std::unique_ptr<InstalacionSeguridad::Arranque> a;
    DialogosGrabados dialogos;
};

TEST_P(AdministracionSeguridad, UsersAreCreatedWithTheProgramsLimitsAndDeletedAfterTheQuestion)
{
    inst->ejecuto("update SEG_SISTEMAS set minPass=6, maxPass=0 where id=1");
    administro([&](Tseg_Form1 &f) {
        EXPECT_EQ(f.windowTitle(), "Seguridad Velantrix - Sistema: CARVANT");
        rama(f, "Usuarios");
        EXPECT_EQ(nombres(f), (QStringList{"admin", "ana"}));
        f.muestro = [&](QDialog &d) {
            auto &u = dynamic_cast<Tseg_frmusuario &>(d);
            EXPECT_FALSE(u.crear->isEnabled());
            QTest::keyClicks(u.usuario, "pepe");
            EXPECT_TRUE(u.crear->isEnabled());
            QTest::mouseClick(u.crear, Qt::LeftButton);
            u.pass1->setText("corta");
            u.pass2->setText("corta");
            QTest::mouseClick(u.crear, Qt::LeftButton);
            u.pass1->setText(" clave larga ");
            u.pass2->setText(" clave larga");
            QTest::mouseClick(u.crear, Qt::LeftButton);
            u.pass2->setText(" clave larga ");
            QTest::mouseClick(u.crear, Qt::LeftButton);
            // Saved: the dialog stays open with empty fields.
            EXPECT_TRUE(u.usuario->text().isEmpty());
            EXPECT_FALSE(u.crear->isEnabled());
            QTest::keyClicks(u.usuario, "ana");
            QTest::mouseClick(u.crear, Qt::LeftButton);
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
        f.usuario->salvo();
        f.usuario->cargo(f.usuario->id);
        EXPECT_EQ(f.usuario->password, " clave larga ");

        dialogos.mensajes.clear();
        f.selecciono("pepe");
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
        inst->ejecuto("delete from SEG_USUARIOS where id=1");
        f.propiedades_usuario();
        f.selecciono("ana");
        f.elimino_usuario();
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
            f.muestro = [&, nombre, con_ana](QDialog &d) {
                auto &g = dynamic_cast<Tseg_frmgrupo &>(d);
                QTest::keyClicks(g.nombre, nombre);
                if (con_ana) {
                    for (int i = 0; i < g.usuarios->count(); ++i)
                        g.usuarios->item(i)->setSelected(g.usuarios->item(i)->text() == "ana");
                    QTest::mouseClick(g.agregar, Qt::LeftButton);
                    EXPECT_EQ(g.usuarios_grupo->ids(), QList<int>{1});
                }
                QTest::mouseClick(g.crear, Qt::LeftButton);
                return g.result() == QDialog::Accepted;
            };
            f.grupo_nuevo();
        };
        nuevo("Ventas", true);
        nuevo("  Ventas ", false);
        nuevo("O'Neil", false);
        nuevo("O'Neil", false);
        EXPECT_EQ(dialogos.textos(), (QStringList{"Grupo ya existe", "Grupo ya existe"}));
        EXPECT_EQ(inst->valor("select count(*) from SEG_GRUPOS where nombre='O''Neil'"), "1");
        const QString ventas = inst->valor("select id from SEG_GRUPOS where nombre='Ventas'");
        EXPECT_EQ(inst->valor("select id_usuario from SEG_GRUPO_USER where id_grupo=" + ventas), "1");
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
        d.Tareas_Grupo = &tareas;
        d.cargo_datos();
        EXPECT_EQ(d.nombre_programa->text(), "CARVANT");
        d.nodo_de(11)->setCheckState(0, Qt::Checked);
        for (int id : {10, 11, 12})
            EXPECT_EQ(d.nodo_de(id)->checkState(0), Qt::Checked) << id;
        EXPECT_EQ(d.nodo_de(13)->checkState(0), Qt::Unchecked);
        d.nodo_de(10)->setCheckState(0, Qt::Unchecked);
        d.nodo_de(12)->setCheckState(0, Qt::Checked);
        d.nodo_de(11)->setCheckState(0, Qt::Unchecked);
        EXPECT_EQ(d.nodo_de(10)->checkState(0), Qt::Checked);
        EXPECT_EQ(d.nodo_de(12)->checkState(0), Qt::Unchecked);
        d.aceptar_click();
        tareas.salvo(*f.grupo->Cons, *f.grupo->Cons->Database());
        EXPECT_EQ(inst->valor("select count(*) from SEG_GRUPO_TAREA where id_sistema=1 and id_grupo=" + ventas), "4");
        EXPECT_EQ(inst->valor("select sum(activa) from SEG_GRUPO_TAREA where id_tarea=10 and id_grupo=" + ventas), "1");

        // Deleting, and a group removed meanwhile.
        dialogos.mensajes.clear();
        f.selecciono("Ventas");
        dialogos.respuestas = {true};
        f.elimino_grupo();
        EXPECT_EQ(dialogos.textos(), QStringList{"Seguro desea eliminar el Grupo \"Ventas\"?"});
        EXPECT_EQ(inst->valor("select count(*) from SEG_GRUPO_TAREA where id_grupo=" + ventas), "0");
        dialogos.mensajes.clear();
        f.selecciono("O'Neil");
        inst->ejecuto("delete from SEG_GRUPOS where nombre='O''Neil'");
        f.propiedades_grupo();
        EXPECT_EQ(dialogos.textos(), QStringList{"No se encontro Grupo"});
    });
}

TEST_P(AdministracionSeguridad, DefinitionsDownloadReplacesTheListsOrChangesNothing)
{
    // The reason a download is refused for; empty when it went through.
    auto rechazo = [&] {
        try {
            actualizo_definiciones_seguridad(*a->seg->datos.Cons, 1, "CARVANT");
        } catch (const AppError &e) {
            return e.message();
        }
        return QString();
    };
    // The rules come only over HTTPS: a plain address is refused before asking.
    {
        ServidorHttp plano;
        grabo_texto_registro("URL_WEB", plano.url(""));
        const QString r = rechazo();
        EXPECT_EQ(plano.cantidad(), 0);
        EXPECT_TRUE(r.contains("no usa HTTPS")) << r.toStdString();
        dialogos.mensajes.clear();
    }
    HttpsConfiable https;
    ServidorHttp &srv = *https.srv;
    grabo_texto_registro("URL_WEB", srv.url("/").chopped(1));
    struct Limpio {
        ~Limpio() { grabo_texto_registro("URL_WEB", ""); }
    } limpio;
    inst->ejecuto("insert into SEG_TAREAS (id,nombre,padre,sistema) values (1,'Vieja',0,1)");
    inst->ejecuto("insert into SEG_TAREAS (id,nombre,padre,sistema) values (1,'De otro',0,2)");
    inst->ejecuto("insert into SEG_COMPONENTES (id,sistema,form,componente) values (1,1,'F','Viejo')");
    inst->ejecuto("insert into SEG_TAREA_COMP (tarea,componente,sistema) values (1,1,1)");
    auto estado = [&] {
        return inst->valor("select count(*) from SEG_TAREAS where sistema=1") + "|" +
               inst->valor("select min(nombre) from SEG_TAREAS where sistema=1") + "|" +
               inst->valor("select count(*) from SEG_COMPONENTES where sistema=1") + "|" +
               inst->valor("select count(*) from SEG_TAREA_COMP where sistema=1") + "|" +
               inst->valor("select count(*) from SEG_TAREAS where sistema=2");
    };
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
    ASSERT_EQ(srv.cantidad(), 2);
    EXPECT_EQ(srv.pedidos().first().ruta, "/seguridad/securityCARVANT.xml");
    EXPECT_EQ(estado(), "2|Borrar O'Neil|1|1|1");
    EXPECT_EQ(inst->valor("select form||componente||propiedad||valor_si||valor_no||coalesce(texto,'') from "
                          "SEG_COMPONENTES where sistema=1"),
              "frmMicbtnBorrarENABLED10");
    EXPECT_TRUE(dialogos.mensajes.isEmpty());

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
        inst->ejecuto("delete from SEG_TAREAS where sistema=1 and id=8");
        const QString antes = estado();
        dialogos.mensajes.clear();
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
    TListaMiembros::emparejo(&miembros, &otros);
    otros.lleno({{"beto", 2}, {"ana", 1}});
    miembros.lleno({{"ana", 1}});
    EXPECT_EQ(otros.item(0)->text(), "ana");  // sorted by caption
    for (int i = 0; i < otros.count(); ++i)
        otros.item(i)->setSelected(true);
    EXPECT_TRUE(otros.muevo_a_pareja());
    // ana was a member already: refused and left where it was.
    EXPECT_EQ(miembros.ids(), (QList<int>{1, 2}));
    EXPECT_EQ(otros.ids(), QList<int>{1});
    EXPECT_EQ(dialogos.textos(), QStringList{QString::fromUtf8("\"ana\" ya está en la lista")});
    EXPECT_FALSE(miembros.muevo_a_pareja());  // nothing selected
}

EN_AMBOS_MOTORES(AdministracionSeguridad);

}  // namespace
