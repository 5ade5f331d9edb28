/*
 * Starts the program with a scripted list of user and password pairs, one for each time the login
 * is asked for, and checks who ends up logged in, which messages appear and what is stored. The
 * fixture's users each stand for one outcome: accepted, without a group, expired, or with a
 * password in the older column. Starts within a test share one database, so what one start or
 * password change stores is what the next one reads. Further tests cover the login repeated after
 * idleness and the switching of security itself. The last test needs no database and looks only at
 * where the login window puts the focus.
 */
#include <QApplication>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

#include "core/fechas.h"
#include "security/claves_seguridad.h"
#include "security/ui/dlg_login.h"
#include "security/ui/frm_activar_seguridad.h"
#include "support/instalacion_seguridad.h"
#include "support/tablas_prueba.h"

namespace {

using Logins = QList<QPair<QString, QString>>;

// Security on, the administrator's password changed, and users:
// ana (group 5, which may use the program), beto (no group), carla (group 5,
// password older than the program's 30 days) and dora (only the older plain
// password column).
class LoginSeguridad : public ::testing::TestWithParam<Motor> {
protected:
    // Leaves a database where each user differs from ana in one respect, so that a failing case
    // points to a single rule.
    void SetUp() override
    {
        SALTO_SIN_POSTGRES(GetParam());
        inst = std::make_unique<InstalacionSeguridad>(GetParam());
        inst->preparo_seguridad();
        // Dated today, so the passwords of ana and beto cannot be expired whenever the tests run.
        const QString hoy_txt = fecha_a_yyyymmdd(hoy());
        inst->agrego_usuario(1, "ana", "clave.ana", "", hoy_txt);
        inst->agrego_usuario(2, "beto", "clave.beto", "", hoy_txt);
        // Exactly 30 days old with a limit of 30: the "expired" case shows that the last day
        // already counts as too old.
        inst->agrego_usuario(3, "carla", "clave.carla", "", fecha_a_yyyymmdd(hoy() - 30));
        // The main password column is empty and no date is given; only passwd holds a value,
        // unencoded.
        inst->ejecuto("insert into SEG_USUARIOS (id,usuario,passwrd,passwd) values (4,'dora','','plana')");
        inst->ejecuto("insert into SEG_GRUPOS (id,nombre) values (5,'Operadores')");
        // User 2, beto, is left out on purpose: his password is right but no group lets him in.
        for (int u : {1, 3, 4})
            inst->ejecuto(QString("insert into SEG_GRUPO_USER (id_usuario,id_grupo) values (%1,5)").arg(u));
        inst->ejecuto("insert into SEG_GRUPO_PROG (id_grupo,id_programa) values (5,1)");
        // Turns the expiry on together with its 30 days.
        inst->ejecuto("update SEG_SISTEMAS set cambiarPass=1, diasParaCambioPass=30 where id=1");
        dialogos.mensajes.clear();
    }
    std::unique_ptr<InstalacionSeguridad> inst;
    DialogosGrabados dialogos;
};

const QString kNoValidos = QString::fromUtf8("Usuario/Contraseña no validos");
// A warning, not a refusal: the cases that expect it also expect the user to be logged in.
const QString kVencida = QString::fromUtf8("Plazo de Validez de la contraseña vencido. Por favor cambie su contraseña");

TEST_P(LoginSeguridad, StartUpLoginCases)
{
    // One start of the program per row. In "wrong three times" the fourth pair is correct, but the
    // program must end after the third and never ask for it.
    struct Caso {
        const char *nombre;
        Logins logins;
        QString usuario;  // logged in; empty: the program ends
        QStringList mensajes;
    };
    // The encoded form as it stands in the table; typing it must not work as a password, or
    // reading the table would be enough to log in.
    const QString guardada = codifico_clave("clave.ana");
    const QList<Caso> casos = {
        {"right", {{"ana", "clave.ana"}}, "ana", {}},
        {"right after one wrong", {{"ana", "otra"}, {"ana", "clave.ana"}}, "ana", {kNoValidos}},
        {"wrong three times",
         {{"ana", "x"}, {"ana", "y"}, {"ana", "z"}, {"ana", "clave.ana"}},
         "",
         {kNoValidos, kNoValidos, kNoValidos, "Usuario NO Valido. No se puede Iniciar Sistema"}},
        {"cancelled", {{"", ""}}, "", {"Usuario NO Valido. No se puede Iniciar Sistema"}},
        {"no group", {{"beto", "clave.beto"}}, "", {"Usuario NO habilitado para este Sistema"}},
        {"expired", {{"carla", "clave.carla"}}, "carla", {kVencida}},
        {"stored string typed",
         {{"ana", guardada}, {"ana", guardada}, {"ana", guardada}},
         "",
         {kNoValidos, kNoValidos, kNoValidos, "Usuario NO Valido. No se puede Iniciar Sistema"}},
        {"quotes and SQL",
         {{"ana' or '1'='1", "x' or '1'='1"}, {"", ""}},
         "",
         {kNoValidos, "Usuario NO Valido. No se puede Iniciar Sistema"}},
        {"empty and long user",
         {{"", "x"}, {QString(300, 'a'), "x"}, {"", ""}},
         "",
         {"Usuario NO Valido. No se puede Iniciar Sistema"}},
        // No date of the last change: counts as very old.
        {"older plain password", {{"dora", "plana"}}, "dora", {kVencida}},
    };
    // All rows run on one database, so a start may leave changes behind; dora's does, and it is
    // checked after the loop.
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nombre);
        dialogos.mensajes.clear();
        auto a = inst->arranco(c.logins);
        // The whole list is compared, so an extra message fails as well. The "empty and long user"
        // row counts on this: its first two attempts add no message of their own.
        EXPECT_EQ(dialogos.textos(), c.mensajes);
        if (c.usuario.isEmpty()) {
            EXPECT_TRUE(a->seg->terminando);
            // A refused start must also end with a nonzero exit code, not only stop.
            EXPECT_NE(a->seg->codigo_salida, 0);
            EXPECT_FALSE(a->seg->Seguridad_activa);
        } else {
            EXPECT_FALSE(a->seg->terminando);
            EXPECT_TRUE(a->seg->Seguridad_activa);
            EXPECT_EQ(a->seg->User().Name, c.usuario);
            // Not an administrator: no administration item.
            EXPECT_EQ(a->items_menu(), (QStringList{"Activar/Desactivar", "Cambiar Clave"}));
        }
    }
    // The plain password was stored in its proper form at once.
    EXPECT_EQ(inst->valor("select passwrd from SEG_USUARIOS where usuario='dora'"), codifico_clave("plana"));
    // The older column is rewritten too, so the unencoded text is left in neither.
    EXPECT_EQ(inst->valor("select passwd from SEG_USUARIOS where usuario='dora'"), codifico_clave("plana"));
}

TEST_P(LoginSeguridad, ChangedPasswordEndsTheExpiryWarning)
{
    auto a = inst->arranco({{"carla", "clave.carla"}});
    EXPECT_EQ(dialogos.textos(), QStringList{kVencida});
    // Changed through the running session, which must update both the user in memory and the
    // stored row.
    a->seg->datos.cambio_clave_usuario("nueva.carla");
    EXPECT_EQ(a->seg->User().Password, "nueva.carla");
    // Drops the first start's warning, so an empty list below speaks for the second start alone.
    dialogos.mensajes.clear();
    a = inst->arranco({{"carla", "nueva.carla"}});
    EXPECT_TRUE(dialogos.mensajes.isEmpty()) << dialogos.textos().join("|").toStdString();
    EXPECT_TRUE(a->seg->Active());
}

// The logged-in user is read as the administration reads it: a blank name
// or mail is empty, the password keeps its edge blanks.
TEST_P(LoginSeguridad, LoggedInUserIsReadAsTheAdministrationReadsIt)
{
    // The edge blanks are part of this password, while the blank long name is only how an empty
    // one is stored.
    inst->agrego_usuario(6, "eva", " clave eva ", " ", fecha_a_yyyymmdd(hoy()));
    inst->ejecuto("update SEG_USUARIOS set mail=' eva@example.com ' where id=6");
    // Without group 5 the login would be refused and there would be no user to look at.
    inst->ejecuto("insert into SEG_GRUPO_USER (id_usuario,id_grupo) values (6,5)");
    auto a = inst->arranco({{"eva", " clave eva "}});
    ASSERT_TRUE(a->seg->Active()) << dialogos.textos().join("|").toStdString();
    const auto &u = a->seg->User();
    EXPECT_EQ(u.Id, 6);
    EXPECT_EQ(u.Name, "eva");
    EXPECT_EQ(u.LongName, "");
    // Stored with a blank at each end and read trimmed, unlike the password in the next check.
    EXPECT_EQ(u.Mail, "eva@example.com");
    EXPECT_EQ(u.Password, " clave eva ");
    EXPECT_EQ(u.UltimaFechaPass, fecha_a_yyyymmdd(hoy()));
}

TEST_P(LoginSeguridad, IdleReLoginFiresAfterIdlenessNotWhileTyping)
{
    // One second in the table must become a 1000 ms timer.
    inst->ejecuto("update SEG_SISTEMAS set segundos=1 where id=1");
    auto a = inst->arranco({{"ana", "clave.ana"}});
    ASSERT_TRUE(a->seg->Active());
    QTimer *t = a->seg->control_tiempo;
    ASSERT_TRUE(t->isActive());
    EXPECT_EQ(t->interval(), 1000);
    // Shortened so the test stays quick, yet ten times the 40 ms pause between keys, so a slow
    // machine does not fire it by accident.
    t->setInterval(400);
    t->start();

    // A field of the test's own, outside the program's windows; its key presses still have to
    // count as activity.
    QLineEdit campo;
    campo.show();
    const int antes = a->logins_pedidos;
    // Typing for longer than the interval postpones the re-login.
    for (int i = 0; i < 25; ++i) {
        // 25 keys with 40 ms pauses take at least 1000 ms, more than twice the 400 ms interval, so
        // a timer that ignored the keys would have fired.
        QTest::keyClick(&campo, Qt::Key_A);
        QTest::qWait(40);
    }
    EXPECT_EQ(a->logins_pedidos, antes);
    EXPECT_TRUE(t->isActive());

    // Idle: the same user must log in again; another user's login is refused first.
    a->logins = {{"carla", "clave.carla"}, {"ana", "clave.ana"}};
    dialogos.mensajes.clear();
    // Two more logins are expected: carla's, valid but not the active user's, and then ana's.
    // Polling is needed because the timer fires from the event loop.
    QTRY_COMPARE_WITH_TIMEOUT(a->logins_pedidos, antes + 2, 3000);
    EXPECT_TRUE(dialogos.textos().contains("El usuario validado difiere del activo"));
    EXPECT_EQ(a->seg->User().Name, "ana");
    // Armed again after the login, so the next idle spell is caught too.
    EXPECT_TRUE(t->isActive());
}

TEST_P(LoginSeguridad, IdleReLoginIsNotArmedWithoutALogin)
{
    // The seconds are set but control is off: with nobody logged in (Id -1) there is no one to ask
    // again, so the timer must stay still.
    inst->ejecuto("update SEG_SISTEMAS set segundos=1, control=0 where id=1");
    auto a = inst->arranco();
    EXPECT_EQ(a->logins_pedidos, 0);
    EXPECT_EQ(a->seg->User().Id, -1);
    EXPECT_FALSE(a->seg->control_tiempo->isActive());
}

TEST_P(LoginSeguridad, OnlyALoggedInAdministratorSwitchesSecurityWhileItIsOn)
{
    int dialogos_activar = 0;
    auto con_credenciales = [&dialogos_activar](QString usuario, QString clave, bool activar) {
        return [=, &dialogos_activar](Tfrm_activar_seguridad &d) {
            ++dialogos_activar;
            d.usuario->setText(usuario);
            d.password->setText(clave);
            activar ? d.BitBtn1Click() : d.BitBtn2Click();
            return d.result() == QDialog::Accepted;
        };
    };
    // A user who is not an administrator is refused before the dialog.
    auto a = inst->arranco({{"ana", "clave.ana"}});
    a->seg->muestro_activar = con_credenciales("supervisor", "lopresmid", false);
    a->seg->activo_desactivo();
    // Zero proves the refusal came from who is logged in, before any credentials could be typed.
    EXPECT_EQ(dialogos_activar, 0);
    EXPECT_EQ(dialogos.textos(), QStringList{"Solo un administrador de la Seguridad puede activarla o desactivarla"});
    EXPECT_EQ(inst->valor("select activa from secure_vlx"), "1");

    // The administrator: the fixed credentials do not switch it off, the own ones do.
    dialogos.mensajes.clear();
    a = inst->arranco({{"admin", "Admin.2026"}});
    a->seg->muestro_activar = con_credenciales("supervisor", "lopresmid", false);
    a->seg->activo_desactivo();
    EXPECT_EQ(dialogos.textos(), QStringList{"Usuario/Password invalidos"});
    EXPECT_EQ(inst->valor("select activa from secure_vlx"), "1");
    a->seg->muestro_activar = con_credenciales("admin", "Admin.2026", false);
    a->seg->activo_desactivo();
    // Looks at the last message only, since the refusal above is still in the list.
    EXPECT_EQ(dialogos.ultimo(), "Debe reiniciar el Programa para aplicar cambio en la seguridad");
    EXPECT_EQ(inst->valor("select activa from secure_vlx"), "0");
    // Switching off clears the program's own login control as well as the global flag.
    EXPECT_EQ(inst->valor("select control from SEG_SISTEMAS where id=1"), "0");

    // Off again: the next start asks nobody and leaves only the switch.
    a = inst->arranco();
    EXPECT_FALSE(a->seg->Seguridad_activa);
    EXPECT_EQ(a->logins_pedidos, 0);
    EXPECT_EQ(a->items_menu(), QStringList{"Activar/Desactivar"});
}

EN_AMBOS_MOTORES(LoginSeguridad);

// With a name already filled in, the next thing to type is the password, so the focus must start
// there.
TEST(DialogoLogin, OpensInTheUserNameUnlessOneIsFilledIn)
{
    // The expected focus is given by object name, so renaming those fields breaks this test.
    const struct {
        const char *usuario;
        const char *foco;
    } casos[] = {{"", "usuario"}, {"ana", "clave"}};
    for (const auto &c : casos) {
        Tdlg_login d;
        // Filled before it is shown, because the starting field depends on whether there is a
        // name.
        d.lleno(c.usuario, "");
        d.show();
        QApplication::setActiveWindow(&d);
        // Stops here on null, since the next line reads the widget's name.
        ASSERT_NE(d.focusWidget(), nullptr);
        EXPECT_EQ(d.focusWidget()->objectName(), c.foco) << c.usuario;
    }
}

}  // namespace
