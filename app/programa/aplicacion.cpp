#include "app/programa/aplicacion.h"

#include <QLibraryInfo>
#include <QLocale>
#include <QScreen>
#include <QTranslator>
#include <memory>

#include "app/modulo/tt.h"
#include "app/programa/principal.h"
#include "core/ajustes_http.h"
#include "core/ini.h"
#include "core/mensajes.h"
#include "core/ui/inicio.h"
#include "masterdata/clientes.h"

TAplicacion::TAplicacion(int &argc, char **argv) : QApplication(argc, argv)
{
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
    instalo_ajustes_http();
    // The gateway user and password of "ZEZEZI.INI" are read once here: the
    // user is cached in the settings, the password only in memory.
    leo_ini_registro("ZEZEZI.INI", "CONFIG", "USER");
    leo_ini_registro("ZEZEZI.INI", "CONFIG", "PASS");
    Principal = new TPrincipal;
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
        delete Principal;
        Principal = nullptr;
        return false;
    }
    if (inicio)
        inicio->muestro_proceso("Creando entorno...");
    Principal->Actualizar();
    Principal->crear_menues();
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
    if (!arranco_programa(QCoreApplication::arguments().mid(1)))
        return 1;
    return app.exec();
}
