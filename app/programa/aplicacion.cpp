#include "app/programa/aplicacion.h"

#include <QLibraryInfo>
#include <QLocale>
#include <QPointer>
#include <QScreen>
#include <QStyleOption>
#include <QTranslator>
#include <memory>

#include "app/modulo/tt.h"
#include "app/programa/icono_diferido.h"
#include "app/programa/principal.h"
#include "core/ajustes_http.h"
#include "core/caracteres_utf8.h"
#include "core/ini.h"
#include "core/mensajes.h"
#include "core/ui/inicio.h"
#include "masterdata/clientes.h"

QIcon EstiloPrograma::standardIcon(StandardPixmap icono, const QStyleOption *opcion, const QWidget *widget) const
{
    const bool derecha_a_izquierda = opcion ? opcion->direction == Qt::RightToLeft : QGuiApplication::isRightToLeft();
    const int clave = int(icono) * 2 + (derecha_a_izquierda ? 1 : 0);
    const auto hecho = iconos_.constFind(clave);
    if (hecho != iconos_.cend())
        return *hecho;
    QIcon nuevo;
    if (icono == SP_ToolBarHorizontalExtensionButton || icono == SP_ToolBarVerticalExtensionButton) {
        // Drawn only when a bar runs out of room: decoded then, if ever.
        const QPointer<const EstiloPrograma> estilo(this);
        nuevo = QIcon(new icono_diferido_t(
            [estilo, icono, derecha_a_izquierda] {
                QStyleOption o;
                o.direction = derecha_a_izquierda ? Qt::RightToLeft : Qt::LeftToRight;
                return estilo ? estilo->QProxyStyle::standardIcon(icono, &o) : QIcon();
            },
            false));
    } else {
        nuevo = QProxyStyle::standardIcon(icono, opcion, widget);
    }
    iconos_.insert(clave, nuevo);
    return nuevo;
}

void preparo_aplicacion()
{
    if (!qApp || qApp->property("doveziruv_preparada").toBool())
        return;
    qApp->setProperty("doveziruv_preparada", true);
    QApplication::setStyle(new EstiloPrograma);
}

TAplicacion::TAplicacion(int &argc, char **argv) : QApplication(argc, argv)
{
    preparo_aplicacion();
    setOrganizationName("Velantrix");
    setApplicationName("carvant");
    setApplicationVersion(DOVEZIRUV_VERSION);
    // Qt's own dialogs (files, printers, colours) speak Spanish like the rest.
    auto *qt = new QTranslator(this);
    if (qt->load(QLocale(QLocale::Spanish), "qtbase", "_", QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        installTranslator(qt);
}

bool TAplicacion::notify(QObject *receiver, QEvent *event)
{
    try {
        return QApplication::notify(receiver, event);
    } catch (const std::exception &e) {
        muestro_error(texto_excepcion(e));
    } catch (...) {
        muestro_error("Error desconocido");
    }
    return false;
}

bool arranco_programa(const QStringList &argumentos)
{
    QLocale::setDefault(QLocale::c());
    // Before the first connection: the SQLite driver's text goes through the
    // character type, which the environment may leave as ASCII, and every
    // library reads and writes numbers through LC_NUMERIC, which a Spanish
    // desktop sets to a decimal comma (see core/caracteres_utf8.h).
    if (fijo_locale_programa().isEmpty())
        qWarning("No hay un juego de caracteres UTF-8 en el sistema: los textos fuera de ASCII pueden guardarse mal.");
    instalo_ajustes_http();
    // The gateway user and password of "ZEZEZI.INI" are read once here: the
    // user is cached in the settings, the password only in memory.
    leo_ini_registro("ZEZEZI.INI", "CONFIG", "USER");
    leo_ini_registro("ZEZEZI.INI", "CONFIG", "PASS");
    // The start form shows only when the start has work to report (tables
    // created, upgrade steps, repairs): the start-up reports nothing else,
    // and a start on a database at the last version goes straight to the
    // main window.
    std::unique_ptr<Tinicio> inicio;
    const auto proceso = [&inicio](const QString &s) {
        if (!inicio) {
            inicio = std::make_unique<Tinicio>();
            inicio->show();
        }
        inicio->muestro_proceso(s);
    };

    // The clients are first read after the main window's first paint
    // (TPrincipal::tras_primer_pintado), not while the start shows nothing.
    clientes_t::copia_al_primer_uso = true;
    t = new Tt;
    t->FormCreate(argumentos, proceso);
    if (t->terminar) {
        inicio.reset();
        return false;
    }
    if (inicio)
        inicio->muestro_proceso("Creando entorno...");
    // The main window is made once the databases are open: nothing in the
    // data module's start needs it, and meanwhile the font database, which
    // it is the first to use, fills on a worker (Tt::inicializo_objetos).
    Principal = new TPrincipal;
    Principal->Actualizar();
    // The hidden tool bars are built right after the first paint.
    Principal->crear_menues(true);
    inicio.reset();
    // Maximised; where nothing manages the windows (no window manager) the
    // window still covers the screen's working area.
    if (const QScreen *pantalla = QGuiApplication::primaryScreen())
        Principal->setGeometry(pantalla->availableGeometry());
    Principal->showMaximized();
    // The shortcuts of the actions need the window active from the start.
    Principal->activateWindow();
    return true;
}

int ejecuto_programa(int argc, char **argv)
{
    TAplicacion app(argc, argv);
    const int salida = arranco_programa(QCoreApplication::arguments().mid(1)) ? app.exec() : 1;
    cierro_conexiones();
    return salida;
}
