/*
 * Starts the program's security module against a database and checks what it leaves behind: table
 * rows, recorded dialog texts, exit state and menu. A test prepares an installation through the
 * fixture, starts the program with arranco and a list of user and password pairs, then reads the
 * database back with inst->valor. Hooks such as muestro_activar and muestro_cambio_clave stand in
 * for the person at the dialog. Where a hook or a path has to be set before initialisation,
 * arranco gets false as its second argument and the test calls Inicializar itself.
 */
#include <QLineEdit>
#include <QMainWindow>
#include <QSqlQuery>
#include <QStringList>

#include "platform/blowfish_ripemd.h"
#include "security/claves_seguridad.h"
#include "security/ui/frm_activar_seguridad.h"
#include "security/ui/seg_cambiar_clave.h"
#include "support/instalacion_seguridad.h"
#include "support/tablas_prueba.h"

namespace {

class ArranqueSeguridad : public ::testing::TestWithParam<Motor> {
protected:
    void SetUp() override
    {
        // This check goes before the installation is built, so nothing is created for an engine
        // that is to be skipped.
        SALTO_SIN_POSTGRES(GetParam());
        inst = std::make_unique<InstalacionSeguridad>(GetParam());
    }
    std::unique_ptr<InstalacionSeguridad> inst;
    // Built together with the fixture, before SetUp runs, so it is already in place while a test
    // prepares its installation. Tests that compare the whole list of messages after such
    // preparation clear mensajes first.
    DialogosGrabados dialogos;
};

// Runs f with an SQL observer installed and returns the statements that start with create, alter
// or insert. The comparison uses a trimmed, lower-case copy, so "  CREATE TABLE x" counts and
// "update x" does not; the list keeps the text as it was sent.
QStringList sentencias_de_creacion(const std::function<void()> &f)
{
    QStringList creadas;
    observo_sql([&creadas](const DBConn *, const QString &sql) {
        const QString s = sql.trimmed().toLower();
        if (s.startsWith("create") || s.startsWith("alter") || s.startsWith("insert"))
            creadas << sql;
    });
    f();
    // The observer holds a reference to the local list, so it has to be removed before the
    // function returns; a later statement would otherwise write to a dead object.
    observo_sql(nullptr);
    return creadas;
}

// Follows one installation through three starts. The order matters: switching on only sets the
// flag, the next start builds the schema and asks for a restart, and the start after that is the
// first to log somebody in.
TEST_P(ArranqueSeguridad, FirstStartCreatesTheBootstrapTableWithSecurityOffThenActivationCreatesTheSchemaOnce)
{
    // First start: secure_vlx with one row, security off, only the switch in the menu.
    auto a = inst->arranco();
    EXPECT_FALSE(a->seg->Seguridad_activa);
    EXPECT_FALSE(a->seg->terminando);
    EXPECT_EQ(a->items_menu(), QStringList{"Activar/Desactivar"});
    EXPECT_EQ(inst->valor("select count(*) from secure_vlx"), "1");
    EXPECT_EQ(inst->valor("select activa from secure_vlx"), "0");
    EXPECT_EQ(inst->valor("select alias from secure_vlx"), inst->dsn());
    EXPECT_EQ(a->logins_pedidos, 0);
    EXPECT_TRUE(dialogos.mensajes.isEmpty());

    // Switching on with the fixed credentials (a wrong password first).
    a->seg->muestro_activar = [](Tfrm_activar_seguridad &d) {
        d.usuario->setText("supervisor");
        d.password->setText("LOPRESMID");
        d.BitBtn1Click();
        d.password->setText("lopresmid");
        d.BitBtn1Click();
        return d.result() == QDialog::Accepted;
    };
    a->seg->activo_desactivo();
    EXPECT_EQ(dialogos.textos(), (QStringList{"Usuario/Password invalidos",
                                              "Debe reiniciar el Programa para aplicar cambio en la seguridad"}));
    EXPECT_EQ(inst->valor("select activa from secure_vlx"), "1");
    // The first start is ended before the next one, as a real restart would do; the database keeps
    // the state between them.
    a.reset();
    dialogos.mensajes.clear();

    // Second start: the tables, the administrator, every step; restart asked.
    a = inst->arranco({{"admin", clave_defecto_seguridad()}});
    EXPECT_EQ(dialogos.textos(), QStringList{"Se ha inicializado la Seguridad - Reinicie el Programa"});
    EXPECT_TRUE(a->seg->terminando);
    EXPECT_EQ(a->seg->codigo_salida, 0);
    EXPECT_EQ(a->logins_pedidos, 0);
    EXPECT_EQ(inst->valor("select act from secure_vlx"), "8");
    // The condition 1=0 matches no row, so the answer is "0" whatever the table holds. The query
    // can only give it if the table exists.
    for (const char *t : {"SEG_SISTEMAS", "SEG_USUARIOS", "SEG_TAREAS", "SEG_COMPONENTES", "SEG_TAREA_COMP",
                          "SEG_GRUPO_USER", "SEG_GRUPOS", "SEG_GRUPO_TAREA", "SEG_GRUPO_PROG", "SEG_AUTORIZA_TAREA"})
        EXPECT_EQ(inst->valor(QString("select count(*) from %1 where 1=0").arg(t)), "0") << t;
    // Joining the columns into one string checks the whole row at once. A null in any of them
    // would make the joined value null and fail the comparison.
    EXPECT_EQ(inst->valor("select id||'|'||nombre||'|'||descripcion||'|'||path||'|'||control from SEG_SISTEMAS"),
              QString("1|CARVANT|Doveziruv|%1|1").arg(InstalacionSeguridad::kRuta));
    EXPECT_EQ(inst->valor("select usuario||'|'||passwrd||'|'||descripcion from SEG_USUARIOS where id=0"),
              "admin|" + codifico_clave("quintarol") + "|Administrador");
    EXPECT_EQ(inst->valor("select nombre from SEG_GRUPOS where id=0"), "Administradores");
    EXPECT_EQ(inst->valor("select count(*) from SEG_GRUPO_USER where id_usuario=0 and id_grupo=0"), "1");
    // The columns of the later steps, and the older password column.
    EXPECT_EQ(inst->valor("select count(*) from SEG_USUARIOS where passwd is null and ultimaFechaPass is null"), "1");
    EXPECT_EQ(inst->valor("select count(*) from SEG_SISTEMAS where segundos is null and maxPass is null"), "1");
    a.reset();
    dialogos.mensajes.clear();

    // Third start: nothing created; the administrator must change the default
    // password before going on.
    std::unique_ptr<InstalacionSeguridad::Arranque> tercero;
    const QStringList creadas = sentencias_de_creacion([&] {
        tercero = inst->arranco({{"admin", clave_defecto_seguridad()}}, false);
        // The hook has to be set between arranco and Inicializar, because the forced change of
        // password happens inside Inicializar.
        tercero->seg->muestro_cambio_clave = [](Tseg_cambiar_clave &d) {
            // The dialog must not fill in the old password for the user, even though it was just
            // typed at login.
            EXPECT_TRUE(d.pass_ant->text().isEmpty());
            d.pass_ant->setText("quintarol");
            d.pass1->setText("Otra.Clave");
            d.pass2->setText("Otra.Clave");
            d.aceptar_click();
            return d.result() == QDialog::Accepted;
        };
        tercero->seg->Inicializar(tercero->operativa.get(), false);
    });
    EXPECT_TRUE(creadas.isEmpty()) << creadas.join("\n").toStdString();
    EXPECT_FALSE(tercero->seg->terminando);
    EXPECT_TRUE(tercero->seg->Seguridad_activa);
    EXPECT_TRUE(tercero->seg->Active());
    EXPECT_EQ(tercero->seg->User().Name, "admin");
    EXPECT_EQ(dialogos.textos(),
              QStringList{QString::fromUtf8("Debe cambiar la contraseña del administrador antes de continuar")});
    // A change of password writes the same encoded text to both columns, passwrd and the older
    // passwd.
    EXPECT_EQ(inst->valor("select passwrd from SEG_USUARIOS where id=0"), codifico_clave("Otra.Clave"));
    EXPECT_EQ(inst->valor("select passwd from SEG_USUARIOS where id=0"), codifico_clave("Otra.Clave"));
    EXPECT_EQ(tercero->items_menu(), (QStringList{"Activar/Desactivar", "Cambiar Clave", "Administrar Seguridad"}));
}

// Puts the default password back on a prepared installation and refuses the forced change.
// Returning false from the hook stands for a cancelled dialog, and the start must then end with
// code 1 and security inactive, although the login itself was correct.
TEST_P(ArranqueSeguridad, AdministratorWhoKeepsTheDefaultPasswordDoesNotGetIn)
{
    inst->preparo_seguridad();
    inst->ejecuto("update SEG_USUARIOS set passwrd='" + codifico_clave("quintarol") + "' where id=0");
    auto a = inst->arranco({{"admin", "quintarol"}}, false);
    a->seg->muestro_cambio_clave = [](Tseg_cambiar_clave &) { return false; };
    a->seg->Inicializar(a->operativa.get(), false);
    EXPECT_TRUE(a->seg->terminando);
    EXPECT_EQ(a->seg->codigo_salida, 1);
    EXPECT_FALSE(a->seg->Seguridad_activa);
    EXPECT_EQ(dialogos.ultimo(), "Usuario NO Valido. No se puede Iniciar Sistema");
}

TEST_P(ArranqueSeguridad, UnreachableSecurityDatabaseEndsTheProgramWithAnError)
{
    inst->preparo_seguridad();
    // Only the alias is spoilt. The table secure_vlx can still be read and still says that
    // security is on, so the failure comes from opening the database it points to, before any
    // login is asked for.
    inst->ejecuto("update secure_vlx set alias='NO_EXISTE' where 1=1");
    dialogos.mensajes.clear();
    auto a = inst->arranco({{"admin", "Admin.2026"}});
    EXPECT_EQ(dialogos.textos(), QStringList{"No se pudo Inicializar Seguridad"});
    EXPECT_TRUE(a->seg->terminando);
    EXPECT_NE(a->seg->codigo_salida, 0);
    EXPECT_EQ(a->logins_pedidos, 0);
}

TEST_P(ArranqueSeguridad, UnregisteredProgramIsToldSoAndDoesNotStart)
{
    inst->preparo_seguridad();
    dialogos.mensajes.clear();
    auto a = inst->arranco({}, false);
    // The program is looked up by its path, so the path is replaced before Inicializar. The
    // message shows the last part in capitals: /opt/otro/desconocido becomes DESCONOCIDO.
    a->seg->datos.ruta_programa = "/opt/otro/desconocido";
    a->seg->Inicializar(a->operativa.get(), false);
    ASSERT_EQ(dialogos.mensajes.size(), 1);
    EXPECT_TRUE(dialogos.ultimo().contains(QString::fromUtf8("DESCONOCIDO no está registrado")))
        << dialogos.ultimo().toStdString();
    EXPECT_TRUE(a->seg->terminando);
    EXPECT_NE(a->seg->codigo_salida, 0);
}

// Builds the old schema by hand, without the act column, and lets one start run the upgrade up to
// step 8. The administrator's password is not the default one, so the login goes through without a
// forced change.
TEST_P(ArranqueSeguridad, UpgradeStepOneLinksTheProgramsTasksWithItsOwnId)
{
    // A security database of a version before the steps: links without program.
    auto db = inst->conecto();
    ejecuto(db.get(),
            "create table secure_vlx (activa integer, alias varchar(100), username varchar(100), passwd varchar(100))");
    ejecuto(db.get(), "insert into secure_vlx values (1,'" + inst->dsn() + "','sysdba','quintarol')");
    ejecuto(db.get(),
            "create table SEG_SISTEMAS (id integer, nombre varchar(200), descripcion varchar(200), "
            "path varchar(200), control integer)");
    ejecuto(db.get(), QString("insert into SEG_SISTEMAS values (1,'CARVANT','Doveziruv','%1',1)")
                          .arg(InstalacionSeguridad::kRuta));
    ejecuto(db.get(),
            "create table SEG_USUARIOS (id integer, usuario varchar(50), passwrd varchar(200), "
            "descripcion varchar(200), mail varchar(200))");
    ejecuto(db.get(),
            "insert into SEG_USUARIOS values (0,'admin','" + codifico_clave("Admin.2026") + "','Administrador','')");
    ejecuto(db.get(), "create table SEG_GRUPO_USER (id_usuario integer,id_grupo integer)");
    ejecuto(db.get(), "insert into SEG_GRUPO_USER values (0,0)");
    ejecuto(
        db.get(),
        "create table SEG_TAREAS (id integer, sistema integer, nombre varchar(200), padre integer, reservado integer)");
    ejecuto(db.get(), "insert into SEG_TAREAS values (7,1,'Manifiestos',0,1)");
    ejecuto(db.get(),
            "create table SEG_COMPONENTES (id integer, sistema integer, form varchar(50), "
            "componente varchar(50), propiedad varchar(50), valor_si varchar(50), valor_no varchar(50), "
            "texto varchar(200))");
    ejecuto(db.get(), "create table SEG_TAREA_COMP (tarea integer, componente integer)");
    // Task 7 has a row in SEG_TAREAS under program 1, while task 8 has none. After the upgrade the
    // link of 7 must therefore carry program 1 and the link of 8 must stay null, which coalesce
    // turns into -1.
    ejecuto(db.get(), "insert into SEG_TAREA_COMP values (7,3)");
    ejecuto(db.get(), "insert into SEG_TAREA_COMP values (8,4)");
    ejecuto(db.get(), "create table SEG_GRUPO_TAREA (id_grupo integer,id_tarea integer, activa integer)");
    ejecuto(db.get(), "create table SEG_GRUPO_PROG (id_grupo integer,id_programa integer)");
    ejecuto(db.get(), "create table SEG_GRUPOS (id integer,nombre varchar(50), descripcion varchar(200))");
    ejecuto(db.get(), "insert into SEG_GRUPOS values (0,'Administradores','')");
    db.reset();

    auto a = inst->arranco({{"admin", "Admin.2026"}});
    EXPECT_FALSE(a->seg->terminando) << dialogos.textos().join("|").toStdString();
    EXPECT_TRUE(a->seg->Active());
    EXPECT_EQ(inst->valor("select act from secure_vlx"), "8");
    EXPECT_EQ(inst->valor("select sistema from SEG_TAREA_COMP where tarea=7"), "1");
    EXPECT_EQ(inst->valor("select coalesce(sistema,-1) from SEG_TAREA_COMP where tarea=8"), "-1");
    // Step 3 added the program column of the group rights.
    EXPECT_EQ(inst->valor("select count(*) from SEG_GRUPO_TAREA where id_sistema is null"), "0");
    // The last step gave the user ids their key.
    auto otra = inst->conecto();
    QSqlQuery q(otra->db());
    // The administrator already has id 0, so the new key must refuse this second row.
    EXPECT_FALSE(q.exec("insert into SEG_USUARIOS (id,usuario) values (0,'otro')"));
}

TEST_P(ArranqueSeguridad, UnreadableSecurityStateIsReportedAndTheProgramDoesNotStart)
{
    // A secure_vlx that exists but cannot be read.
    if (GetParam() == Motor::SQLite)
        inst->ejecuto("create view secure_vlx as select activa from no_existe");
    else
        inst->ejecuto("create view secure_vlx as select 1/0 as activa");
    auto a = inst->arranco();
    ASSERT_EQ(dialogos.mensajes.size(), 1);
    EXPECT_TRUE(dialogos.ultimo().startsWith("No se pudo leer el estado de la Seguridad"))
        << dialogos.ultimo().toStdString();
    EXPECT_TRUE(a->seg->terminando);
    EXPECT_NE(a->seg->codigo_salida, 0);
    // Not even the switch is offered, in contrast to a first start with security off.
    EXPECT_EQ(a->items_menu(), QStringList{});
}

// Replaces the user table by one without passwrd, so the start has to add that column and fill it
// from the old passwd value. The old value itself must remain as it was.
TEST_P(ArranqueSeguridad, LegacyPasswordsAreConvertedOnceAndLogIn)
{
    inst->preparo_seguridad();
    // A user table from before the stored form: only the enciphered column.
    const QString legada = QString::fromLatin1(cifro_blowfish_ripemd128("GoFiLu", "vieja.clave").toBase64());
    // Checks the prepared value by deciphering it again, so that a later login failure points to
    // the conversion and not to the test data.
    ASSERT_EQ(descifro_clave_legada(legada), "vieja.clave");
    auto db = inst->conecto();
    ejecuto(db.get(), "drop table SEG_USUARIOS");
    ejecuto(db.get(),
            "create table SEG_USUARIOS (id integer, usuario varchar(50), descripcion varchar(200), "
            "mail varchar(200), passwd varchar(240), ultimaFechaPass varchar(8))");
    ejecuto(db.get(), "insert into SEG_USUARIOS (id,usuario,passwd) values (0,'admin','" + legada + "')");
    db.reset();
    dialogos.mensajes.clear();
    auto a = inst->arranco({{"admin", "vieja.clave"}});
    EXPECT_TRUE(a->seg->Active()) << dialogos.textos().join("|").toStdString();
    EXPECT_EQ(inst->valor("select passwrd from SEG_USUARIOS where id=0"), codifico_clave("vieja.clave"));
    EXPECT_EQ(inst->valor("select passwd from SEG_USUARIOS where id=0"), legada);
}

EN_AMBOS_MOTORES(ArranqueSeguridad);

}  // namespace
