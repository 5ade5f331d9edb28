#pragma once
#include <QHash>
#include <QList>
#include <QSet>
#include <QString>
#include <memory>

#include "core/vlx_query.h"

// One entry of the menu tree (TRMENU01 with its caption from TRMENU02).
struct item_menu_t {
    QString caption;
    int id = 0;
    int padre = 0;
    QString nombre;
    QString accion;  // evento, upper-cased
    QString tipo;    // TMENUITEM, TTOOLBAR or TTOOLBUTTON
    bool visible = false;
    int imagen = 0;
    int imagen_disab = 0;
    int barra_hija = 0;
    int fila = 0;
};

// The loaded entries, parents before their children.
class items_menu_t {
public:
    void add(const item_menu_t &item) { items_.append(item); }
    int Count() const { return int(items_.size()); }
    const item_menu_t &get_item(int i) const { return items_[i]; }
    // The last entry, in load order, whose action is `evento` (any letter case).
    const item_menu_t *get_item_por_evento(const QString &evento) const;
    // The last entry with that id.
    const item_menu_t *get_item_por_id(int id) const;
    void Clear() { items_.clear(); }

private:
    QList<item_menu_t> items_;
};

// Loader of the menu tree of the customs reference database.
class menu_t {
public:
    explicit menu_t(DBConn *db);

    // Appends the entries below `padre`, depth first: the entries of a level in
    // id order, then the children of each. Each id is loaded once: a repeated
    // id (and so an entry that would be its own ancestor) is skipped. Reads
    // each menu table once, whatever the size of the tree.
    void cargo(int padre, const QString &idioma);
    // The component name of the last loaded entry with id `id_padre` ("" when none).
    QString nombre_del_padre(int id_padre) const;

    std::unique_ptr<TVlxQuery> cons, cons1;
    items_menu_t items;

private:
    bool existe_envio_ofi_web();
    void agrego_envio_ofi_web();
    void ejecuto_ignorando_error(const QStringList &lineas);
    void cargo_nivel(int padre, const QHash<int, QList<item_menu_t>> &hijos, const QHash<int, QString> &captions,
                     QSet<int> &cargados, QSet<int> &expandidos);
};

extern menu_t *menu;
