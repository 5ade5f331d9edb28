/*
 * Loads, saves, deletes and queries one group of users. CargarPorID fills the object from the
 * group's row, its members and its programs, and a Tareas_programa_t reads the task states for
 * each program. Salvo runs salvo_en_transaccion inside a deadlock retry and replaces the stored
 * members and programs with the lists in memory, so both lists must be complete before a save.
 * Cons is shared by nearly all of this and is closed after each select; cargo_grupos_usuario uses
 * Cons1.
 */
#include "security/ob_grupos.h"

#include "core/campos.h"

#include "security/ob_usuario.h"
#include "security/registros_seguridad.h"
#include "security/tablas_seguridad.h"

namespace {
// The group's columns in the order its UPDATE writes them; an empty
// description is stored as one blank.
const Campos<Grupo_t> &campos_grupo()
{
    static const Campos<Grupo_t> c{tabla_seg_grupos(),
                                   {{"nombre", &Grupo_t::Nombre},
                                    {"descripcion", &Grupo_t::descripcion, [](const Grupo_t &g) {
                                         return QVariant(g.descripcion.isEmpty() ? QStringLiteral(" ") : g.descripcion);
                                     }}}};
    return c;
}

// A member of the group, from SEG_GRUPO_USER.
const Campos<usuario_grupo_t> &campos_usuario_grupo()
{
    static const Campos<usuario_grupo_t> c{tabla_seg_grupo_user(), {{"id_usuario", &usuario_grupo_t::usuario}}};
    return c;
}
}  // namespace

programa_grupo_t &programas_grupo_t::add(int programa)
{
    // The returned reference points into items, so a later add may move the storage and leave it
    // dangling.
    items.append({programa, std::make_shared<Tareas_programa_t>(Bd)});
    return items.last();
}

programa_grupo_t *programas_grupo_t::getitem_por_id(int programa)
{
    // Going from the end makes the latest addition win: with programs 3, 5, 3 in the list, a
    // search for 3 returns the item at index 2.
    for (qsizetype i = items.size() - 1; i >= 0; --i)
        if (items[i].programa == programa)
            return &items[i];
    return nullptr;
}

Grupo_t::Grupo_t(DBConn *db)
    : programas(db), Cons(std::make_unique<TVlxQuery>(db)), Cons1(std::make_unique<TVlxQuery>(db)), db_(db)
{}

bool Grupo_t::CargarPorID(int id)
{
    // A missing id returns before any member changes, so the object still holds the group it had.
    Cons->Open({"Select * From SEG_GRUPOS", "Where ID=" + QString::number(id)});
    if (Cons->Eof()) {
        Cons->Close();
        return false;
    }
    ID = id;
    campos_grupo().cargo(*this, *Cons);
    if (descripcion == QLatin1String(" "))
        descripcion.clear();
    Cons->Close();
    usuarios.clear();
    Cons->Open({"select * from SEG_GRUPO_USER where id_grupo=" + QString::number(ID)});
    for (; !Cons->Eof(); Cons->Next())
        campos_usuario_grupo().cargo(usuarios.emplace_back(), *Cons);
    Cons->Close();
    programas.items.clear();
    // The ids are read to the end and Cons is closed before the tasks are loaded, so the nested
    // queries on the same connection do not run while this select is open.
    QList<int> ids;
    Cons->Open({"select distinct(id_programa) from SEG_GRUPO_PROG where id_grupo=" + QString::number(ID),
                "order by id_programa"});
    for (; !Cons->Eof(); Cons->Next())
        ids << Cons->Field(0).AsInteger();
    Cons->Close();
    for (int p : ids)
        programas.add(p).propiedades->cargo(ID, p);
    return true;
}

void Grupo_t::Salvo()
{
    // A run that fails may already have changed ID. A new group starts at -1; if the first run
    // reserves 12 and is then undone, going back to -1 makes the next run reserve again instead of
    // looking for a row 12 that was not kept.
    const int id_cargado = ID;
    try {
        // A deadlock victim (a user's save rewriting the same memberships,
        // or two groups given each other's names) runs the whole unit again.
        db_->reintento_bloqueo([&] {
            ID = id_cargado;
            salvo_en_transaccion();
        });
    } catch (...) {
        // Nothing was stored: a new group gets its id again at the next save.
        ID = id_cargado;
        throw;
    }
}

void Grupo_t::salvo_en_transaccion()
{
    DBConn::Transaction tx(*db_);
    compruebo_administrador(*Cons, administrador);
    // Only a negative ID means a new group; 0 is a real group, the one usuario_t::es_administrador
    // tests. The update below serves new and loaded groups alike, so it relies on a row with this
    // id being there after either branch.
    if (ID < 0)
        ID = reservo_id_seguridad(*Cons, "SEG_GRUPOS");
    else
        bloqueo_registro(*Cons, "SEG_GRUPOS", ID, kNoSeEncontroGrupo);
    // A member deleted elsewhere since the window was loaded is not written
    // back: its id names nobody, and never will.
    QList<int> miembros;
    for (const usuario_grupo_t &u : usuarios)
        miembros << u.usuario;
    compruebo_existentes(*Cons, "SEG_USUARIOS", miembros, kNoSeEncontroUsuario);
    const QString id = QString::number(ID);
    // The try covers only the statement that writes the name, so an error in the membership
    // statements further down is not taken for a repeated name.
    try {
        QStringList sql{"update SEG_GRUPOS set "};
        sql << lineas_asignacion(campos_grupo().valores(*this), *Cons, &tabla_seg_grupos(), "=", false)
            << "where id=" + id;
        Cons->ExecSQL(sql);
    } catch (const DbError &e) {
        traduzco_nombre_repetido(e, kGrupoYaExiste);
    }
    // Members are replaced, not compared: the old rows go and one is inserted per entry of
    // usuarios. An empty list leaves the group without members.
    Cons->ExecSQL({"delete from SEG_GRUPO_USER where id_grupo=" + id});
    for (const usuario_grupo_t &u : usuarios)
        Cons->ExecSQL(
            {"insert into SEG_GRUPO_USER (id_usuario,id_grupo) values (", QString::number(u.usuario) + ",", id + ")"});
    // This stores which programs the group may use; the activa flags held in propiedades are not
    // written by this save.
    Cons->ExecSQL({"delete from SEG_GRUPO_PROG where id_grupo=" + id});
    for (const programa_grupo_t &p : programas.items)
        Cons->ExecSQL({"insert into SEG_GRUPO_PROG (id_programa,id_grupo) values (", QString::number(p.programa) + ",",
                       id + ")"});
    tx.commit();
}

void Grupo_t::elimino(int id)
{
    DBConn::Transaction tx(*db_);
    compruebo_administrador(*Cons, administrador);
    // Each literal is a table name, a line break and a condition waiting for its number: id 4
    // gives "delete from SEG_GRUPO_USER", then "where id_grupo=4". The id comes from the
    // parameter, and the members of this object stay as they are.
    for (const char *t : {"SEG_GRUPOS\nwhere id=", "SEG_GRUPO_TAREA\nwhere id_grupo=",
                          "SEG_GRUPO_USER\nwhere id_grupo=", "SEG_GRUPO_PROG\nwhere id_grupo="})
        Cons->ExecSQL({"delete from " + QString::fromLatin1(t) + QString::number(id)});
    tx.commit();
}

bool Grupo_t::ExisteGrupo(const QString &nombre)
{
    // The name as it is stored (quotes kept), surrounding blanks aside.
    Cons->Open({"Select * From SEG_GRUPOS", "Where trim(nombre)=" + Cons->StrQuoted(nombre.trimmed())});
    const bool r = !Cons->Eof();
    Cons->Close();
    return r;
}

bool Grupo_t::maneja_programa(int grupo, int programa)
{
    Cons->Open({"select * from SEG_GRUPO_PROG", "where id_grupo=" + QString::number(grupo),
                "and id_programa=" + QString::number(programa)});
    const bool r = !Cons->Eof();
    Cons->Close();
    return r;
}

listas_miembros_t Grupo_t::cargo_grupos_usuario(int usuario)
{
    // One statement for the whole list: every group with whether the user is in it.
    listas_miembros_t l;
    // The user condition sits in the join, so a group without the user still yields a row, with a
    // null id_usuario that count skips. For a user who is only in group 2, group 2 counts 1 and
    // goes to miembros, while group 3 counts 0 and goes to otros.
    Cons1->Open({"select g.nombre, g.id, count(gu.id_usuario) as miembro from SEG_GRUPOS g",
                 "left join SEG_GRUPO_USER gu on gu.id_grupo=g.id and gu.id_usuario=" + QString::number(usuario),
                 "group by g.nombre, g.id", "order by g.nombre, g.id"});
    for (; !Cons1->Eof(); Cons1->Next())
        (Cons1->FieldByName("miembro").AsInteger() > 0 ? l.miembros : l.otros)
            << item_lista_t{Cons1->FieldByName("nombre").AsString(), Cons1->FieldByName("id").AsInteger()};
    Cons1->Close();
    return l;
}
