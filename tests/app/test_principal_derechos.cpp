/*
 * Denies every item of the shipped menus in turn and checks that the actions behind it cannot be
 * run by any route, then allows it again and checks that the former state returns. The fixture
 * replaces the handlers with a list of names, disparadas, so a trigger that gets through is
 * recorded and opens nothing. aplico() sets the rights for a single item, and the search helpers
 * find all the items and buttons leading to the same action. The states noted before the first
 * denial are the reference for every later comparison.
 */
#include <gtest/gtest.h>
#include <QApplication>
#include <QFile>
#include <QMenu>
#include <QMenuBar>
#include <QSet>
#include <QTest>
#include <QToolBar>
#include <functional>

#include "app/programa/principal.h"
#include "core/carga_sql.h"
#include "core/menu.h"
#include "security/derechos.h"
#include "security/seguridad_datos.h"
#include "security/ui/derechos_ventana.h"
#include "support/base_prueba.h"
#include "support/dialogos_grabados.h"

namespace {

// The main window over the shipped menu tree, with the handlers of its
// actions replaced by a record of what ran.
class DerechosPrincipal : public ::testing::Test {
protected:
    void SetUp() override
    {
        QFile f(QString(DOVEZIRUV_SOURCE_DIR) + "/data/dna/20_menus.sql");
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        cargo_script_sql(base.db(), QString::fromUtf8(f.readAll()));
        previo_menu = menu;
        menu = new menu_t(base.db());
        v = std::make_unique<TPrincipal>();
        v->crear_menues();
        // Must be cleared before the window is shown, since its first activation would otherwise
        // start that work in the middle of the test.
        v->PrimeraVez = false;  // no update check, no login
        for (QAction *a : v->acciones) {
            // Only the connections leaving the actions are dropped. The paths from menu items,
            // shortcuts and buttons to the actions stay as built, and they are what the test
            // exercises.
            QObject::disconnect(a, &QAction::triggered, nullptr, nullptr);
            QObject::connect(a, &QAction::triggered, [this, a] { disparadas << a->objectName(); });
        }
    }
    void TearDown() override
    {
        // The window goes first, while the menu it was built from still exists.
        v.reset();
        delete menu;
        menu = previo_menu;
    }

    // Applies rights that give `item` the task 1, denied or allowed.
    void aplico(QAction *item, bool permitida)
    {
        // Both lists are emptied so that rights from the previous item do not pile up and exactly
        // one item is governed at a time. The component is matched by the item's object name, and
        // the form and the task list must use the same task number, 1.
        derechos.Forms.Clear();
        derechos.Tareas.Clear();
        derechos.Forms.addForm("Principal")
            .addComponent(item->objectName(), "ENABLED", "1", "0", 1)
            .addTarea(1, 0, true);
        derechos.Tareas.addTarea(1).activa = permitida;
        ventana.olvido();
        ventana.aplico(v.get());
    }

    // The actions triggered by the item and the items under it.
    QSet<QAction *> acciones_bajo(QAction *item)
    {
        // Collects recursively, so a submenu yields the actions of its whole branch. A set is used
        // because several items may lead to one action; an item that names no known action adds
        // nothing itself.
        QSet<QAction *> r;
        if (const item_menu_t *e = menu->items.get_item_por_id(item->data().toInt()))
            if (QAction *a = v->busco_accion(e->accion))
                r.insert(a);
        if (QMenu *m = item->menu<QMenu *>())
            for (QAction *hijo : m->actions())
                r.unite(acciones_bajo(hijo));
        return r;
    }

    QList<boton_barra_t *> botones_de(QAction *accion)
    {
        QList<boton_barra_t *> r;
        for (QToolBar *barra : v->barras)
            for (QAction *en_barra : barra->actions())
                if (auto *b = qobject_cast<boton_barra_t *>(barra->widgetForAction(en_barra)); b && b->accion == accion)
                    r << b;
        return r;
    }

    QList<QAction *> items_de(QAction *accion)
    {
        // The reverse search: from an action to all menu items whose entry names it, at any depth.
        // Denying one of them has to close the others as well.
        QList<QAction *> r;
        std::function<void(const QList<QAction *> &)> recorro = [&](const QList<QAction *> &items) {
            for (QAction *it : items) {
                if (const item_menu_t *e = menu->items.get_item_por_id(it->data().toInt()))
                    if (v->busco_accion(e->accion) == accion)
                        r << it;
                if (QMenu *m = it->menu<QMenu *>())
                    recorro(m->actions());
            }
        };
        recorro(v->menu_ppal->actions());
        return r;
    }

    BasePrueba base;
    DialogosGrabados dlg;
    menu_t *previo_menu = nullptr;
    std::unique_ptr<TPrincipal> v;
    TSeguridadDatos datos;
    // Built from datos, and ventana from derechos, so these three members must keep this order of
    // declaration.
    TDerechos derechos{datos};
    TDerechosVentana ventana{derechos};
    QStringList disparadas;
};

}  // namespace

// Every item of the shipped menus denied in turn: what it triggers (and what
// the items under a denied submenu trigger) can be reached neither by a menu
// item, nor by its shortcut, nor by a tool button; allowed again, everything
// is back as it was.
TEST_F(DerechosPrincipal, ADeniedMenuItemClosesItsActionToMenusShortcutsAndToolButtons)
{
    v->show();
    QApplication::setActiveWindow(v.get());
    ASSERT_TRUE(QTest::qWaitForWindowActive(v.get()));

    // Some actions may be disabled from the start, so the earlier state is noted instead of
    // assuming that everything is enabled.
    QHash<QAction *, bool> antes;
    QHash<boton_barra_t *, bool> botones_antes;
    for (QAction *a : v->acciones) {
        antes.insert(a, a->isEnabled());
        for (boton_barra_t *b : botones_de(a))
            botones_antes.insert(b, b->isEnabled());
    }

    QList<QAction *> items;
    std::function<void(const QList<QAction *> &)> recorro = [&](const QList<QAction *> &l) {
        for (QAction *it : l) {
            items << it;
            if (QMenu *m = it->menu<QMenu *>())
                recorro(m->actions());
        }
    };
    recorro(v->menu_ppal->actions());
    // Guards against a tree that loaded only in part, where the loop below would pass with little
    // to check.
    ASSERT_GT(items.size(), 100);
    QHash<QAction *, bool> items_antes;
    for (QAction *item : items)
        items_antes.insert(item, item->isEnabled());

    int con_atajo = 0, con_boton = 0;
    for (QAction *item : items) {
        SCOPED_TRACE(item->objectName().toStdString());
        const QSet<QAction *> negadas = acciones_bajo(item);
        aplico(item, false);
        EXPECT_FALSE(item->isEnabled());
        // Checks all actions, not just the denied ones, so a denial that spreads too far fails as
        // well. An action that was already disabled is expected to stay so, denied or not.
        for (QAction *a : v->acciones)
            EXPECT_EQ(a->isEnabled(), antes[a] && !negadas.contains(a)) << a->objectName().toStdString();
        disparadas.clear();
        for (QAction *a : negadas) {
            for (QAction *it : items_de(a)) {
                EXPECT_FALSE(it->isEnabled()) << it->objectName().toStdString();
                it->trigger();
            }
            if (!a->shortcut().isEmpty()) {
                ++con_atajo;
                QTest::keySequence(v.get(), a->shortcut());
            }
            for (boton_barra_t *b : botones_de(a)) {
                ++con_boton;
                EXPECT_FALSE(b->isEnabled()) << b->objectName().toStdString();
                b->click();
                // click() does nothing on a disabled button, so the signal is also emitted by hand
                // to test what is connected behind it.
                emit b->clicked();  // even a click that reached it
            }
        }
        EXPECT_TRUE(disparadas.isEmpty()) << disparadas.join(", ").toStdString();

        // Allowing restores the state noted earlier, which need not be enabled. It also leaves the
        // window ready for the next item of the loop.
        aplico(item, true);
        EXPECT_EQ(item->isEnabled(), items_antes[item]);
        for (QAction *a : v->acciones)
            EXPECT_EQ(a->isEnabled(), antes[a]) << a->objectName().toStdString();
        for (QAction *a : negadas)
            for (boton_barra_t *b : botones_de(a))
                EXPECT_EQ(b->isEnabled(), botones_antes[b]) << b->objectName().toStdString();
    }
    // The walk met the cases of the fault: shortcuts and tool buttons.
    EXPECT_GT(con_atajo, 0);
    EXPECT_GT(con_boton, 0);

    // Allowed, the shortcut works as before.
    QAction *admin = v->busco_accion("adminDeConfiguracionDeImpresion");
    ASSERT_TRUE(admin->isEnabled());
    disparadas.clear();
    QTest::keySequence(v.get(), admin->shortcut());
    // Comparing the whole list proves that the shortcut ran this action once and no other.
    EXPECT_EQ(disparadas, QStringList{"adminDeConfiguracionDeImpresion"});
}
