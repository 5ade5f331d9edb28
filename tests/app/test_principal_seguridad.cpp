#include <gtest/gtest.h>
#include <QApplication>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTimer>

#include "app/programa/principal.h"
#include "core/menu.h"
#include "security/ui/dlg_login.h"
#include "security/ui/security.h"
#include "support/instalacion_seguridad.h"
#include "support/tablas_prueba.h"

namespace {

// The main window's first activation with security on: the login dialog
// itself, then the user's name in the caption and the "Seguridad" menu.
TEST(PrincipalSeguridad, LoginAtFirstActivationPutsTheUserInTheCaption)
{
    TSeguridadDatos::ruta_programa_defecto = InstalacionSeguridad::kRuta;
    InstalacionSeguridad inst(Motor::SQLite);
    DialogosGrabados dialogos;
    inst.preparo_seguridad("Admin.2026");
    dialogos.mensajes.clear();

    BasePrueba menus;
    creo_tablas_menu(menus.db());
    menu_t *previo_menu = menu;
    menu = new menu_t(menus.db());
    DBConn *previo_mic = dbMic;
    auto operativa = inst.conecto();
    dbMic = operativa.get();

    int dialogos_login = 0;
    {
        TPrincipal v;
        v.crear_menues();
        // The login dialog, answered as a user would.
        QTimer respondo;
        QObject::connect(&respondo, &QTimer::timeout, [&] {
            auto *d = qobject_cast<Tdlg_login *>(QApplication::activeModalWidget());
            if (!d)
                return;
            ++dialogos_login;
            EXPECT_TRUE(d->clave->text().isEmpty());
            d->usuario->setText("admin");
            d->clave->setText("Admin.2026");
            d->aceptar->click();
        });
        respondo.start(20);
        v.FormActivate();
        respondo.stop();

        EXPECT_EQ(dialogos_login, 1);
        EXPECT_TRUE(dialogos.mensajes.isEmpty()) << dialogos.textos().join("|").toStdString();
        EXPECT_EQ(v.windowTitle(), QString("Doveziruv - Usuario: admin"));
        // No display name for the desktop to append: the program's name once.
        EXPECT_EQ(QGuiApplication::applicationDisplayName(), QCoreApplication::applicationName());
        ASSERT_NE(v.seguridad, nullptr);
        EXPECT_FALSE(v.seguridad->terminando);
        QStringList menues;
        for (QAction *a : v.menuBar()->actions())
            menues << a->text();
        EXPECT_TRUE(menues.contains("Seguridad")) << menues.join("|").toStdString();
    }
    dbMic = previo_mic;
    delete menu;
    menu = previo_menu;
    TSeguridadDatos::ruta_programa_defecto.clear();
}

}  // namespace
