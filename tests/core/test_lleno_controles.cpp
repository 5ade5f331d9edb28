/*
 * Checks the helpers that load texts, keyed options or rows into Qt widgets. Each test first puts
 * old content in the widget, fills it again and reads it back, so leftovers would show up as extra
 * items or as a surviving choice.
 */
#include <gtest/gtest.h>

#include <QComboBox>
#include <QTreeWidget>

#include "core/combos.h"
#include "core/ui/lleno_controles.h"
#include "support/ventanas_prueba.h"

TEST(LlenoControles, AFilledPickListHoldsTheTextsAndChoosesOnlyAnOnlyItemWhenAsked)
{
    struct Caso {
        QStringList textos;
        Eleccion eleccion;
        int elegido;
    };
    const Caso casos[] = {
        {{"CAJA", "PALLET"}, Eleccion::Unica, -1}, {{"CAJA"}, Eleccion::Unica, 0},
        {{"CAJA"}, Eleccion::Ninguna, -1},         {{}, Eleccion::Unica, -1},
        {{"", "CAJA"}, Eleccion::Ninguna, -1},
    };
    for (const Caso &c : casos) {
        QComboBox combo;
        combo.addItems({"VIEJO", "OTRO"});
        // Index 1 would also be valid in the new two-item list, so a choice that survived the
        // refill would give 1 instead of the expected -1.
        combo.setCurrentIndex(1);
        lleno_combo(&combo, c.textos, c.eleccion);
        // What was there goes; every text comes in its order, an empty one too.
        EXPECT_EQ(textos_combo(combo), c.textos);
        EXPECT_EQ(combo.currentIndex(), c.elegido) << c.textos.join(",").toStdString();
    }
}

TEST(LlenoControles, KeyedItemsGiveTheKeyOfTheChosenOne)
{
    QComboBox combo;
    combo.addItem("VIEJO", 99);
    combo.setCurrentIndex(0);
    lleno_combo(&combo, QList<OpcionClave>{{"Otro", 7}, {"Viaje 'uno'", 3}});
    EXPECT_EQ(textos_combo(combo), QStringList({"Otro", "Viaje 'uno'"}));
    // With no current item the key reads as 0, so 0 cannot be told apart from an item whose key is
    // 0.
    EXPECT_EQ(doy_codigo_combo(&combo), 0);  // nothing chosen for the user
    combo.setCurrentIndex(1);
    EXPECT_EQ(doy_codigo_combo(&combo), 3);
    // A single option with `Unica` is chosen by the fill itself, so key 5 is there without
    // setCurrentIndex.
    lleno_combo(&combo, QList<OpcionClave>{{"UNICO", 5}}, Eleccion::Unica);
    EXPECT_EQ(doy_codigo_combo(&combo), 5);
}

TEST(LlenoControles, AFilledListReplacesItsRowsColumnByColumn)
{
    QTreeWidget lista;
    lista.setColumnCount(3);
    lleno_lista(&lista, {{"VIEJA", "x", "y"}});
    lleno_lista(&lista, {{"Ana", "ana@x.uy", "Chuy"}, {"Beto", "beto@x.uy", ""}});
    ASSERT_EQ(lista.topLevelItemCount(), 2);
    EXPECT_EQ(lista.topLevelItem(0)->text(0), "Ana");
    EXPECT_EQ(lista.topLevelItem(0)->text(2), "Chuy");
    EXPECT_EQ(lista.topLevelItem(1)->text(1), "beto@x.uy");
    // Repainting has to be on when the fill ends, or the list would stay frozen on screen.
    EXPECT_TRUE(lista.updatesEnabled());
}
