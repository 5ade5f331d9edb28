/*
 * Lists a program's tasks and works out whether one group has each of them. cargo first reads the
 * tasks through cons, then asks tarea_grupo_activada, which uses cons1, once per task.
 */
#include "security/ob_tareas_programa.h"

#include "core/campos.h"
#include "security/tablas_seguridad.h"

namespace {
// A task's columns of SEG_TAREAS as a group's rights list them.
const Campos<Tarea_programa_t> &campos_tarea_programa()
{
    static const Campos<Tarea_programa_t> c{tabla_seg_tareas(),
                                            {{"id", &Tarea_programa_t::tarea}, {"padre", &Tarea_programa_t::padre}}};
    return c;
}
}  // namespace

Tareas_programa_t::Tareas_programa_t(DBConn *db)
    : cons(std::make_unique<TVlxQuery>(db)), cons1(std::make_unique<TVlxQuery>(db))
{}

void Tareas_programa_t::cargo(int grupo, int programa)
{
    // Gathered apart so that only the tasks of this call get their state looked up; entries
    // already in items, perhaps of another program, keep theirs.
    QList<Tarea_programa_t> nuevas;
    cons->Open({"select * from SEG_TAREAS where sistema=" + QString::number(programa), "order by padre,id"});
    for (; !cons->Eof(); cons->Next())
        campos_tarea_programa().cargo(nuevas.emplace_back(), *cons);
    cons->Close();
    for (Tarea_programa_t &t : nuevas)
        t.activa = tarea_grupo_activada(t.tarea, grupo, programa);
    items += nuevas;
}

bool Tareas_programa_t::tarea_grupo_activada(int tarea, int grupo, int programa)
{
    cons1->Open({"select * from SEG_GRUPO_TAREA where id_tarea=" + QString::number(tarea),
                 "and id_grupo=" + QString::number(grupo), "and id_sistema=" + QString::number(programa)});
    // The end test comes first, so the field is read only when a row exists. No row gives true, a
    // row with 1 gives true, and a row with 0 gives false.
    const bool r = cons1->Eof() || cons1->FieldByName("activa").AsInteger() == 1;
    cons1->Close();
    return r;
}
