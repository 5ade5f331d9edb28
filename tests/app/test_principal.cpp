/*
 * Drives the main window against a small menu tree or the shipped one and checks what it builds
 * and how it reacts. Each test fills the menu tables first; construyo() then loads them into the
 * global menu and has TPrincipal create its menus, bars and buttons from it. The dump helpers turn
 * the built window into text, so that a whole layout is compared in one assertion. The update
 * tests also set replies on a local HTTP server and call the window's timer handlers directly
 * instead of waiting for them. The window reads its state through globals such as menu and
 * empresa_def, so a test that changes one has to put it back.
 */
#include <gtest/gtest.h>

#include <QFile>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QSet>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <QToolBar>
#include <QVBoxLayout>
#include <functional>
#include <optional>

#include "app/modulo/tt.h"
#include "app/programa/acciones.h"
#include "app/programa/acciones_principal.h"
#include "app/programa/principal.h"
#include "core/carga_sql.h"
#include "core/menu.h"
#include "core/registro.h"
#include "support/base_prueba.h"
#include "support/dialogos_grabados.h"
#include "support/dna_prueba.h"
#include "support/servidor_http.h"
#include "support/tablas_prueba.h"

namespace {

// One menu entry as the tests write it: a TRMENU01 row, plus its TRMENU02 caption if it has one.
// Menu items, bars and buttons share this shape and differ by tipo, while padre names the id they
// hang from, 0 being the root.
struct Fila {
    int id, padre;
    const char *nombre, *evento, *tipo;
    // Only 1 ends up shown in the expected dumps: mnOculto with 0 is left out of the menu, and
    // TbOculto with 2 is built but hidden.
    int visible;
    const char *caption;  // nullptr = no caption row
    // The meaning depends on the entry. For a button, imagen is its picture index and barra_hija
    // the id of the bar it opens, 0 for none. For a bar, an imagen of 0 means no picture list,
    // imagen_disab becomes the picture of its filler button (24 gives img24) and fila is the row
    // it is stacked in.
    int imagen, imagen_disab, barra_hija, fila;
};

void cargo_filas(DBConn *db, std::initializer_list<Fila> filas)
{
    for (const Fila &f : filas) {
        // The three texts go in through one arg() call, which replaces %3 to %5 in a single pass.
        // They are quoted but not escaped, so a name, event or caption used here must not contain
        // an apostrophe.
        ejecuto(db, QString("insert into TRMENU01 (id, padre, nombre, evento, tipo, visible, imagen, imagen_disab, "
                            "barra_hija, fila) values (%1, %2, '%3', '%4', '%5', %6, %7, %8, %9, %10)")
                        .arg(f.id)
                        .arg(f.padre)
                        .arg(f.nombre, f.evento, f.tipo)
                        .arg(f.visible)
                        .arg(f.imagen)
                        .arg(f.imagen_disab)
                        .arg(f.barra_hija)
                        .arg(f.fila));
        if (f.caption)
            ejecuto(
                db,
                QString("insert into TRMENU02 (id, idioma, caption) values (%1, 'ES', '%2')").arg(f.id).arg(f.caption));
    }
}

// The small tree of the builder tests.
void cargo_arbol_prueba(DBConn *db)
{
    creo_tablas_menu(db);
    // Many rows exist for one edge case each. 121 is visible under a hidden parent, 132 names an
    // action that does not exist, 2 has no caption, 102 spells its action in capitals and 500 is a
    // tool button whose parent is a menu item. Bar 300 is inserted before bar 200 though both are
    // in row 1, so the expected bar order cannot come from insertion order.
    cargo_filas(db, {
                        // menu bar
                        {1, 0, "mnArchivo", "", "TMenuItem", 1, "Archivo", -1, 0, 0, 0},
                        {11, 1, "mnActualizar", "actualizo_dna", "TMenuItem", 1, "Actualizar", -1, 0, 0, 0},
                        {12, 1, "mnOculto", "", "TMenuItem", 0, "Oculto", -1, 0, 0, 0},
                        {121, 12, "mnHijoDeOculto", "acerca", "TMenuItem", 1, "Hijo", -1, 0, 0, 0},
                        {13, 1, "mnSub", "", "TMenuItem", 1, "Sub", -1, 0, 0, 0},
                        {131, 13, "mnProcesar", "proceso_respuestas", "TMenuItem", 1, "Procesar", -1, 0, 0, 0},
                        {132, 13, "mnSinAccion", "no_existe", "TMenuItem", 1, "Nada", -1, 0, 0, 0},
                        {2, 0, "mnSinCaption", "", "TMenuItem", 1, nullptr, -1, 0, 0, 0},
                        {21, 2, "mnEnvio", "EnvioOfiWeb", "TMenuItem", 0, "Envio", -1, 0, 0, 0},
                        {22, 0, "mnCiudades", "menu_ciudades", "TMenuItem", 1, "Ciudades", -1, 0, 0, 0},
                        // tool bars
                        {100, 0, "TbPrincipal", "", "TToolBar", 1, nullptr, 1, 24, 0, 0},
                        {101, 100, "TbClientes", "menu_clientes", "TToolButton", 1, "Clientes", 5, 0, 200, 0},
                        {102, 100, "TbMic", "MENU_MANIFIESTOS", "TToolButton", 1, "Abc", 3, 0, 300, 0},
                        {103, 100, "TbActualiza", "actualizo_dna", "TToolButton", 1, "Actualizar", 15, 0, 0, 0},
                        {104, 100, "TbLargo", "proceso_respuestas", "TToolButton", 1, "Una leyenda muy muy larga", 2, 0,
                         0, 0},
                        {300, 0, "TbHijaMic", "", "TToolBar", 0, nullptr, 0, -1, 0, 1},
                        {301, 300, "TbCamiones", "menu_camiones", "TToolButton", 1, "Camiones", 34, 0, 0, 0},
                        {200, 0, "TbHijaClientes", "", "TToolBar", 0, nullptr, 2, -1, 0, 1},
                        {201, 200, "TbVacio", "menu_choferes", "TToolButton", 1, "", 38, 0, 400, 0},
                        {202, 200, "TbOculto", "menu_semis", "TToolButton", 2, "Semis", 35, 0, 0, 0},
                        {400, 0, "TbNieta", "", "TToolBar", 0, nullptr, 3, -1, 0, 2},
                        {401, 400, "TbProp", "menu_propietarios", "TToolButton", 1, "Propietarios", 8, 0, 0, 0},
                        {500, 1, "TbHuerfano", "menu_conf_impr", "TToolButton", 1, "Sin barra", 0, 0, 0, 0},
                    });
}

// Walks the menu depth first and writes one line per item, indented two spaces per level, so an
// item at level 2 starts after four spaces. The tag is the entry id kept in the action's data,
// which ties each visible item back to its row.
QString vuelco_menu(const QList<QAction *> &items, int nivel = 0)
{
    QString s;
    for (QAction *a : items) {
        s += QString(nivel * 2, ' ') + a->objectName() + " [" + a->text() + "] tag" + a->data().toString() + "\n";
        if (QMenu *m = a->menu<QMenu *>())
            s += vuelco_menu(m->actions(), nivel + 1);
    }
    return s;
}

// Bars in the order they stand, with their buttons in the order they show.
QString vuelco_barras(TPrincipal &w)
{
    QString s;
    // The layout is read instead of w.barras because it gives the order in which the bars are
    // stacked on screen. Widgets in it that are not tool bars are skipped.
    auto *capa = qobject_cast<QVBoxLayout *>(w.centralWidget()->layout());
    for (int i = 0; i < capa->count(); ++i) {
        auto *barra = qobject_cast<QToolBar *>(capa->itemAt(i)->widget());
        if (!barra)
            continue;
        // isHidden() reports the bar's own flag, so it is meaningful before the window is shown;
        // isVisible() would be false for every bar until then.
        s += barra->objectName() + (barra->isHidden() ? " oculta" : " visible") + "\n";
        for (QAction *en_barra : barra->actions()) {
            // Relies on every action in a bar having a boton_barra_t as its widget, fillers
            // included. Flags are written only when they depart from a plain, visible, enabled
            // button with a picture, which keeps the expected text short.
            auto *b = qobject_cast<boton_barra_t *>(barra->widgetForAction(en_barra));
            s += QString("  %1 [%2] img%3%4%5%6%7\n")
                     .arg(b->objectName(), b->text())
                     .arg(b->ImageIndex())
                     .arg(b->isCheckable() ? " check" : "")
                     .arg(b->es_visible() ? "" : " oculto")
                     .arg(b->es_habilitado() ? "" : " deshabilitado")
                     .arg(b->tiene_imagen() ? "" : " sin-imagen");
        }
    }
    return s;
}

// Names the bars not hidden, in the order of w.barras. It uses isHidden() so that it also works on
// a window that has not been shown.
QStringList barras_visibles(TPrincipal &w)
{
    QStringList l;
    for (QToolBar *b : w.barras)
        if (!b->isHidden())
            l << b->objectName();
    return l;
}

QAction *accion(TPrincipal &w, const char *nombre) { return w.busco_accion(nombre); }

// A reference database for the main window, reached through the globals the
// window uses, and the maker's web host played by a local server.
class VentanaPrincipal : public ::testing::Test {
protected:
    // The stored update level is 43, the number the update tests compare with. The global menu is
    // remembered here and the update host is pointed at the local server before any window exists.
    void SetUp() override
    {
        db = base.db();
        ejecuto(db, "create table config01 (ult_online integer)");
        ejecuto(db, "insert into config01 (ult_online) values (43)");
        previo_menu = menu;
        dna.emplace(db, srv.url(""));
    }
    void TearDown() override
    {
        // The window goes before the menu it was built from, so nothing in it can look at a
        // deleted tree while it is being destroyed.
        w.reset();
        delete menu;
        menu = previo_menu;
        dna.reset();
    }
    // Call it after the menu tables are filled, since later changes to them do not reach the
    // loaded menu by themselves. Call it once per test: it overwrites the global menu pointer
    // without deleting the menu already there.
    TPrincipal &construyo()
    {
        menu = new menu_t(db);
        w = std::make_unique<TPrincipal>();
        w->crear_menues();
        return *w;
    }

    BasePrueba base;
    DBConn *db = nullptr;
    menu_t *previo_menu = nullptr;
    ServidorHttp srv;
    std::optional<DnaDePrueba> dna;
    DialogosGrabados dlg;
    std::unique_ptr<TPrincipal> w;
};

// The request that asks for the number of the latest published update; the tests answer it with a
// bare number such as 43.
const QByteArray kUltima = "/ws/update.exe?PROGRAMA=carvant";

}  // namespace

// Compares the complete menus and bars with literal dumps, so any change in order, caption,
// picture or state shows up as a text difference. It then checks by pixels what the dumps can only
// report as flags.
TEST_F(VentanaPrincipal, BuildsMenusBarsAndButtonsFromTheTree)
{
    cargo_arbol_prueba(db);
    TPrincipal &v = construyo();
    // A hidden item hides its whole sub-menu; a missing caption shows its code;
    // the action's caption is replaced by the entry's.
    EXPECT_EQ(vuelco_menu(v.menu_ppal->actions()).toStdString(),
              "mnArchivo [Archivo] tag1\n"
              "  mnActualizar [Actualizar] tag11\n"
              "  mnSub [Sub] tag13\n"
              "    mnProcesar [Procesar] tag131\n"
              "    mnSinAccion [Nada] tag132\n"
              "mnSinCaption [Cod 2] tag2\n"
              "mnCiudades [Ciudades] tag22\n");
    // The child's own row says visible, so its absence proves that hiding is inherited from the
    // parent.
    EXPECT_EQ(v.busco_menu("mnHijoDeOculto"), nullptr);

    // Bars stacked by row; each starts with its filler button; buttons in load
    // order with 18-character captions; hidden entries built hidden; a bar
    // without picture list shows no pictures.
    const QString b18(18, ' ');
    // A filler's caption is 31 characters, a point, 29 spaces and a point. The 18-character rule
    // of the other buttons does not apply to it.
    const QString r = "[." + QString(29, ' ') + ".]";
    // In this tree the buttons marked check are exactly the three with a child bar: TbClientes,
    // TbMic and TbVacio. TbActualiza is disabled because no newer update is known yet, and TbLargo
    // because its action has no handler. TbCamiones keeps index 34 although its bar has no picture
    // list, hence both img34 and sin-imagen.
    EXPECT_EQ(vuelco_barras(v).toStdString(), QString("TbPrincipal visible\n"
                                                      "  TbPrincipal_relleno " +
                                                      r +
                                                      " img24 deshabilitado\n"
                                                      "  TbClientes [     Clientes     ] img5 check\n"
                                                      "  TbMic [        Abc       ] img3 check\n"
                                                      "  TbActualiza [    Actualizar    ] img15 deshabilitado\n"
                                                      "  TbLargo [Una leyenda muy mu] img2 deshabilitado\n"
                                                      "TbHijaClientes oculta\n"
                                                      "  TbHijaClientes_relleno " +
                                                      r +
                                                      " img-1 deshabilitado sin-imagen\n"
                                                      "  TbVacio [" +
                                                      b18 +
                                                      "] img38 check\n"
                                                      "  TbOculto [       Semis      ] img35 oculto\n"
                                                      "TbHijaMic oculta\n"
                                                      "  TbHijaMic_relleno " +
                                                      r +
                                                      " img-1 deshabilitado sin-imagen\n"
                                                      "  TbCamiones [     Camiones     ] img34 sin-imagen\n"
                                                      "TbNieta oculta\n"
                                                      "  TbNieta_relleno " +
                                                      r +
                                                      " img-1 deshabilitado sin-imagen\n"
                                                      "  TbProp [   Propietarios   ] img8\n")
                                                  .toStdString());
    // A filler without picture draws nothing: its caption's points stay unseen.
    {
        // The button is rendered and each pixel compared with the top left one; a single drawn
        // point of the caption would make the image uneven and end both loops.
        const QImage relleno = v.findChild<boton_barra_t *>("TbHijaClientes_relleno")->grab().toImage();
        bool liso = true;
        for (int y = 0; y < relleno.height() && liso; ++y)
            for (int x = 0; x < relleno.width() && liso; ++x)
                liso = relleno.pixel(x, y) == relleno.pixel(0, 0);
        EXPECT_TRUE(liso);
    }
    // The window keeps a pointer to the very button found in the bar, not a second one. The button
    // under a menu item, TbHuerfano, has no bar to stand on and is not built at all.
    EXPECT_EQ(v.actualiza, v.findChild<boton_barra_t *>("TbActualiza"));
    EXPECT_EQ(v.findChild<boton_barra_t *>("TbHuerfano"), nullptr);

    // On a bar without pictures an enabled button draws none, and the same
    // button disabled draws its picture of the first list, greyed.
    const auto pinta_algo = [](const QPixmap &p) {
        // Any pixel that is not fully transparent counts as drawn, so an empty pixmap and a wholly
        // transparent one both give false.
        const QImage img = p.toImage();
        for (int y = 0; y < img.height(); ++y)
            for (int x = 0; x < img.width(); ++x)
                if (qAlpha(img.pixel(x, y)) != 0)
                    return true;
        return false;
    };
    const QIcon camiones = v.findChild<boton_barra_t *>("TbCamiones")->icon();
    EXPECT_FALSE(pinta_algo(camiones.pixmap(QSize(32, 32), QIcon::Normal)));
    EXPECT_TRUE(pinta_algo(camiones.pixmap(QSize(32, 32), QIcon::Disabled)));
    const QIcon clientes = v.findChild<boton_barra_t *>("TbClientes")->icon();
    EXPECT_NE(clientes.pixmap(QSize(32, 32), QIcon::Normal).toImage(),
              clientes.pixmap(QSize(32, 32), QIcon::Disabled).toImage());
    // Neither the unknown action nor the orphan button may raise a message while the window is
    // being built.
    EXPECT_TRUE(dlg.mensajes.isEmpty());
}

TEST_F(VentanaPrincipal, ButtonCaptionsArePaddedOrCutTo18)
{
    // When the padding is odd, the extra space goes in front: abc leaves 15 spaces, 8 before and 7
    // after. Longer captions lose their end and one of exactly 18 characters is unchanged.
    struct Caso {
        QString caption, esperado;
    };
    const Caso casos[] = {
        {"abc", "        abc       "},
        {"", QString(18, ' ')},
        {"1234567890123456789012345", "123456789012345678"},
        {"exactamente18chars", "exactamente18chars"},
        {"17 caracteres aqu", " 17 caracteres aqu "},
    };
    // The expected text is cut to 18 as well, because the last case is written with 19 characters.
    // Its 17-character caption needs one space, which goes in front, so the trailing one is
    // dropped before comparing.
    for (const Caso &c : casos)
        EXPECT_EQ(TPrincipal::caption_boton(c.caption), c.esperado.left(18)) << c.caption.toStdString();
}

// Follows the bars through a chain of sections: row 0 opens bar 200 in row 1, whose button opens
// bar 400 in row 2. Each step starts from the bars the previous one left, so the order of the
// clicks matters.
TEST_F(VentanaPrincipal, SectionButtonsShowTheirChildBarAndHideDeeperRows)
{
    cargo_arbol_prueba(db);
    TPrincipal &v = construyo();
    auto *vacio = v.findChild<boton_barra_t *>("TbVacio");
    auto *clientes = v.findChild<boton_barra_t *>("TbClientes");

    // A real click on the button, while later steps trigger the action itself; both have to switch
    // the bars.
    clientes->click();
    EXPECT_TRUE(clientes->isChecked());
    EXPECT_EQ(barras_visibles(v), QStringList({"TbPrincipal", "TbHijaClientes"}));

    // A button of row 1 leaves its own row alone and opens row 2.
    vacio->click();
    EXPECT_TRUE(vacio->isChecked());
    EXPECT_EQ(barras_visibles(v), QStringList({"TbPrincipal", "TbHijaClientes", "TbNieta"}));

    // Another section: the bars below are swapped, their buttons released.
    accion(v, "menu_manifiestos")->trigger();
    EXPECT_EQ(barras_visibles(v), QStringList({"TbPrincipal", "TbHijaMic"}));
    EXPECT_FALSE(vacio->isChecked());

    // A section whose entry sits on no entry, or that no entry names: nothing changes.
    accion(v, "menu_ciudades")->trigger();
    accion(v, "menu_empresas")->trigger();
    EXPECT_EQ(barras_visibles(v), QStringList({"TbPrincipal", "TbHijaMic"}));

    // A section button without a child bar hides every row below its own.
    ejecuto(db, "update TRMENU01 set barra_hija=0 where id=101");
    menu->items.Clear();
    menu->cargo(0, "ES");
    accion(v, "menu_clientes")->trigger();
    EXPECT_EQ(barras_visibles(v), QStringList({"TbPrincipal"}));
}

// The program's start builds only the shown bars before its first paint; the
// hidden ones, built right after it (or when a section first switches bars),
// stand in the same places with the same buttons as when all are built at once.
TEST_F(VentanaPrincipal, HiddenBarsLeftForAfterTheFirstPaintEndAsIfBuiltAtOnce)
{
    cargo_arbol_prueba(db);
    // The reference layout, with all bars built at once. construyo() also loads the global menu,
    // which the deferred windows below are built from.
    const QString de_una_vez = vuelco_barras(construyo());
    QStringList nombres;
    for (QToolBar *b : w->barras)
        nombres << b->objectName();

    // Passing true leaves the hidden bars out for the time being. Each block takes a fresh window,
    // since completing the bars cannot be undone.
    const auto diferida = [] {
        auto v = std::make_unique<TPrincipal>();
        v->crear_menues(true);
        return v;
    };
    const auto nombres_de = [](const TPrincipal &v) {
        QStringList l;
        for (QToolBar *b : v.barras)
            l << b->objectName();
        return l;
    };
    // Completed by the first paint.
    {
        auto v = diferida();
        // TbPrincipal is the only bar whose entry is visible. The update button stands on it, so
        // v->actualiza must already be set before the other bars exist.
        EXPECT_EQ(nombres_de(*v), QStringList({"TbPrincipal"}));
        EXPECT_EQ(v->actualiza, v->findChild<boton_barra_t *>("TbActualiza"));
        v->show();
        // The remaining bars arrive through the event loop after the paint, so the test has to
        // keep processing events until the count matches.
        EXPECT_TRUE(QTest::qWaitFor([&] { return v->barras.size() == nombres.size(); }));
        EXPECT_EQ(nombres_de(*v), nombres);
    }
    // Completed, before any paint, by a section button switching bars.
    {
        auto v = diferida();
        // Called directly so that the full dump can be compared before a click changes which bars
        // are visible. The next block leaves out this call, and there the section switch itself
        // has to complete the bars.
        v->completo_barras();
        EXPECT_EQ(nombres_de(*v), nombres);
        EXPECT_EQ(vuelco_barras(*v).toStdString(), de_una_vez.toStdString());
        accion(*v, "menu_clientes")->trigger();
        EXPECT_EQ(barras_visibles(*v), QStringList({"TbPrincipal", "TbHijaClientes"}));
    }
    {
        auto v = diferida();
        accion(*v, "menu_clientes")->trigger();
        EXPECT_EQ(barras_visibles(*v), QStringList({"TbPrincipal", "TbHijaClientes"}));
        EXPECT_EQ(nombres_de(*v), nombres);
    }
}

// Checks the table of actions against the built window: each definition yields one action, and its
// enabled state agrees with whether a handler is registered for it.
TEST_F(VentanaPrincipal, EveryActionExistsWithItsShortcutIsHandledAndEnabled)
{
    cargo_arbol_prueba(db);
    TPrincipal &v = construyo();
    ASSERT_EQ(v.acciones.size(), 103);
    QSet<QString> nombres;
    // With 103 actions and 103 different names, no name is repeated. Each one must also be added
    // to the window itself, because that is what lets a shortcut work when no menu shows the
    // action.
    for (QAction *a : v.acciones) {
        nombres.insert(a->objectName());
        EXPECT_TRUE(v.actions().contains(a)) << a->objectName().toStdString();
    }
    EXPECT_EQ(nombres.size(), 103);

    for (const DefinicionAccion &d : acciones_principal()) {
        QAction *a = accion(v, d.nombre);
        ASSERT_NE(a, nullptr) << d.nombre;
        const bool con_manejador = bool(manejador_accion(d.nombre));
        // For registered kinds the handler decides the state: with one, the action is enabled and
        // has no status tip. The remaining kinds, apart from SinManejador, are enabled without
        // asking for a handler.
        if (d.tipo == TipoAccion::Registrada || d.tipo == TipoAccion::SeccionYRegistrada) {
            EXPECT_TRUE(con_manejador) << d.nombre << ": the program reaches every registered action";
            EXPECT_EQ(a->isEnabled(), con_manejador) << d.nombre;
            EXPECT_EQ(a->statusTip().isEmpty(), con_manejador) << d.nombre;
        } else if (d.tipo == TipoAccion::SinManejador) {
            EXPECT_FALSE(con_manejador) << d.nombre;
        } else {
            EXPECT_TRUE(a->isEnabled()) << d.nombre;
        }
    }
    // The two actions without a handler never pretend to work, nor promise to.
    for (const char *n : {"proceso_respuestas", "enviar_recibir"}) {
        EXPECT_FALSE(accion(v, n)->isEnabled());
        EXPECT_TRUE(accion(v, n)->statusTip().isEmpty());
    }
    // The menu item takes over the disabled state of the action it stands for. The next line shows
    // that actions are found whatever the case of the name, which entries such as MENU_MANIFIESTOS
    // depend on.
    EXPECT_FALSE(v.busco_menu("mnProcesar")->isEnabled());
    EXPECT_EQ(v.busco_accion("ACTUALIZO_DNA"), accion(v, "actualizo_dna"));

    EXPECT_EQ(accion(v, "configuracion")->shortcut(), QKeySequence(Qt::Key_F4));
    EXPECT_EQ(accion(v, "EjecutarActualizaciones")->shortcut(), QKeySequence("Ctrl+Alt+S"));
    EXPECT_EQ(accion(v, "adminDeConfiguracionDeImpresion")->shortcut(), QKeySequence("Ctrl+Alt+D"));

    // The shortcut works although no menu entry shows the action.
    QAction *admin = accion(v, "adminDeConfiguracionDeImpresion");
    QObject::disconnect(admin, &QAction::triggered, nullptr, nullptr);  // no window opens here
    admin->setEnabled(true);
    // The spy has to be created after the disconnect above, which drops every connection of the
    // signal and would silence the spy too.
    QSignalSpy disparos(admin, &QAction::triggered);
    v.show();
    QApplication::setActiveWindow(&v);
    // Key events reach a window shortcut only while its window is active, so the key press waits
    // for that.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&v));
    QTest::keyClick(&v, Qt::Key_D, Qt::ControlModifier | Qt::AltModifier);
    EXPECT_EQ(disparos.count(), 1);
}

// Runs the update check through its possible answers, then lets one update wait, blink and be
// applied. The stored level is 43 from the fixture, so 43 is nothing new and 44 is one update
// ahead.
TEST_F(VentanaPrincipal, UpdateButtonFollowsTheLatestPublishedUpdate)
{
    cargo_arbol_prueba(db);
    TPrincipal &v = construyo();
    struct Caso {
        int status;
        QByteArray ultima;
        bool visible, habilitado;
    };
    // The cases share one window and each starts from the state the one before left, which is how
    // the third proves that a hidden button comes back. The case with 44 must stay last, because
    // the code after the loop needs a waiting update.
    const Caso casos[] = {
        // clang-format off
        {200, "43", true, false},   // same as stored: visible, waiting for nothing
        {404, "", false, false},    // service not there: hidden
        {200, "43", true, false},   // shown again, still disabled
        {200, "0", false, false},   // nothing published: hidden
        {200, "44", true, true},    // newer: enabled and blinking
    };
    // clang-format on
    for (const Caso &c : casos) {
        srv.ruta("GET", kUltima, c.status, c.ultima);
        v.Timer_actTimer();
        EXPECT_EQ(v.actualiza->es_visible(), c.visible) << c.ultima.toStdString();
        if (c.visible) {
            EXPECT_EQ(v.actualiza->isEnabled(), c.habilitado);  // as the user sees it
        }
        EXPECT_EQ(v.actualiza->es_habilitado(), c.habilitado) << c.ultima.toStdString();
        EXPECT_EQ(v.timer_boton->isActive(), c.habilitado);
        // The check is rescheduled whatever the answer was, so an unreachable service does not end
        // the hourly checks.
        EXPECT_TRUE(v.Timer_act->isActive());
        EXPECT_EQ(v.panel(0)->text().isEmpty(), c.status == 200);  // a failed check tells why
    }
    // While an update waits, the hourly tick asks nothing.
    const int pedidos = srv.cantidad();
    v.Timer_actTimer();
    EXPECT_EQ(srv.cantidad(), pedidos);

    // Blinking swaps pictures 15 and 22.
    v.timer_botonTimer();
    EXPECT_EQ(v.actualiza->ImageIndex(), 22);
    v.timer_botonTimer();
    EXPECT_EQ(v.actualiza->ImageIndex(), 15);
    // This third tick leaves picture 22 showing, so finding 15 after the update proves a real
    // reset and not a lucky phase of the blinking.
    v.timer_botonTimer();

    // The update action applies it and resets the button.
    ejecuto(db, "create table t (v integer)");
    // The reply is an SQL script. Its insert into t shows that the script was run, while
    // ult_online moving from 43 to 44 shows that the new level was stored; one step between them
    // gives the count of 1 in the panel.
    srv.ruta("GET", "/ws/update.exe?PROGRAMA=CARVANT&Act=44", 200, "insert into t (v) values (44)\n");
    accion(v, "actualizo_dna")->trigger();
    EXPECT_EQ(valor(db, "select ult_online from config01"), QString("44"));
    EXPECT_EQ(valor(db, "select v from t"), QString("44"));
    EXPECT_FALSE(v.actualiza->es_habilitado());
    EXPECT_EQ(v.actualiza->ImageIndex(), 15);
    EXPECT_FALSE(v.timer_boton->isActive());
    EXPECT_EQ(v.panel(0)->text(), QString("Se aplicó 1 actualización"));
}

TEST_F(VentanaPrincipal, FirstActivationChecksOnceAndAFailingCheckStopsNothing)
{
    cargo_arbol_prueba(db);
    TPrincipal &v = construyo();
    srv.ruta("GET", kUltima, 200, "50");
    // Dropped after the window is built, so that only reading the stored level fails. The server
    // still answers 50, yet with nothing to compare it to the button stays disabled.
    ejecuto(db, "drop table config01");
    EXPECT_NO_THROW(v.FormActivate());
    EXPECT_FALSE(v.PrimeraVez);
    EXPECT_TRUE(v.Timer_act->isActive());
    EXPECT_FALSE(v.actualiza->es_habilitado());  // no stored level: nothing offered
    EXPECT_EQ(v.windowTitle(), QString("Doveziruv"));
    const int pedidos = srv.cantidad();
    EXPECT_EQ(pedidos, 1);
    // PrimeraVez is already false, so activating the window again sends no second request.
    v.FormActivate();
    EXPECT_EQ(srv.cantidad(), pedidos);
}

TEST_F(VentanaPrincipal, TreeWithoutUpdateButtonSkipsTheCheck)
{
    creo_tablas_menu(db);
    cargo_filas(db, {{1, 0, "mnArchivo", "", "TMenuItem", 1, "Archivo", -1, 0, 0, 0}});
    TPrincipal &v = construyo();
    ASSERT_EQ(v.actualiza, nullptr);
    srv.ruta("GET", kUltima, 200, "50");
    // With no update button all three entry points must cope with a null v.actualiza and return
    // without a request, even though the server has an answer ready.
    v.FormActivate();
    v.Timer_actTimer();
    v.timer_botonTimer();
    EXPECT_EQ(srv.cantidad(), 0);
}

TEST_F(VentanaPrincipal, DefaultCompanyIsReadAtCreationAndWrittenOnClose)
{
    creo_tablas_menu(db);
    // Written before construyo(), because the window reads the stored company when it is created.
    // Closing it writes back whatever empresa_def holds by then.
    grabo_texto_registro("EMPRESA_DEF", "ACME S.A.");
    TPrincipal &v = construyo();
    EXPECT_EQ(empresa_def, QString("ACME S.A."));
    empresa_def = "Transportes del Sur";
    v.show();
    v.close();
    EXPECT_EQ(leo_texto_registro("EMPRESA_DEF"), QString("Transportes del Sur"));
    // Both the global and the stored text outlive this test, so they are emptied for the ones that
    // follow.
    empresa_def.clear();
    grabo_texto_registro("EMPRESA_DEF", "");
}

// Uses the real menu script to make sure no defined action is left without a menu item or a tool
// button that leads to it.
TEST_F(VentanaPrincipal, ShippedMenuTreeReachesEveryAction)
{
    QFile f(QString(DOVEZIRUV_SOURCE_DIR) + "/data/dna/20_menus.sql");
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    cargo_script_sql(db, QString::fromUtf8(f.readAll()));
    TPrincipal &v = construyo();
    ASSERT_NE(v.actualiza, nullptr);

    // Actions behind placed menu items and tool buttons.
    QSet<QString> alcanzadas;
    // A menu item is an action of its own, not the one it runs. Its data gives the entry id, the
    // entry gives the action name, and busco_accion() gives the action. Items whose entry names no
    // known action add nothing.
    std::function<void(const QList<QAction *> &)> recorro = [&](const QList<QAction *> &items) {
        for (QAction *it : items) {
            if (const item_menu_t *e = menu->items.get_item_por_id(it->data().toInt()))
                if (QAction *a = v.busco_accion(e->accion))
                    alcanzadas.insert(a->objectName());
            if (QMenu *m = it->menu<QMenu *>())
                recorro(m->actions());
        }
    };
    recorro(v.menu_ppal->actions());
    // Hidden bars count too, since a section button can open them. Buttons keep a direct pointer
    // to their action, and those without one are passed over.
    for (QToolBar *barra : v.barras)
        for (QAction *en_barra : barra->actions())
            if (auto *b = qobject_cast<boton_barra_t *>(barra->widgetForAction(en_barra)); b && b->accion)
                alcanzadas.insert(b->accion->objectName());
    QStringList faltan;
    for (const DefinicionAccion &d : acciones_principal())
        if (!alcanzadas.contains(d.nombre))
            faltan << d.nombre;
    EXPECT_TRUE(faltan.isEmpty()) << faltan.join(", ").toStdString();

    // Every section button of the shipped bars opens a bar that exists.
    for (int i = 0; i < menu->items.Count(); ++i) {
        const item_menu_t &it = menu->items.get_item(i);
        // barra_hija holds the id of another entry, so a wrong number would leave a section button
        // with nothing to open. Values of 0 or less mean there is no child bar.
        if (it.barra_hija > 0) {
            const item_menu_t *hija = menu->items.get_item_por_id(it.barra_hija);
            ASSERT_NE(hija, nullptr) << it.nombre.toStdString();
            EXPECT_EQ(hija->tipo, QString("TTOOLBAR"));
        }
    }
    EXPECT_TRUE(dlg.mensajes.isEmpty()) << dlg.textos().join("\n").toStdString();
}
