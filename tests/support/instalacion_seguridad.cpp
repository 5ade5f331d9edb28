/*
 * Builds a database behind a data source of its own and simulates starts of the program on it. The
 * constructor registers the data source, and from then on conecto() opens each connection by its
 * name, both for the queries of the tests and for each start. arranco() assembles a window, a
 * connection and the security component, feeding it scripted logins; preparo_seguridad() chains
 * three such starts to reach a database with security active.
 */
#include "support/instalacion_seguridad.h"

#include <QAction>
#include <QCoreApplication>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <atomic>
#include <stdexcept>

#include <gtest/gtest.h>

#include "security/claves_seguridad.h"
#include "security/ui/frm_activar_seguridad.h"
#include "security/ui/seg_cambiar_clave.h"
#include "support/odbc_entorno.h"

namespace {
// Together with the process id it gives each installation its own data source name: in process
// 1234 the first is SEG_1234_0 and the next SEG_1234_1, so test programs running side by side do
// not collide.
std::atomic<int> secuencia{0};
}

InstalacionSeguridad::InstalacionSeguridad(Motor m) : motor_(m), dir_(QDir::tempPath() + "/carvant-seg-XXXXXX")
{
    preparo_odbc_pruebas();
    dsn_ = QString("SEG_%1_%2").arg(QCoreApplication::applicationPid()).arg(secuencia.fetch_add(1));
    if (m == Motor::SQLite) {
        agrego_dsn_prueba(dsn_, "SQLite3", {"Database=" + dir_.path() + "/mic.db", "Timeout=30000"});
    } else {
        base_pg_ = creo_base_postgres();
        agrego_dsn_prueba(dsn_, "PostgreSQL Unicode",
                          {"Servername=127.0.0.1", "Port=" + qEnvironmentVariable("DOVEZIRUV_PG_PORT"),
                           "Database=" + base_pg_, "Protocol=7.4-2"});
    }
    consulta_ = conecto();
}

InstalacionSeguridad::~InstalacionSeguridad()
{
    // Closed before the drop, because PostgreSQL by default refuses to drop a database that still
    // has sessions.
    consulta_.reset();
    borro_base_postgres(base_pg_, true);
}

std::unique_ptr<DBConn> InstalacionSeguridad::conecto() const
{
    auto c = std::make_unique<DBConn>();
    TDBParameters p;
    p.Alias = dsn_;
    p.Username = "sysdba";
    p.Password = clave_bd_defecto();
    if (!c->Connect(p))
        throw std::runtime_error(("no se pudo abrir " + dsn_ + ": " + c->lastError()).toStdString());
    return c;
}

QStringList InstalacionSeguridad::Arranque::items_menu() const
{
    // A start whose component or security menu is missing gives an empty list.
    QStringList l;
    if (seg && seg->menu_seguridad)
        for (QAction *a : seg->menu_seguridad->actions())
            l << a->text();
    return l;
}

std::unique_ptr<InstalacionSeguridad::Arranque> InstalacionSeguridad::arranco(QList<QPair<QString, QString>> logins,
                                                                              bool inicializo)
{
    // With `inicializo` false the component is built but not initialised, so the caller can
    // install its dialog handlers first and then call Inicializar itself.
    auto a = std::make_unique<Arranque>();
    a->operativa = conecto();
    a->ventana = std::make_unique<QMainWindow>();
    a->ventana->menuBar()->addMenu("Archivo");
    a->logins = std::move(logins);
    a->seg = new TSecurity(a->ventana.get());
    a->seg->datos.ruta_programa = kRuta;
    a->seg->al_terminar = [](int) {};
    // The callback keeps the plain address: the object stays where it is on the heap when the
    // unique_ptr is returned. It must not be called after the Arranque is gone.
    Arranque *p = a.get();
    a->seg->datos.pido_credenciales = [p](QString &usuario, QString &clave) {
        ++p->logins_pedidos;
        // An exhausted list cancels as an empty name does. The cancelling entry is not taken out,
        // so later requests cancel too: with one real login and then an empty one, three requests
        // give true, false, false and logins_pedidos ends at 3.
        if (p->logins.isEmpty() || p->logins.first().first.isEmpty())
            return false;
        const auto l = p->logins.takeFirst();
        usuario = l.first;
        clave = l.second;
        return true;
    };
    if (inicializo)
        a->seg->Inicializar(a->operativa.get(), false);
    return a;
}

void InstalacionSeguridad::preparo_seguridad(const QString &clave_admin)
{
    {
        auto a = arranco();
        a->seg->muestro_activar = [](Tfrm_activar_seguridad &d) {
            d.usuario->setText("supervisor");
            d.password->setText("lopresmid");
            d.BitBtn1Click();
            if (d.result() != QDialog::Accepted)
                ADD_FAILURE() << "la seguridad de prueba no se pudo activar";
            return d.result() == QDialog::Accepted;
        };
        a->seg->activo_desactivo();
    }
    // Read through the installation's own connection, so it checks what the first start really
    // stored and not what its session holds.
    if (valor("select activa from secure_vlx") != "1")
        ADD_FAILURE() << "secure_vlx no quedo activa";
    // The returned start is a temporary, destroyed at the end of this statement; its window and
    // connection are gone before the third start opens its own.
    arranco();  // creates the tables and asks to restart
    // The first login of the built-in administrator changes its password.
    auto a = arranco({{"admin", clave_defecto_seguridad()}}, false);
    a->seg->muestro_cambio_clave = [clave_admin](Tseg_cambiar_clave &d) {
        d.pass_ant->setText(clave_defecto_seguridad());
        d.pass1->setText(clave_admin);
        d.pass2->setText(clave_admin);
        d.aceptar_click();
        if (d.result() != QDialog::Accepted)
            ADD_FAILURE() << "el administrador de prueba no pudo cambiar su clave";
        return d.result() == QDialog::Accepted;
    };
    a->seg->Inicializar(a->operativa.get(), false);
    if (a->seg->User().Name != "admin" || a->seg->User().Password != clave_admin)
        ADD_FAILURE() << "el administrador de prueba no quedo conectado con su clave nueva";
}

// The :: is needed because the member hides the free function of the same name.
QString InstalacionSeguridad::valor(const QString &sql) const { return ::valor(consulta_.get(), sql); }

void InstalacionSeguridad::ejecuto(const QString &sql) const { ::ejecuto(consulta_.get(), sql); }

void InstalacionSeguridad::agrego_usuario(int id, const QString &usuario, const QString &clave,
                                          const QString &descripcion, const QString &fecha) const
{
    // The coded password fills %3 twice, once for each password column. The four texts go in
    // through a single arg() call, so a percent sign followed by digits inside one of them is not
    // taken for a marker.
    ejecuto(QString("insert into SEG_USUARIOS (id,usuario,passwrd,passwd,descripcion,mail,ultimaFechaPass) "
                    "values (%1,'%2','%3','%3','%4','','%5')")
                .arg(id)
                .arg(usuario, codifico_clave(clave), descripcion, fecha));
}
