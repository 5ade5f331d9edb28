#pragma once
// The row actions of a list (add, modify, delete) reachable three ways: the
// list's right-click menu (the caller's), the keys Insert (add) and Delete
// (delete) while the list has the focus, and a row of buttons under the list
// that follow each action's state (a right that disables the action disables
// its button). An empty list says how to add a row.
//
//     auto *botones = acciones_de_lista(lista, {agregar, modificar, eliminar},
//                                       "Sin lineas. Para agregar una: ...");
//     layout->addWidget(lista);
//     layout->addWidget(botones);
#include <QString>

class QAbstractItemView;
class QAction;
class QWidget;

struct AccionesLista {
    QAction *agregar = nullptr;
    QAction *modificar = nullptr;
    QAction *eliminar = nullptr;
};

// Gives the list the keys and its empty-list hint; returns the
// row of buttons (named "btn" + each action's name) for the caller to lay out.
QWidget *acciones_de_lista(QAbstractItemView *lista, const AccionesLista &acciones, const QString &aviso_vacia);

// The hint an empty list shows in its middle; hidden while it has rows.
void aviso_lista_vacia(QAbstractItemView *lista, const QString &texto);

// Why a row action found no row to act on, told to the user: the list is
// empty, or no row of it is chosen. `accion` is the verb ("modificar").
void aviso_sin_fila(const QAbstractItemView *lista, const QString &accion);
