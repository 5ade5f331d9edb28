// The report lists of the manifest windows and of the listings style their
// rows: the selected row must still show its text.
#include <gtest/gtest.h>

#include <QApplication>
#include <QFont>
#include <QHash>
#include <QImage>
#include <QTreeWidget>
#include <algorithm>
#include <cstdlib>
#include <functional>
#include <memory>

#include "documents/ui/controles_mic.h"
#include "printing/ui/lista_listado.h"

namespace {

int luz(QRgb c) { return (299 * qRed(c) + 587 * qGreen(c) + 114 * qBlue(c)) / 1000; }

// How far the lightest or darkest pixel of the row is from the row's
// background (its most frequent colour): a text that shows is far from it.
int contraste_de_fila(QTreeWidget *l, QTreeWidgetItem *it)
{
    QApplication::processEvents();
    const QImage img = l->viewport()->grab(l->visualItemRect(it)).toImage();
    QHash<QRgb, int> veces;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            ++veces[img.pixel(x, y)];
    QRgb fondo = 0;
    for (auto i = veces.cbegin(); i != veces.cend(); ++i)
        if (i.value() > veces.value(fondo))
            fondo = i.key();
    int r = 0;
    for (auto i = veces.cbegin(); i != veces.cend(); ++i)
        r = std::max(r, std::abs(luz(i.key()) - luz(fondo)));
    return r;
}

}  // namespace

TEST(ListasConLineas, TheSelectedRowKeepsItsTextReadable)
{
    const std::pair<const char *, std::function<QTreeWidget *()>> listas[] = {
        {"lista de manifiesto",
         [] {
             auto *l = new QTreeWidget;
             preparo_lista(l, {"Numero", "Mercaderia"});
             return l;
         }},
        {"listado",
         [] {
             return lista_listado(nullptr, "lista", {{"Numero"}, {"Mercaderia", 200}});
         }},
    };
    for (const auto &[nombre, creo] : listas) {
        SCOPED_TRACE(nombre);
        std::unique_ptr<QTreeWidget> l(creo());
        l->resize(400, 200);
        // Thick strokes: with hinting off (as some machines set it) a thin
        // glyph's stems fall between pixels and never reach their full colour.
        QFont letra = l->font();
        letra.setPixelSize(18);
        letra.setBold(true);
        l->setFont(letra);
        auto *elegida = new QTreeWidgetItem(l.get(), QStringList{"CRT-0001", "MERCADERIA GENERAL"});
        new QTreeWidgetItem(l.get(), QStringList{"CRT-0002", "MERCADERIA GENERAL"});
        l->show();
        l->setCurrentItem(elegida);
        ASSERT_TRUE(elegida->isSelected());
        EXPECT_GT(contraste_de_fila(l.get(), elegida), 100);
        EXPECT_GT(contraste_de_fila(l.get(), l->topLevelItem(1)), 100);
    }
}
