/*
 * Loads menu trees from TRMENU01 (entries) and TRMENU02 (captions by language) through `menu_t`,
 * with the fixture supplying the connection. Tests insert rows with `entrada`, call `cargo` from
 * parent 0 and compare the flat item list, whose order is part of what is checked. They also cover
 * the EnvioOfiWeb entry that `menu_t` adds to the table when it is lacking, cycles in the tree,
 * absent tables and the shipped script.
 */
#include <gtest/gtest.h>

#include <QFile>

#include "core/carga_sql.h"
#include "core/menu.h"
#include "support/base_prueba.h"
#include "support/tablas_prueba.h"

namespace {

void entrada(DBConn *db, int id, int padre, const QString &nombre, const QString &evento, const QString &tipo,
             int visible = 1, const QString &caption = {}, int imagen = 0, int imagen_disab = 0, int barra_hija = 0,
             int fila = 0)
{
    ejecuto(db, QString("insert into TRMENU01 (id, padre, nombre, evento, tipo, visible, imagen, imagen_disab, "
                        "barra_hija, fila) values (%1, %2, '%3', '%4', '%5', %6, %7, %8, %9, %10)")
                    .arg(id)
                    .arg(padre)
                    .arg(nombre, evento, tipo)
                    .arg(visible)
                    .arg(imagen)
                    .arg(imagen_disab)
                    .arg(barra_hija)
                    .arg(fila));
    // An empty caption writes no TRMENU02 row at all, which is how a test asks for the "Cod <id>"
    // fallback.
    if (!caption.isEmpty())
        ejecuto(db, QString("insert into TRMENU02 (id, idioma, caption) values (%1, 'ES', '%2')").arg(id).arg(caption));
}

// Gives one line per item in load order, so a single comparison covers order and fields.
// Visibility prints as V or o.
QString vuelco(const items_menu_t &items)
{
    QStringList l;
    for (int i = 0; i < items.Count(); ++i) {
        const item_menu_t &it = items.get_item(i);
        l << QString("%1/%2 %3 %4 %5 %6 [%7] img%8 dis%9 hija%10 fila%11")
                 .arg(it.id)
                 .arg(it.padre)
                 .arg(it.nombre, it.accion, it.tipo, it.visible ? "V" : "o", it.caption)
                 .arg(it.imagen)
                 .arg(it.imagen_disab)
                 .arg(it.barra_hija)
                 .arg(it.fila);
    }
    return l.join("\n");
}

int cuento(DBConn *db, const QString &sql) { return valor(db, sql).toInt(); }

// An empty subclass gives these tests their own suite name while they share the base fixture's
// `db`.
class MenuEnMotor : public PruebaEnMotor {};

EN_AMBOS_MOTORES(MenuEnMotor);

}  // namespace

// A parent's children are added together, by id, before going down into each in turn. Here 1, 2, 3
// come first, then 11 and 12 below 1, then 111 below 11, and after that 21 below 2 and 31 below 3.
// Rows go in out of order so that insertion order cannot pass for it.
TEST_P(MenuEnMotor, LoadsDepthFirstWithCaptionsOfTheLanguageOrCodAndId)
{
    creo_tablas_menu(db);
    entrada(db, 3, 0, "TbPrincipal", "", "TToolBar", 1, "", 2, 7, 0, 0);
    entrada(db, 1, 0, "mnArchivo", "", "TMenuItem", 1, "Archivo");
    entrada(db, 2, 0, "mnOtro", "", "tmenuitem", 0, "Otro");
    entrada(db, 12, 1, "mnB", "modificar_cliente", "TMenuItem", 1, "");
    entrada(db, 11, 1, "mnA", "Nuevo_Cliente", "TMenuItem", 1, "Nuevo");
    entrada(db, 111, 11, "mnAA", "acerca", "TMenuItem", 2, "Profundo");
    entrada(db, 21, 2, "mnC", "acerca", "TMenuItem", 1, "Otra vez");
    entrada(db, 31, 3, "TbBoton", "menu_clientes", "ttoolbutton", 1, "Clientes", 5, 0, 40, 0);
    // A caption in another language only: the Spanish one falls back to the code.
    ejecuto(db, "insert into TRMENU02 (id, idioma, caption) values (12, 'EN', 'Change')");
    // Already has its EnvioOfiWeb entry (under another id): nothing is added.
    entrada(db, 9, 99, "mnEnvio", "EnvioOfiWeb", "TMenuItem", 1, "Envio");

    menu_t m(db);
    m.cargo(0, "ES");
    // Event and type come out in upper case while the name keeps its spelling. Entry 111 has
    // visible 2 and prints o: of the values used here, just 1 counts as visible.
    EXPECT_EQ(vuelco(m.items).toStdString(),
              "1/0 mnArchivo  TMENUITEM V [Archivo] img0 dis0 hija0 fila0\n"
              "2/0 mnOtro  TMENUITEM o [Otro] img0 dis0 hija0 fila0\n"
              "3/0 TbPrincipal  TTOOLBAR V [Cod 3] img2 dis7 hija0 fila0\n"
              "11/1 mnA NUEVO_CLIENTE TMENUITEM V [Nuevo] img0 dis0 hija0 fila0\n"
              "12/1 mnB MODIFICAR_CLIENTE TMENUITEM V [Cod 12] img0 dis0 hija0 fila0\n"
              "111/11 mnAA ACERCA TMENUITEM o [Profundo] img0 dis0 hija0 fila0\n"
              "21/2 mnC ACERCA TMENUITEM V [Otra vez] img0 dis0 hija0 fila0\n"
              "31/3 TbBoton MENU_CLIENTES TTOOLBUTTON V [Clientes] img5 dis0 hija40 fila0");

    // Look-ups: the last entry in load order wins.
    ASSERT_NE(m.items.get_item_por_evento("Acerca"), nullptr);
    // Entries 111 and 21 both carry ACERCA. 111 is loaded first, being in the branch of entry 1,
    // so 21 wins despite its lower id.
    EXPECT_EQ(m.items.get_item_por_evento("Acerca")->id, 21);
    EXPECT_EQ(m.items.get_item_por_evento("no_existe"), nullptr);
    ASSERT_NE(m.items.get_item_por_id(111), nullptr);
    EXPECT_EQ(m.items.get_item_por_id(111)->nombre, QString("mnAA"));
    EXPECT_EQ(m.nombre_del_padre(3), QString("TbPrincipal"));
    EXPECT_EQ(m.nombre_del_padre(0), QString());
    // Entry 9 hangs from parent 99, out of reach from 0, so it is not in the list above. It still
    // prevents the insertion, so the check has to look at the table and not at the loaded items.
    EXPECT_EQ(cuento(db, "select count(*) from TRMENU01 where id=2000"), 0);
}

TEST_P(MenuEnMotor, EnvioOfiWebEntryIsWrittenOnceUnderEntry2)
{
    creo_tablas_menu(db);
    entrada(db, 2, 0, "mnMensajeria", "", "TMenuItem", 1, "Mensajería");
    {
        menu_t m(db);
        m.cargo(0, "ES");
        ASSERT_EQ(m.items.Count(), 2);
        const item_menu_t &it = m.items.get_item(1);
        EXPECT_EQ(it.id, 2000);
        EXPECT_EQ(it.padre, 2);
        EXPECT_EQ(it.nombre, QString("mnEnvioOfiWeb"));
        EXPECT_EQ(it.accion, QString("ENVIOOFIWEB"));
        EXPECT_EQ(it.tipo, QString("TMENUITEM"));
        EXPECT_TRUE(it.visible);
        EXPECT_EQ(it.imagen, -1);
        EXPECT_EQ(it.caption, QString("Envio Oficializacion Web"));
    }
    EXPECT_EQ(valor(db, "select caption from TRMENU01 where id=2000"), QString("Envio Oficializacion Web"));
    EXPECT_EQ(valor(db, "select idioma from TRMENU01 where id=2000"), QString("ES"));
    // Building a second menu, without loading it, must leave the table as the first one did.
    menu_t otra_vez(db);
    EXPECT_EQ(cuento(db, "select count(*) from TRMENU01"), 2);
    // One caption for entry 2 and one for entry 2000.
    EXPECT_EQ(cuento(db, "select count(*) from TRMENU02"), 2);
}

TEST_P(MenuEnMotor, MissingMenuTablesLoadNothingAndWriteNothing)
{
    // Building the menu must not throw without the tables; the error comes from `cargo`.
    menu_t m(db);
    EXPECT_FALSE(db->tableExists("TRMENU01"));
    EXPECT_THROW(m.cargo(0, "ES"), DbError);
    EXPECT_EQ(m.items.Count(), 0);
}

TEST_P(MenuEnMotor, EntryThatIsItsOwnAncestorIsLoadedOnce)
{
    creo_tablas_menu(db);
    entrada(db, 2000, 0, "mnEnvio", "EnvioOfiWeb", "TMenuItem");  // no insertion in this test
    entrada(db, 0, 0, "mnCero", "", "TMenuItem");                 // below itself
    entrada(db, 1, 0, "mnUno", "", "TMenuItem");
    entrada(db, 2, 1, "mnDos", "", "TMenuItem");
    entrada(db, 1, 2, "mnUnoOtraVez", "", "TMenuItem");  // id 1 again, below its own child
    entrada(db, 3, 1, "mnTres", "", "TMenuItem");
    menu_t m(db);
    m.cargo(0, "ES");
    QStringList orden;
    for (int i = 0; i < m.items.Count(); ++i)
        orden << m.items.get_item(i).nombre;
    // Top level gives 0, 1 and 2000. Going into 0 finds itself again and adds nothing; going into
    // 1 adds 2 and 3; below 2 comes id 1, already loaded, so its second row is skipped. Without
    // that rule the walk would not end.
    EXPECT_EQ(orden, QStringList({"mnCero", "mnUno", "mnEnvio", "mnDos", "mnTres"}));
    // Loading again adds nothing already loaded.
    m.cargo(0, "ES");
    EXPECT_EQ(m.items.Count(), 5);
}

TEST_P(MenuEnMotor, ShippedMenuScriptLoadsTwiceWithoutChange)
{
    QFile f(QString(DOVEZIRUV_SOURCE_DIR) + "/data/dna/20_menus.sql");
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QString script = QString::fromUtf8(f.readAll());
    cargo_script_sql(db, script);
    const QString filas = "select count(*) from TRMENU01";
    const QString captions = "select count(*) from TRMENU02";
    const int n1 = cuento(db, filas), c1 = cuento(db, captions);
    // Guards the comparisons below, which would also hold if the script had loaded nothing.
    EXPECT_GT(n1, 150);
    cargo_script_sql(db, script);
    EXPECT_EQ(cuento(db, filas), n1);
    EXPECT_EQ(cuento(db, captions), c1);

    // Every entry is reachable from the top, and the update button is there.
    // The tree is read in one statement per table, whatever its size.
    menu_t m(db);
    // Logging is turned on after construction and the log emptied, so what is counted belongs to
    // `cargo` alone.
    m.cons->log = m.cons1->log = true;
    log_sql().clear();
    m.cargo(0, "ES");
    EXPECT_EQ(log_sql().size() / 2, 2);  // each statement logs its time and its text
    // `n1` was counted before the menu was built, hence the one extra. Equality also proves that
    // no entry is cut off from parent 0.
    EXPECT_EQ(m.items.Count(), n1 + 1);  // with the EnvioOfiWeb entry
    ASSERT_NE(m.items.get_item_por_evento("EnvioOfiWeb"), nullptr);
    EXPECT_EQ(m.items.get_item_por_evento("EnvioOfiWeb")->padre, 2);
    bool hay_actualiza = false;
    for (int i = 0; i < m.items.Count(); ++i) {
        const item_menu_t &it = m.items.get_item(i);
        hay_actualiza |= it.nombre == "TbActualiza" && it.tipo == "TTOOLBUTTON";
        if (it.tipo == "TTOOLBUTTON" || it.tipo == "TMENUITEM") {
            // "Cod " marks the fallback text, so buttons and menu items must have a Spanish
            // caption. Other types, such as toolbars, are exempt.
            EXPECT_FALSE(it.caption.startsWith("Cod ")) << it.id;
        }
    }
    EXPECT_TRUE(hay_actualiza);
}
