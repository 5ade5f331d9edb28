#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

#include "core/dberror.h"
#include "core/fechas.h"
#include "core/ui/ventana_registro.h"
#include "security/claves_seguridad.h"
#include "security/ui/seg_cambiar_clave.h"
#include "support/instalacion_seguridad.h"
#include "support/tablas_prueba.h"

namespace {

// Security on, the administrator's password changed; ana may use the
// program (group 5).
class SesionSeguridad : public ::testing::TestWithParam<Motor> {
protected:
    void SetUp() override
    {
        SALTO_SIN_POSTGRES(GetParam());
        inst = std::make_unique<InstalacionSeguridad>(GetParam());
        inst->preparo_seguridad();
        inst->agrego_usuario(1, "ana", "clave.ana", "", fecha_a_yyyymmdd(hoy()));
        inst->ejecuto("insert into SEG_GRUPOS (id,nombre) values (5,'Operadores')");
        inst->ejecuto("insert into SEG_GRUPO_USER (id_usuario,id_grupo) values (1,5)");
        inst->ejecuto("insert into SEG_GRUPO_PROG (id_grupo,id_programa) values (5,1)");
        dialogos.mensajes.clear();
    }

    // A password change answered with `nueva`; whether it was accepted.
    static std::function<bool(Tseg_cambiar_clave &)> cambio_a(const QString &anterior, const QString &nueva,
                                                              int *veces = nullptr)
    {
        return [=](Tseg_cambiar_clave &d) {
            if (veces)
                ++*veces;
            d.pass_ant->setText(anterior);
            d.pass1->setText(nueva);
            d.pass2->setText(nueva);
            d.aceptar_click();
            return d.result() == QDialog::Accepted;
        };
    }

    std::unique_ptr<InstalacionSeguridad> inst;
    DialogosGrabados dialogos;
};

// A record window with a change, whose OK only counts its saves.
struct VentanaConCambios {
    VentanaConCambios()
    {
        aceptar = new QPushButton("Aceptar", &v);
        QObject::connect(aceptar, &QPushButton::clicked, [this] {
            ++guardados;
            v.accept();
        });
        v.boton_aceptar(aceptar);
        v.show();
        v.marco_cambio();
    }
    TVentanaRegistro v;
    QPushButton *aceptar;
    int guardados = 0;
};

}  // namespace

// The built-in administrator's password: at least 8 characters at every
// change, not only the forced first one; an empty stored password never lets
// the empty text in, and the default password then gets in and must change.
TEST_P(SesionSeguridad, TheAdministratorsPasswordIsNeverShortOrEmpty)
{
    {
        auto a = inst->arranco({{"admin", "Admin.2026"}});
        ASSERT_TRUE(a->seg->Active());
        a->seg->muestro_cambio_clave = cambio_a("Admin.2026", "x");
        EXPECT_FALSE(a->seg->cambio_clave());
        EXPECT_EQ(dialogos.ultimo(), QString::fromUtf8("La Nueva contraseña no cumple minimo definido (8 caracteres)"));
        EXPECT_EQ(inst->valor("select passwrd from SEG_USUARIOS where id=0"), codifico_clave("Admin.2026"));
    }
    {
        SCOPED_TRACE("empty stored password");
        inst->ejecuto("update SEG_USUARIOS set passwrd='', passwd='' where id=0");
        dialogos.mensajes.clear();
        int cambios = 0;
        auto a = inst->arranco({{"admin", ""}, {"admin", "   "}, {"admin", clave_defecto_seguridad()}}, false);
        a->seg->muestro_cambio_clave = cambio_a(clave_defecto_seguridad(), "Nueva.2026", &cambios);
        a->seg->Inicializar(a->operativa.get(), false);
        EXPECT_TRUE(a->seg->Active());
        EXPECT_EQ(cambios, 1);
        const QString no_validos = QString::fromUtf8("Usuario/Contraseña no validos");
        EXPECT_EQ(dialogos.textos(),
                  (QStringList{no_validos, no_validos,
                               QString::fromUtf8("Debe cambiar la contraseña del administrador antes de continuar")}));
        EXPECT_EQ(inst->valor("select passwrd from SEG_USUARIOS where id=0"), codifico_clave("Nueva.2026"));
    }
    // Any other user with an empty stored password never gets in.
    inst->ejecuto("update SEG_USUARIOS set passwrd='', passwd='' where id=1");
    auto a = inst->arranco({{"ana", ""}, {"ana", clave_defecto_seguridad()}, {"", ""}});
    EXPECT_FALSE(a->seg->Active());
}

// The idle re-login of a user deleted or disabled meanwhile, or cancelled:
// the program closes in order, offering to save the open windows, instead of
// asking for a user who can never log in again.
TEST_P(SesionSeguridad, AReLoginThatCannotSucceedClosesTheProgramInOrder)
{
    struct Caso {
        const char *nombre;
        const char *cambio;  // on another workstation, before the re-login
        QList<QPair<QString, QString>> logins;
        int logins_pedidos;
    };
    const QList<Caso> casos = {
        {"deleted", "delete from SEG_USUARIOS where id=1", {{"ana", "clave.ana"}}, 0},
        {"out of its groups", "delete from SEG_GRUPO_USER where id_usuario=1", {{"ana", "clave.ana"}}, 0},
        {"cancelled", nullptr, {{"", ""}}, 1},
        {"another user, then cancelled", nullptr, {{"admin", "Admin.2026"}, {"", ""}}, 2},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nombre);
        inst->ejecuto("delete from SEG_USUARIOS where id=1");
        inst->agrego_usuario(1, "ana", "clave.ana", "", fecha_a_yyyymmdd(hoy()));
        inst->ejecuto("delete from SEG_GRUPO_USER where id_usuario=1");
        inst->ejecuto("insert into SEG_GRUPO_USER (id_usuario,id_grupo) values (1,5)");
        auto a = inst->arranco({{"ana", "clave.ana"}});
        ASSERT_TRUE(a->seg->Active());
        a->ventana->show();
        VentanaConCambios abierta;
        if (c.cambio)
            inst->ejecuto(c.cambio);
        a->logins = c.logins;
        const int antes = a->logins_pedidos;
        dialogos.respuestas_cambios = {RespuestaCambios::Guardar};
        a->seg->revalido_usuario();
        EXPECT_EQ(a->logins_pedidos - antes, c.logins_pedidos);
        EXPECT_TRUE(a->seg->terminando);
        EXPECT_EQ(a->seg->codigo_salida, 0);
        EXPECT_EQ(abierta.guardados, 1);  // offered, and saved
        EXPECT_FALSE(abierta.v.isVisible());
        EXPECT_FALSE(a->ventana->isVisible());
        EXPECT_FALSE(a->seg->control_tiempo->isActive());
    }
}

// The password change of a user deleted on another workstation stores
// nothing and says so.
TEST_P(SesionSeguridad, ThePasswordChangeOfADeletedUserSaysItWasNotFound)
{
    auto a = inst->arranco({{"ana", "clave.ana"}});
    ASSERT_TRUE(a->seg->Active());
    inst->ejecuto("delete from SEG_USUARIOS where id=1");
    // Another user takes the name meanwhile: its password stays.
    inst->agrego_usuario(7, "ana", "clave.otra", "", fecha_a_yyyymmdd(hoy()));
    a->seg->muestro_cambio_clave = cambio_a("clave.ana", "nueva.ana");
    EXPECT_FALSE(a->seg->cambio_clave());
    EXPECT_EQ(dialogos.ultimo(), "No se encontro usuario");
    EXPECT_EQ(inst->valor("select passwrd from SEG_USUARIOS where id=7"), codifico_clave("clave.otra"));
}
EN_AMBOS_MOTORES(SesionSeguridad);
