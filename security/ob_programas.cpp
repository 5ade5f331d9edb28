/*
 * Loads and saves the settings of one registered program and answers which groups and programs go
 * together. Salvo works on an existing row only: it locks the row, updates the settings and
 * replaces the program's rows in SEG_GRUPO_PROG, all in one transaction. CargarPorID does not fill
 * Grupos, so the caller sets that list before saving. Loading and saving share Cons, while the two
 * membership lists and the task name lookup use Cons1.
 */
#include "security/ob_programas.h"

#include "core/campos.h"

#include "security/ob_grupos.h"
#include "security/registros_seguridad.h"
#include "security/tablas_seguridad.h"

namespace {
// The program's columns in the order its UPDATE writes them; the name and
// the path are loaded, never written, and an empty description is stored as
// one blank.
const Campos<Programa_t> &campos_programa()
{
    static const Campos<Programa_t> c{tabla_seg_sistemas(),
                                      {{"nombre", &Programa_t::Nombre, Campo_SinEscribir},
                                       {"path", &Programa_t::path, Campo_SinEscribir},
                                       {"control", &Programa_t::autenticar},
                                       {"segundos", &Programa_t::segundos},
                                       {"cambiarPass", &Programa_t::cambiarPass},
                                       {"diasParaCambioPass", &Programa_t::cantidadDias},
                                       {"minPass", &Programa_t::minPass},
                                       {"maxPass", &Programa_t::maxPass},
                                       {"descripcion", &Programa_t::descripcion, [](const Programa_t &p) {
                                            return QVariant(p.descripcion.isEmpty() ? QStringLiteral(" ")
                                                                                    : p.descripcion);
                                        }}}};
    return c;
}
}  // namespace

Programa_t::Programa_t(DBConn *db)
    : Cons(std::make_unique<TVlxQuery>(db)), Cons1(std::make_unique<TVlxQuery>(db)), db_(db)
{}

bool Programa_t::CargarPorID(int id, const QString &p)
{
    QStringList sql{"Select * From SEG_SISTEMAS", "Where ID=" + QString::number(id)};
    if (!p.isEmpty())
        sql << "and path=" + Cons->StrQuoted(p);
    // A program can be registered at several paths under one id. Without a path the select may
    // return several rows, and the first one is loaded.
    Cons->Open(sql);
    if (Cons->Eof()) {
        Cons->Close();
        return false;
    }
    ID = id;
    // The settings an older database lacks are none.
    campos_programa().limpio(*this);
    campos_programa().cargo(*this, *Cons);
    // Undoes the single blank that stands for an empty description in the table, so callers can
    // test it with isEmpty.
    if (descripcion == QLatin1String(" "))
        descripcion.clear();
    Cons->Close();
    return true;
}

void Programa_t::Salvo()
{
    DBConn::Transaction tx(*db_);
    compruebo_administrador(*Cons, administrador);
    // The row is locked before anything is written, so a program deleted meanwhile stops the save
    // here, before its group rows are touched.
    bloqueo_registro(*Cons, "SEG_SISTEMAS", ID, kNoSeEncontroPrograma);
    const QString id = QString::number(ID);
    QStringList sql{"update SEG_SISTEMAS set "};
    // The where goes by id alone, so a program registered at two paths gets the same settings in
    // both rows. Name and path are not among the assigned columns and stay different.
    sql << lineas_asignacion(campos_programa().valores(*this), *Cons, &tabla_seg_sistemas(), "=", false)
        << "where id=" + id;
    Cons->ExecSQL(sql);
    // Grupos is taken as the full list: rows for groups missing from it are gone after the save,
    // and an empty list leaves no group with the program.
    Cons->ExecSQL({"delete from SEG_GRUPO_PROG where id_programa=" + id});
    for (const Grupo_programa_t &g : Grupos)
        Cons->ExecSQL(
            {"insert into SEG_GRUPO_PROG (id_grupo,id_programa) values (", QString::number(g.id) + ",", id + ")"});
    tx.commit();
}

listas_miembros_t Programa_t::Cargo_programas_grupo(int grupo)
{
    // One statement for the whole list: every program (registered at one or
    // more paths) with whether the group may use it.
    listas_miembros_t l;
    // Grouping by id folds the paths of a program into one entry, and min picks one of its names.
    // The join repeats a membership for each path: a program at two paths with one row in
    // SEG_GRUPO_PROG counts 2, which is why the test below is above 0 and not equal to 1.
    Cons1->Open({"select s.id, min(s.nombre) as nombre, count(gp.id_grupo) as miembro from SEG_SISTEMAS s",
                 "left join SEG_GRUPO_PROG gp on gp.id_programa=s.id and gp.id_grupo=" + QString::number(grupo),
                 "group by s.id", "order by s.id"});
    for (; !Cons1->Eof(); Cons1->Next())
        (Cons1->FieldByName("miembro").AsInteger() > 0 ? l.miembros : l.otros)
            << item_lista_t{Cons1->FieldByName("nombre").AsString(), Cons1->FieldByName("id").AsInteger()};
    Cons1->Close();
    return l;
}

listas_miembros_t Programa_t::Cargo_grupo_programas(int programa)
{
    // One statement for the whole list: every group with whether it may use the program.
    listas_miembros_t l;
    // The program condition belongs to the join; in a where clause it would drop the groups that
    // lack the program, and otros would come back empty.
    Cons1->Open({"select g.id, g.nombre, count(gp.id_programa) as miembro from SEG_GRUPOS g",
                 "left join SEG_GRUPO_PROG gp on gp.id_grupo=g.id and gp.id_programa=" + QString::number(programa),
                 "group by g.id, g.nombre", "order by g.id"});
    for (; !Cons1->Eof(); Cons1->Next())
        (Cons1->FieldByName("miembro").AsInteger() > 0 ? l.miembros : l.otros)
            << item_lista_t{Cons1->FieldByName("nombre").AsString(), Cons1->FieldByName("id").AsInteger()};
    Cons1->Close();
    return l;
}

QString Programa_t::Doy_Nombre_Tarea(int programa, int tarea)
{
    // The task must match by id and by program, so the same task id under another program is not
    // found. Without a match the result is an empty string, and the name is read before Cons1 is
    // closed.
    Cons1->Open(
        {"select * from SEG_TAREAS", "where id=" + QString::number(tarea), "and sistema=" + QString::number(programa)});
    const QString r = Cons1->Eof() ? QString() : Cons1->FieldByName("nombre").AsString();
    Cons1->Close();
    return r;
}
