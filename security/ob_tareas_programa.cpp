#include "security/ob_tareas_programa.h"

Tareas_programa_t::Tareas_programa_t(DBConn *db)
    : cons(std::make_unique<TVlxQuery>(db)), cons1(std::make_unique<TVlxQuery>(db))
{
}

void Tareas_programa_t::cargo(int grupo, int programa)
{
    QList<Tarea_programa_t> nuevas;
    cons->Open({"select * from SEG_TAREAS where sistema=" + QString::number(programa), "order by padre,id"});
    for (; !cons->Eof(); cons->Next())
        nuevas.append({cons->FieldByName("id").AsInteger(), cons->FieldByName("padre").AsInteger(), false});
    cons->Close();
    for (Tarea_programa_t &t : nuevas)
        t.activa = tarea_grupo_activada(t.tarea, grupo, programa);
    items += nuevas;
}

bool Tareas_programa_t::tarea_grupo_activada(int tarea, int grupo, int programa)
{
    cons1->Open({"select * from SEG_GRUPO_TAREA where id_tarea=" + QString::number(tarea),
                 "and id_grupo=" + QString::number(grupo), "and id_sistema=" + QString::number(programa)});
    const bool r = cons1->Eof() || cons1->FieldByName("activa").AsInteger() == 1;
    cons1->Close();
    return r;
}
