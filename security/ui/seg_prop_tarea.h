#pragma once
// The window of a group's task rights in one program.
#include <QDialog>
#include <QSet>

class QLineEdit;
class QTreeWidget;
class QTreeWidgetItem;
class TTareas;
class Programa_t;

// "Tareas del Programa": one group's rights in a program as a tree of ticks.
// Granting a task grants every task below it and every task above it;
// revoking it revokes the tasks below it.
class Tseg_Prop_Tarea : public QDialog {
    Q_OBJECT
public:
    // `programa`: the program whose tasks are shown, already loaded.
    explicit Tseg_Prop_Tarea(Programa_t &programa, QWidget *parent = nullptr);

    void cargo_datos();
    // Toggles a node with its cascade.
    void marco(QTreeWidgetItem *nodo);
    void aceptar_click();
    QTreeWidgetItem *nodo_de(int id) const;

    TTareas *Tareas_Grupo = nullptr;
    QLineEdit *nombre_programa;
    QTreeWidget *tareas;

private:
    void cargo_hijos(int padre, QTreeWidgetItem *nodo, QSet<int> &vistos);
    void marco_hijos(QTreeWidgetItem *nodo, bool activa);
    void marco_padres(QTreeWidgetItem *nodo);
    Programa_t &programa_;
    bool cambiando_ = false;
};
