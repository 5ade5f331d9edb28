/*
 * Checks how rights stored in the database reach the controls of a window, and how tasks, grants
 * and authorisations are written back. The fixture fills the security tables, arranco logs a user
 * in, and showing a Ventana is what makes the rights take effect on its widgets. The last two
 * tests need no database: they exercise the ancestor check and the conversion of component values
 * on objects in memory.
 */
#include <gtest/gtest.h>
#include <QCheckBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

#include "core/fechas.h"
#include "security/derechos.h"
#include "support/instalacion_seguridad.h"
#include "support/tablas_prueba.h"

namespace {

using Logins = QList<QPair<QString, QString>>;

// Program 1 with the task tree 10 > {11, 12} and 13 (top level). Group 5
// grants 11 and 12 but not their parent 10; group 6 grants 10 and 12.
// ana is in group 5; beto in groups 5 and 6. The window "frmPrueba"
// registers its edit button for 11, its delete button for 12, the list item
// "Anular" for 11, a caption for 11 and a check box for a task the program
// does not know.
class DerechosSeguridad : public ::testing::TestWithParam<Motor> {
protected:
    void SetUp() override
    {
        SALTO_SIN_POSTGRES(GetParam());
        inst = std::make_unique<InstalacionSeguridad>(GetParam());
        inst->preparo_seguridad();
        const QString hoy_txt = fecha_a_yyyymmdd(hoy());
        auto usuario = [&](int id, const QString &nombre) {
            inst->agrego_usuario(id, nombre, "clave." + nombre, "Desc " + nombre, hoy_txt);
        };
        usuario(1, "ana");
        usuario(2, "beto");
        inst->ejecuto("insert into SEG_GRUPOS (id,nombre) values (5,'Operadores')");
        inst->ejecuto("insert into SEG_GRUPOS (id,nombre) values (6,'Jefes')");
        // Each text supplies two columns, user and group, through the single placeholder.
        for (const char *gu : {"1,5", "2,5", "2,6"})
            inst->ejecuto(QString("insert into SEG_GRUPO_USER (id_usuario,id_grupo) values (%1)").arg(gu));
        for (int g : {5, 6})
            inst->ejecuto(QString("insert into SEG_GRUPO_PROG (id_grupo,id_programa) values (%1,1)").arg(g));
        // The text gives id, name and parent, where parent 0 means top level; the fixed 1 after
        // the placeholder is the program.
        for (const char *t : {"10,'Documentos',0", "11,'Editar',10", "12,'Borrar',10", "13,'Listar',0"})
            inst->ejecuto(QString("insert into SEG_TAREAS (id,nombre,padre,sistema) values (%1,1)").arg(t));
        // The columns are group, task and active flag. The last entry gives group 5 a row for task
        // 10 with the flag at 0, so a row that is present but inactive must count as not granted.
        for (const char *gt : {"5,11,1", "5,12,1", "6,10,1", "6,12,1", "5,10,0"})
            inst->ejecuto(
                QString("insert into SEG_GRUPO_TAREA (id_grupo,id_tarea,activa,id_sistema) values (%1,1)").arg(gt));
        // The spelling of names and properties varies on purpose between these rows and the
        // widgets: BTNBORRAR against btnBorrar, "Enabled" against "ENABLED", "Anular" against the
        // item "anular". Matching has to ignore case.
        componente(1, "btnEditar", "Enabled", "1", "0", 11);
        componente(2, "BTNBORRAR", "ENABLED", "1", "0", 12);
        componente(3, "lista", "TLISTITEM", "Anular", "", 11);
        componente(4, "lblTitulo", "Caption", "Activo", "Denegado", 11);
        componente(5, "chkOtro", "ENABLED", "1", "0", 99);
        dialogos.mensajes.clear();
    }

    // Registers a control of the window and links it to a task, both under program 1. The values
    // si and no are what the property receives when the task is granted or denied.
    void componente(int id, const QString &nombre, const QString &prop, const QString &si, const QString &no, int tarea)
    {
        inst->ejecuto(QString("insert into SEG_COMPONENTES (id,sistema,form,componente,propiedad,valor_si,valor_no,"
                              "texto) values (%1,1,'FRMPRUEBA','%2','%3','%4','%5','')")
                          .arg(id)
                          .arg(nombre, prop, si, no));
        inst->ejecuto(
            QString("insert into SEG_TAREA_COMP (tarea,componente,sistema) values (%1,%2,1)").arg(tarea).arg(id));
    }

    std::unique_ptr<InstalacionSeguridad> inst;
    DialogosGrabados dialogos;
};

// A small window whose object names match the registered components. The child widgets belong to w
// through their Qt parents and are destroyed with it, so the plain pointers are never deleted here
// and are valid only while the Ventana lives.
struct Ventana {
    Ventana()
    {
        w.setObjectName("frmPrueba");
        editar = new QPushButton("Editar", &w);
        editar->setObjectName("btnEditar");
        borrar = new QPushButton("Borrar", &w);
        borrar->setObjectName("btnBorrar");
        // Inside a frame: still found by its name.
        auto *marco = new QWidget(&w);
        lista = new QListWidget(marco);
        lista->setObjectName("lista");
        lista->addItems({"anular", "Ver"});
        titulo = new QLabel("Titulo", marco);
        titulo->setObjectName("lblTitulo");
        otro = new QCheckBox("Otro", &w);
        otro->setObjectName("chkOtro");
    }
    QWidget w;
    QPushButton *editar, *borrar;
    QListWidget *lista;
    QLabel *titulo;
    QCheckBox *otro;
};

bool habilitado(QListWidgetItem *i) { return i->flags().testFlag(Qt::ItemIsEnabled); }

TEST_P(DerechosSeguridad, RightsApplyWhenTheWindowIsShownAndDeniedControlsStayDenied)
{
    {
        SCOPED_TRACE("ana: the parent of 11 and 12 is not granted to her group");
        auto a = inst->arranco({{"ana", "clave.ana"}});
        ASSERT_TRUE(a->seg->Active());
        // Declared after the start, so the window is destroyed first and security is still alive
        // while it exists.
        Ventana v;
        v.w.show();
        // Group 5 grants task 11 actively, but its row for the parent 10 is inactive, and that is
        // enough to deny the button.
        EXPECT_FALSE(v.editar->isEnabled());
        EXPECT_FALSE(v.borrar->isEnabled());
        EXPECT_FALSE(habilitado(v.lista->item(0)));
        EXPECT_TRUE(habilitado(v.lista->item(1)));
        EXPECT_EQ(v.titulo->text(), "Denegado");
        // A task the program does not know denies nothing.
        EXPECT_TRUE(v.otro->isEnabled());
        EXPECT_TRUE(v.otro->isVisible());
        // The window's own code enables the control later: it stays denied.
        v.editar->setEnabled(true);
        EXPECT_FALSE(v.editar->isEnabled());
        // Qt passes a change of the window's enabled state on to its children, so this is a second
        // way in which a denied button could come back to life.
        v.w.setEnabled(false);
        v.w.setEnabled(true);
        EXPECT_FALSE(v.editar->isEnabled());
        // Hidden and shown again: still denied.
        v.w.hide();
        v.w.show();
        EXPECT_FALSE(v.borrar->isEnabled());
    }
    {
        SCOPED_TRACE("beto: 12 and its parent granted by group 6");
        auto a = inst->arranco({{"beto", "clave.beto"}});
        Ventana v;
        v.w.show();
        // Grants of different groups are not combined. Group 5 grants 11 without its parent, and
        // group 6 grants the parent 10 but not 11, so beto is denied 11. Task 12 passes because
        // group 6 grants both 12 and 10.
        EXPECT_FALSE(v.editar->isEnabled());
        EXPECT_TRUE(v.borrar->isEnabled());
        v.borrar->setEnabled(false);  // the window's own choice for an allowed control stands
        EXPECT_FALSE(v.borrar->isEnabled());
    }
    {
        SCOPED_TRACE("the administrator sees everything");
        auto a = inst->arranco({{"admin", "Admin.2026"}});
        Ventana v;
        v.w.show();
        EXPECT_TRUE(v.editar->isEnabled());
        EXPECT_TRUE(v.borrar->isEnabled());
        EXPECT_TRUE(habilitado(v.lista->item(0)));
        EXPECT_EQ(v.titulo->text(), "Activo");
    }
}

TEST_P(DerechosSeguridad, ServicesRegisterTasksAndControlsWithTheProgramsGrants)
{
    auto a = inst->arranco({{"ana", "clave.ana"}});
    // This reference is valid only until a is assigned again further down.
    TSecurity &s = *a->seg;
    // A new task granted by default: registered with a grant that carries
    // the program, so it is still granted at the next start.
    Ventana v;
    EXPECT_TRUE(s.Funcionalidad_activada(30, 0, "Exportar O'Neil", v.otro, "", true, true));
    EXPECT_EQ(inst->valor("select nombre from SEG_TAREAS where id=30"), "Exportar O'Neil");
    // Two grants are written, although ana belongs only to group 5, so registration is not limited
    // to the groups of the current user.
    EXPECT_EQ(inst->valor("select count(*) from SEG_GRUPO_TAREA where id_tarea=30 and id_sistema=1 and activa=1"), "2");
    // The joined text is the property VISIBLE followed by the values 1 and 0. Row 5 is left out
    // because the fixture already registered the same control name there.
    EXPECT_EQ(inst->valor("select propiedad||valor_si||valor_no from SEG_COMPONENTES where componente='chkOtro' "
                          "and id<>5"),
              "VISIBLE10");
    // The new start is built before the old one is destroyed, since the assignment releases the
    // old object last.
    a = inst->arranco({{"ana", "clave.ana"}});
    // The default is now false, so the answer true can only come from the grant stored by the
    // previous start.
    EXPECT_TRUE(a->seg->Funcionalidad_activada(30, 0, "Exportar", nullptr, "", false, true));
    EXPECT_TRUE(dialogos.mensajes.isEmpty());
    // Denied by default: the message.
    EXPECT_FALSE(a->seg->Funcionalidad_activada(31, 0, "Anular", nullptr, "", false, true));
    EXPECT_EQ(dialogos.textos(), QStringList{QString::fromUtf8("Su nivel de seguridad no admite esta operación")});
    // Task 11 is already registered, so its stored rights decide and the default of true does not.
    EXPECT_TRUE(a->seg->Funcionalidad_activada(11, 10, "Editar", nullptr, "", true, false) == false);

    TDerechos &d = a->seg->derechos;
    EXPECT_TRUE(d.UsuarioAutorizadoParaTarea(0, 11));
    // This query looks at the task's own grant and not at its ancestors: ana is authorised for 11
    // here, although the window denies it to her because of task 10.
    EXPECT_TRUE(d.UsuarioAutorizadoParaTarea(1, 11));
    EXPECT_FALSE(d.UsuarioAutorizadoParaTarea(1, 10));
    // The quotes must be treated as part of the name. An unknown user gives -1, whereas an unknown
    // group gives 0.
    EXPECT_EQ(d.doy_cod_usuario("nadie' or '1'='1"), -1);
    EXPECT_EQ(d.doy_cod_usuario("beto"), 2);
    EXPECT_EQ(d.doy_codigo_grupo("Nadie"), 0);
    EXPECT_EQ(d.doy_nombre_grupo(6), "Jefes");
    EXPECT_EQ(d.DescripUsuario(2), "beto - Desc beto - #2");
    EXPECT_EQ(d.DescripUsuario(77), "no encontrado");
    EXPECT_EQ(d.grupos(), (QStringList{"Jefes", "Operadores"}));
    // Group 5 also has a row for task 10, but an inactive one, so ana is not listed.
    EXPECT_EQ(d.usuarios_tarea(10), QStringList{"beto"});

    // The leading "12-" is dropped from the stored text, while the second call, which has no
    // number in front, keeps its name unchanged. The apostrophe must survive the insert.
    d.SupervisorAutoriza("12-Anular O'Neil", 12, 2, 0, QDateTime(QDate(2026, 3, 4), QTime(5, 6, 7)));
    d.SupervisorAutoriza("Anular", 12, 1, 0, QDateTime(QDate(2026, 3, 4), QTime(5, 6, 7)));
    EXPECT_EQ(inst->valor("select detalle from SEG_AUTORIZA_TAREA where usr=2"),
              "La Tarea Anular O'Neil fue autorizada por el usuario beto en la fecha y hora: 04/03/2026 05:06:07");
    EXPECT_EQ(inst->valor("select detalle from SEG_AUTORIZA_TAREA where usr=1"),
              "La Tarea Anular fue autorizada por el usuario ana en la fecha y hora: 04/03/2026 05:06:07");

    // Grants by group: written and found with the program.
    d.agrego_tarea_grupo(13, 5, true);
    // The second call must change the existing row instead of adding another, hence one row with
    // the flag at 0.
    d.agrego_tarea_grupo(13, 5, false);
    EXPECT_EQ(inst->valor("select count(*)||'|'||max(activa) from SEG_GRUPO_TAREA where id_tarea=13 and id_sistema=1"),
              "1|0");
}

// The check follows Padre upwards and asks for an active grant to the same group at each level,
// ending with success at 0. Tasks 1 and 3 are granted to group 6 but task 2, between them, is not,
// so 3 fails for that group. An unknown parent fails, and so does the loop of 6 and 7, which must
// also come to an end.
TEST(DerechosTablas, AncestorCheck)
{
    TTareas t;
    auto tarea = [&](int id, int padre, QList<QPair<int, bool>> grupos) {
        TTarea &x = t.addTarea(id);
        x.Padre = padre;
        for (const auto &g : grupos)
            x.Grupos.addGrupo(g.first).activa = g.second;
    };
    tarea(1, 0, {{5, true}, {6, true}});
    tarea(2, 1, {{5, true}});
    tarea(3, 2, {{5, true}, {6, true}});
    tarea(4, 1, {{5, false}});
    tarea(5, 77, {{5, true}});  // parent unknown
    tarea(6, 7, {{5, true}});   // 6 and 7: a loop
    tarea(7, 6, {{5, true}});
    const struct {
        int tarea, grupo;
        bool esperado;
    } casos[] = {
        {0, 5, true},  {1, 5, true},  {2, 5, true},   {3, 5, true},  {3, 6, false}, {2, 6, false},
        {4, 5, false}, {5, 5, false}, {77, 5, false}, {6, 5, false}, {1, 9, false},
    };
    for (const auto &c : casos)
        EXPECT_EQ(t.padre_esta_activo_para_el_grupo(c.tarea, c.grupo), c.esperado) << c.tarea << "/" << c.grupo;
}

TEST(DerechosTablas, ValuesOfAComponent)
{
    // As a number, the text is read past leading blanks and an optional sign up to the first
    // character that is not a digit, so "  42abc" gives 42 and "- 5" gives 0; a value too large
    // stops at INT_MAX. As a boolean, a number other than 0 is true, and so is the word true in
    // either case with blanks around it.
    const struct {
        const char *texto;
        int num;
        bool booleano;
    } casos[] = {
        {"1", 1, true},      {"0", 0, false},     {"  42abc", 42, true}, {"-7", -7, true},
        {"+3", 3, true},     {"", 0, false},      {"abc", 0, false},     {"TRUE", 0, true},
        {"false", 0, false}, {" True ", 0, true}, {"- 5", 0, false},     {"99999999999", INT_MAX, true},
    };
    for (const auto &c : casos) {
        TFormComponent f;
        f.Valor_SI = c.texto;
        // A different text in the other field shows that the argument false selects Valor_NO.
        f.Valor_NO = "x";
        EXPECT_EQ(f.valor_num(true), c.num) << c.texto;
        EXPECT_EQ(f.valor_bool(true), c.booleano) << c.texto;
        EXPECT_EQ(f.valor_str(false), "x");
    }
}

EN_AMBOS_MOTORES(DerechosSeguridad);

}  // namespace
