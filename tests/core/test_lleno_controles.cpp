#include <gtest/gtest.h>

#include <QComboBox>
#include <QTreeWidget>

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
        combo.setCurrentIndex(1);
        lleno_combo(&combo, c.textos, c.eleccion);
        // What was there goes; every text comes in its order, an empty one too.
        EXPECT_EQ(textos_combo(combo), c.textos);
        EXPECT_EQ(combo.currentIndex(), c.elegido) << c.textos.join(",").toStdString();
    }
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
    EXPECT_TRUE(lista.updatesEnabled());
}
