#pragma once
// A program's tasks with their state for one group.
#include <QList>
#include <memory>

#include "core/vlx_query.h"

struct Tarea_programa_t {
    int tarea = 0;
    int padre = 0;
    bool activa = false;  // the group has the task
};

// A program's tasks with their state for one group.
class Tareas_programa_t {
public:
    explicit Tareas_programa_t(DBConn *db);
    // Adds the program's tasks (without emptying the list).
    void cargo(int grupo, int programa);
    // A task with no row for the group counts as granted.
    bool tarea_grupo_activada(int tarea, int grupo, int programa);

    QList<Tarea_programa_t> items;

private:
    std::unique_ptr<TVlxQuery> cons, cons1;
};
