#pragma once
// The main window of a start as a careful hand builds it with Qt alone: the
// menu rows of the reference database read with one select (every entry with
// its Spanish caption), the menu bar with its menus and items, the shown tool
// bars with their buttons (caption under a 32-pixel picture), the status bar
// with its two panels. What a start of the program must show at its first
// paint, without the program's own classes: the bare side of the start
// benchmarks, in process (bench_arranque_existente) and as its own program
// (arranque_qt).
#include <QDir>
#include <QHash>
#include <QIcon>
#include <QLabel>
#include <QList>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QStatusBar>
#include <QString>
#include <QStringList>
#include <QToolBar>
#include <QToolButton>
#include <functional>

namespace ventana_desnuda {

struct Entrada {
    int id = 0;
    QString tipo;  // upper case: TMENUITEM, TTOOLBAR, TTOOLBUTTON
    bool visible = false;
    int imagen = 0;
    QString caption;
};

}  // namespace ventana_desnuda

// Builds the window `w` from the menu rows of `dna`; the number of menu items
// and tool buttons made, or -1 when the select failed.
inline int construyo_ventana_desnuda(QMainWindow &w, const QSqlDatabase &dna)
{
    using ventana_desnuda::Entrada;
    QSqlQuery q(dna);
    q.setForwardOnly(true);
    if (!q.exec("select m.id, m.padre, m.tipo, m.visible, m.imagen, c.caption from TRMENU01 m "
                "left join TRMENU02 c on c.id = m.id and c.idioma = 'ES' where m.padre is not null "
                "order by m.padre, m.id"))
        return -1;
    QHash<int, QList<Entrada>> hijos;
    while (q.next())
        hijos[q.value(1).toInt()].append(
            {q.value(0).toInt(), q.value(2).toString().toUpper(), q.value(3).toInt() == 1, q.value(4).toInt(),
             q.value(5).isNull() ? "Cod " + q.value(0).toString() : q.value(5).toString()});

    w.setWindowTitle("Doveziruv");
    int hechos = 0;
    // Menus: a visible item with visible items below it opens a menu.
    const std::function<void(int, QMenu *)> menus = [&](int padre, QMenu *en) {
        for (const Entrada &e : hijos.value(padre)) {
            if (!e.visible || e.tipo != "TMENUITEM")
                continue;
            ++hechos;
            bool con_hijos = false;
            for (const Entrada &h : hijos.value(e.id))
                con_hijos = con_hijos || (h.visible && h.tipo == "TMENUITEM");
            if (con_hijos)
                menus(e.id, en ? en->addMenu(e.caption) : w.menuBar()->addMenu(e.caption));
            else if (en)
                en->addAction(e.caption);
            else
                w.menuBar()->addAction(e.caption);
        }
    };
    menus(0, nullptr);

    // The shown tool bars and their shown buttons, in load order. The
    // pictures are those of the program's resources, one for each picture
    // index the rows name.
    const QStringList imagenes = QDir(":/iconos").entryList({"*.png"}, QDir::Files, QDir::Name);
    for (const Entrada &b : hijos.value(0)) {
        if (!b.visible || b.tipo != "TTOOLBAR")
            continue;
        QToolBar *barra = w.addToolBar(b.caption);
        barra->setMovable(false);
        barra->setFloatable(false);
        barra->setIconSize(QSize(32, 32));
        barra->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
        for (const Entrada &e : hijos.value(b.id)) {
            if (!e.visible || e.tipo != "TTOOLBUTTON")
                continue;
            ++hechos;
            auto *boton = new QToolButton(barra);
            boton->setText(e.caption);
            boton->setToolTip(e.caption);
            boton->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
            boton->setIconSize(QSize(32, 32));
            if (e.imagen >= 0 && e.imagen < imagenes.size())
                boton->setIcon(QIcon(":/iconos/" + imagenes[e.imagen]));
            barra->addWidget(boton);
        }
    }
    for (int ancho : {300, 50}) {
        auto *l = new QLabel(w.statusBar());
        l->setFixedWidth(ancho);
        w.statusBar()->addWidget(l);
    }
    return hechos;
}
