#pragma once
// The two lists of a membership editor (members and others).
#include <QList>
#include <QString>

// One entry of a membership list: its caption and the id of its record.
struct item_lista_t {
    QString caption;
    int id = 0;
};

// The two lists of a membership editor: the members and the others.
struct listas_miembros_t {
    QList<item_lista_t> miembros;
    QList<item_lista_t> otros;
};
