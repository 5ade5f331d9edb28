/*
 * Loads a program's components, tasks and group rights, works out which tasks the current user may
 * perform, and maintains the tables behind them. `recargo` empties the collections and fills them
 * in order: components with their linked tasks, the tasks, then the user's rights. `permitido`
 * then answers from memory, matching both sides by task number. The services below it run on the
 * shared queries of `datos_`, closing a result before the same query is used again. Editing a
 * group's rights goes through `TTareas`: load, change, then `salvo`.
 */
#include "security/derechos.h"

#include <QSet>

#include "core/campos.h"
#include "core/dberror.h"
#include "core/xml_nodos.h"
#include "security/registros_seguridad.h"
#include "security/seguridad_datos.h"
#include "security/tablas_seguridad.h"

namespace {
QString n(int v) { return QString::number(v); }

// The last item the predicate accepts (later entries override earlier ones), or nullptr.
template <class T, class Pred>
T *ultimo_que(QList<T> &items, Pred pred)
{
    // The scan runs to the end instead of stopping at the first match. The result points into the
    // list, so adding an item may invalidate it.
    T *r = nullptr;
    for (T &x : items)
        if (pred(x))
            r = &x;
    return r;
}

// `hallado`, or a new item of the collection filled in by `lleno` when there is none.
template <class C, class T, class F>
T &hallado_o_nuevo(T *hallado, C &coleccion, F lleno)
{
    // An existing item comes back untouched: `lleno` runs on new ones only, so the values a caller
    // passes do not update what is already there.
    if (hallado)
        return *hallado;
    T &x = coleccion.add();
    lleno(x);
    return x;
}

// Every row of the open query (id, nombre, padre) as a task of `tareas`,
// active or not; closes the query.
// A task's columns of SEG_TAREAS.
const Campos<TTarea> &campos_tarea()
{
    // Built on the first call and shared afterwards. Columns are tied to members by name, so both
    // `select *` and an explicit column list can feed it.
    static const Campos<TTarea> c{tabla_seg_tareas(),
                                  {{"id", &TTarea::Id}, {"nombre", &TTarea::Nombre}, {"padre", &TTarea::Padre}}};
    return c;
}

// A controlled component's columns of SEG_COMPONENTES.
const Campos<TFormComponent> &campos_componente()
{
    // The component's number is not in the map, because `cargo_componentes` already sets it when
    // it finds or creates the item.
    static const Campos<TFormComponent> c{tabla_seg_componentes(),
                                          {{"componente", &TFormComponent::ComponentName},
                                           {"propiedad", &TFormComponent::Propiedad},
                                           {"valor_si", &TFormComponent::Valor_SI},
                                           {"valor_no", &TFormComponent::Valor_NO},
                                           {"texto", &TFormComponent::texto}}};
    return c;
}

// The caller opens the query. Rows are appended, so a reload has to clear the collection first.
// `activa` is only a starting state, which the callers correct from the group rights.
void leo_tareas(TVlxQuery &q, TTareas &tareas, bool activa)
{
    while (!q.Eof()) {
        TTarea &t = tareas.add();
        campos_tarea().cargo(t, q);
        t.activa = activa;
        q.Next();
    }
    q.Close();
}

// The groups that may use the program `sistema`.
QList<int> grupos_del_programa(TVlxQuery &q, const QString &sistema)
{
    // The whole list is read and the query closed before returning, so callers can run other
    // statements while looping over the groups.
    QList<int> grupos;
    q.Open({"select * from SEG_GRUPO_PROG", "where id_programa=" + sistema});
    while (!q.Eof()) {
        grupos << q.FieldByName("id_grupo").AsInteger();
        q.Next();
    }
    q.Close();
    return grupos;
}

// The statement that grants (or denies) a task of a program to a group.
QStringList alta_grupo_tarea(int grupo, int tarea, bool activa, const QString &sistema)
{
    // A denial is stored as a row with activa 0, not as a missing row.
    return {"insert into SEG_GRUPO_TAREA (id_grupo,id_tarea,activa,id_sistema) values (" + n(grupo) + "," + n(tarea) +
            "," + (activa ? "1," : "0,") + sistema + ")"};
}
}  // namespace

// ---- collections

TTareaGrupo &TTareaGrupos::add() { return items.emplace_back(); }

TTareaGrupo *TTareaGrupos::GetGrupo(int grupo)
{
    return ultimo_que(items, [grupo](const TTareaGrupo &g) { return g.Grupo == grupo; });
}

// Adding the same group twice gives back the first entry, so its `activa` can be set through the
// reference without a prior search.
TTareaGrupo &TTareaGrupos::addGrupo(int grupo)
{
    return hallado_o_nuevo(GetGrupo(grupo), *this, [grupo](TTareaGrupo &g) { g.Grupo = grupo; });
}

TTarea &TTareas::add() { return items.emplace_back(); }

TTarea *TTareas::GetTarea(int id)
{
    return ultimo_que(items, [id](const TTarea &t) { return t.Id == id; });
}

// Shares the search of the other overload, which only reads the items.
const TTarea *TTareas::GetTarea(int id) const { return const_cast<TTareas *>(this)->GetTarea(id); }

// A new task carries just its number. The component links need no more, as the state is looked up
// in the full task list.
TTarea &TTareas::addTarea(int id)
{
    return hallado_o_nuevo(GetTarea(id), *this, [id](TTarea &t) { t.Id = id; });
}

// Climbs from `id_tarea` itself to the top, and each task on the way must be loaded and active for
// the group. With 5 under 3 and 3 at the top, both 5 and 3 need the group's grant. Starting from 0
// gives true, so top tasks pass.
bool TTareas::padre_esta_activo_para_el_grupo(int id_tarea, int id_grupo) const
{
    QSet<int> vistas;
    while (id_tarea != 0) {
        if (vistas.contains(id_tarea))
            return false;  // a task that is its own ancestor grants nothing
        vistas.insert(id_tarea);
        const TTarea *t = GetTarea(id_tarea);
        if (!t)
            return false;
        const TTareaGrupo *g = const_cast<TTarea *>(t)->Grupos.GetGrupo(id_grupo);
        // A group with no entry for the task counts as denied, just like an inactive entry.
        if (!g || !g->activa)
            return false;
        id_tarea = t->Padre;
    }
    return true;
}

void TTareas::cargo_tareas_del_grupo_y_prog(int programa, int grupo_, TVlxQuery &q)
{
    // Kept for `salvo`, which writes the rights back under this same program and group.
    sistema = programa;
    grupo = grupo_;
    Clear();
    // All tasks of the program are loaded as inactive, so those without a row for the group stay
    // denied; the second query then sets the state of the rest.
    q.Open({"select * from SEG_TAREAS", "where sistema=" + n(programa), "order by id,padre"});
    leo_tareas(q, *this, false);
    q.Open({"select * from SEG_GRUPO_TAREA", "where id_grupo=" + n(grupo_), "and id_sistema=" + n(programa),
            "order by id_tarea"});
    while (!q.Eof()) {
        // A right whose task is not among the loaded ones is skipped.
        if (TTarea *t = GetTarea(q.FieldByName("id_tarea").AsInteger()))
            t->activa = q.FieldByName("activa").AsInteger() == 1;
        q.Next();
    }
    q.Close();
}

// Needs `cargo_tareas_del_grupo_y_prog` first, which sets `grupo` and `sistema`. The group's
// rights in that program are replaced as a whole, and other programs are not touched.
void TTareas::salvo(TVlxQuery &q, DBConn &db)
{
    DBConn::Transaction tx(db);
    compruebo_administrador(q, administrador);
    // Rights of a group or program deleted meanwhile would stay behind it.
    bloqueo_registro(q, "SEG_GRUPOS", grupo, kNoSeEncontroGrupo);
    bloqueo_registro(q, "SEG_SISTEMAS", sistema, kNoSeEncontroPrograma);
    // The old rows go first, then each task is written with its state, the inactive ones included,
    // so what is in `items` becomes the complete set.
    q.ExecSQL({"delete from SEG_GRUPO_TAREA", "where id_grupo=" + n(grupo), "and id_sistema=" + n(sistema)});
    for (const TTarea &t : items)
        q.ExecSQL(alta_grupo_tarea(grupo, t.Id, t.activa, n(sistema)));
    tx.commit();
}

// A result of 0 stands both for a top task and for one that does not exist.
int TTareas::doy_padre_de_tarea(int id_tarea, int programa, TVlxQuery &q)
{
    q.Open({"select * from SEG_TAREAS", "where id=" + n(id_tarea), "and sistema=" + n(programa)});
    const int r = q.Eof() ? 0 : q.FieldByName("padre").AsInteger();
    q.Close();
    return r;
}

// Skips leading blanks, takes an optional sign and reads digits up to the first other character: "
// -12x" gives -12, and a text with no leading number gives 0.
int entero_inicial(const QString &texto)
{
    int i = 0;
    while (i < texto.size() && texto[i].isSpace())
        ++i;
    bool negativo = false;
    // The increment consumes the sign, whether plus or minus.
    if (i < texto.size() && (texto[i] == '-' || texto[i] == '+'))
        negativo = texto[i++] == '-';
    qint64 v = 0;
    while (i < texto.size() && texto[i] >= '0' && texto[i] <= '9') {
        v = v * 10 + (texto[i++].unicode() - '0');
        // Capped at each digit so that a long number cannot overflow 64 bits. The cap is one above
        // INT_MAX because INT_MIN needs that magnitude: "-2147483648" is read exactly, while
        // "2147483648" is cut to 2147483647 by the final bound.
        if (v > qint64(INT_MAX) + 1)
            v = qint64(INT_MAX) + 1;
    }
    if (negativo)
        v = -v;
    return int(qBound(qint64(INT_MIN), v, qint64(INT_MAX)));
}

// TRUE and FALSE are recognised in any case and with blanks around them; any other text is decided
// by its numeric value, where nonzero is true.
bool TFormComponent::valor_bool(bool activo) const
{
    const QString v = valor_str(activo).trimmed().toUpper();
    if (v == "TRUE")
        return true;
    if (v == "FALSE")
        return false;
    return valor_num(activo) != 0;
}

// A task already linked keeps its parent and state; the arguments fill in new ones only.
TTarea &TFormComponent::addTarea(int id, int padre, bool activa)
{
    return hallado_o_nuevo(Tareas.GetTarea(id), Tareas, [&](TTarea &t) {
        t.Id = id;
        t.Padre = padre;
        t.activa = activa;
    });
}

TFormComponent &TFormComponents::add() { return items.emplace_back(); }

// Matched by number, so two components with the same name and different numbers stay apart.
// `TProgramForm::addComponent` matches by name instead.
TFormComponent &TFormComponents::addComponentId(int id)
{
    return hallado_o_nuevo(ultimo_que(items, [id](const TFormComponent &c) { return c.ComponentId == id; }), *this,
                           [id](TFormComponent &c) { c.ComponentId = id; });
}

// Names are compared without regard to case; nullptr when none matches.
TFormComponent *TFormComponents::GetComponent(const QString &nombre)
{
    return ultimo_que(items, [&](const TFormComponent &c) { return c.ComponentName.toUpper() == nombre.toUpper(); });
}

// Only the name decides whether the component exists. When it does, the property, values and
// number passed here are not applied.
TFormComponent &TProgramForm::addComponent(const QString &nombre, const QString &propiedad, const QString &si,
                                           const QString &no, int id)
{
    return hallado_o_nuevo(Components.GetComponent(nombre), Components, [&](TFormComponent &c) {
        c.ComponentName = nombre;
        c.Propiedad = propiedad;
        c.Valor_SI = si;
        c.Valor_NO = no;
        c.ComponentId = id;
    });
}

TProgramForm &TProgramForms::add() { return items.emplace_back(); }

// The comparison ignores case, and an unknown form gives nullptr.
TProgramForm *TProgramForms::GetForm(const QString &nombre)
{
    return ultimo_que(items, [&](const TProgramForm &f) { return f.FormName.toUpper() == nombre.toUpper(); });
}

const TProgramForm *TProgramForms::GetForm(const QString &nombre) const
{
    return const_cast<TProgramForms *>(this)->GetForm(nombre);
}

// Asking again with other capitals returns the same form, which keeps the spelling it was created
// with.
TProgramForm &TProgramForms::addForm(const QString &nombre)
{
    return hallado_o_nuevo(GetForm(nombre), *this, [&](TProgramForm &f) { f.FormName = nombre; });
}

// ---- loads

QString TDerechos::sis() const { return n(datos_.Sistema); }

// The query gives one row for each link of a task and a component. A component linked to two tasks
// comes twice: the second row finds the same form and component and adds only the other task.
// Components with no link to a stored task are not loaded.
void TDerechos::cargo_componentes()
{
    TVlxQuery &q = *datos_.Cons;
    q.Open(
        {"select tc.tarea,c.componente,c.id as id, c.form, c.propiedad, c.valor_si, c.valor_no, c.texto from "
         "SEG_TAREA_COMP tc, SEG_COMPONENTES c, seg_tareas t",
         "where tc.sistema=c.sistema", "and c.sistema=" + sis(), "and t.id=tc.tarea", "and t.sistema=c.sistema",
         "and tc.componente=c.id"});
    while (!q.Eof()) {
        // `f` and `c` are references into lists and serve for this row only, since a later
        // `addForm` may move the items.
        TProgramForm &f = Forms.addForm(q.FieldByName("form").AsString());
        TFormComponent &c = f.Components.addComponentId(q.FieldByName("id").AsInteger());
        campos_componente().cargo(c, q);
        c.Tareas.addTarea(q.FieldByName("tarea").AsInteger());
        q.Next();
    }
    q.Close();
}

void TDerechos::cargo_tareas()
{
    TVlxQuery &q = *datos_.Cons;
    q.Open({"select padre,id,nombre from SEG_TAREAS", "where sistema=" + sis(), "order by padre,id"});
    // The tasks start active; `cargo_tareas_usuario` settles their final state and so must run
    // after this.
    leo_tareas(q, Tareas, true);
}

// Works in two passes. The first marks the tasks granted to the user's groups and notes which
// group granted each; the second withdraws those whose ancestors the same group does not grant. An
// administrator gets every task without the group tables being read.
void TDerechos::cargo_tareas_usuario()
{
    if (datos_.User.es_administrador()) {
        for (TTarea &t : Tareas.items)
            t.activa = true;
        return;
    }
    // Reset first, because the query returns only active grants and a task without one must end up
    // denied.
    for (TTarea &t : Tareas.items)
        t.activa = false;
    TVlxQuery &q = *datos_.Cons;
    q.Open({"select * from SEG_GRUPO_USER GU, SEG_GRUPO_TAREA GT", "where GU.id_usuario=" + n(datos_.User.Id),
            "and GT.id_grupo=GU.id_grupo", "and GT.activa=1", "and GT.id_sistema=" + sis()});
    while (!q.Eof()) {
        if (TTarea *t = Tareas.GetTarea(q.FieldByName("id_tarea").AsInteger())) {
            t->activa = true;
            // The granting group is recorded because the second pass has to follow one group up
            // the tree.
            t->Grupos.addGrupo(q.FieldByName("id_grupo").AsInteger()).activa = true;
        }
        q.Next();
    }
    q.Close();
    // Grants of different groups are not combined along a branch. With task 5 under 3, a group
    // granting only 5 and another granting only 3 leave 5 inactive. Changing `activa` during the
    // loop does not disturb later checks, which read the group entries and not this flag.
    for (TTarea &t : Tareas.items) {
        if (!t.activa)
            continue;
        bool alguno = false;
        for (const TTareaGrupo &g : t.Grupos.items)
            if (g.activa && Tareas.padre_esta_activo_para_el_grupo(t.Padre, g.Grupo))
                alguno = true;
        t.activa = alguno;
    }
}

// The loaders append, so both collections are emptied first. The order of the last two calls
// matters, as the rights are set on tasks already loaded.
void TDerechos::recargo()
{
    Forms.Clear();
    Tareas.Clear();
    cargo_componentes();
    cargo_tareas();
    cargo_tareas_usuario();
}

// Every linked task that is loaded must be active; a single inactive one denies the component. A
// component without links is permitted, and a link to a task that is not loaded does not count.
bool TDerechos::permitido(const TFormComponent &c) const
{
    for (const TTarea &ligada : c.Tareas.items) {
        const TTarea *t = Tareas.GetTarea(ligada.Id);
        if (t && !t->activa)
            return false;
    }
    return true;
}

// Finds or creates the component by form, name and text within the program, then links it to the
// task. Both happen in one transaction, so a new component is not left without its link.
void TDerechos::registro_componente(int tarea, const QString &form, const QString &componente, const QString &texto,
                                    const QString &propiedad, const QString &si, const QString &no)
{
    TVlxQuery &q = *datos_.Cons;
    DBConn::Transaction tx(datos_.DbSec);
    q.Open({"select * from SEG_COMPONENTES", "where sistema=" + sis(), "and form=" + q.StrQuoted(form, true),
            "and componente=" + q.StrQuoted(componente, true), "and texto=" + q.StrQuoted(texto, true)});
    int id = 0;
    if (q.Eof()) {
        q.Close();
        // The new number follows the highest one of all programs, not just of this one.
        q.Open({"select max(id) from SEG_COMPONENTES"});
        id = q.Eof() ? 1 : q.Field(0).AsInteger() + 1;
        q.Close();
        q.ExecSQL(
            {"insert into SEG_COMPONENTES (id,sistema,form,componente,propiedad,valor_si,valor_no,texto) values (" +
             n(id) + "," + sis() + "," + q.StrQuoted(form, true) + "," + q.StrQuoted(componente, true) + "," +
             q.StrQuoted(propiedad, true) + "," + q.StrQuoted(si, true) + "," + q.StrQuoted(no, true) + "," +
             q.StrQuoted(texto, true) + ")"});
    } else {
        // The number is read before closing the query, which the link step uses again.
        id = q.FieldByName("id").AsInteger();
        q.Close();
    }
    // Runs for found and new components alike; a link that already exists is not repeated.
    agrego_aso_tarea_componente(tarea, id, datos_.Sistema);
    tx.commit();
}

// ---- services

bool TDerechos::Funcionalidad_activada(int cod_func, int padre, const QString &nombre_func, bool valor_por_defecto)
{
    // A task active in memory is answered without going to the database.
    if (const TTarea *t = Tareas.GetTarea(cod_func); t && t->activa)
        return true;
    bool r = false;
    TVlxQuery &q = *datos_.Cons;
    q.Open({"select * from SEG_TAREAS", "where id=" + n(cod_func), "and sistema=" + sis()});
    const bool nueva = q.Eof();
    q.Close();
    // A task the program does not have yet is registered under `padre` and given to each group of
    // the program with the default state, which is also the answer. The task and its grants are
    // committed together.
    if (nueva) {
        DBConn::Transaction tx(datos_.DbSec);
        q.ExecSQL({"insert into SEG_TAREAS (id,sistema,nombre,padre) values (" + n(cod_func) + "," + sis() + "," +
                   q.StrQuoted(nombre_func, true) + "," + n(padre) + ")"});
        r = valor_por_defecto;
        // The grant carries the program, as the rights are read by it.
        for (int g : grupos_del_programa(q, sis()))
            datos_.Cons1->ExecSQL(alta_grupo_tarea(g, cod_func, valor_por_defecto, sis()));
        tx.commit();
    }
    return r;
}

bool TDerechos::UsuarioAutorizadoParaTarea(int UsuarioID, int TareaID)
{
    if (UsuarioID <= 0)
        return true;
    TVlxQuery &q = *datos_.Cons;
    // One row is enough: an active grant from one of the user's groups suffices, whatever the
    // others say.
    q.Open({"Select TG.* from SEG_GRUPO_TAREA TG, SEG_GRUPO_USER UG", "where UG.ID_GRUPO=TG.ID_GRUPO",
            "And TG.ID_Tarea=" + n(TareaID), "And UG.ID_USUARIO=" + n(UsuarioID), "And TG.activa=1"});
    const bool r = !q.Eof();
    q.Close();
    return r;
}

void TDerechos::SupervisorAutoriza(const QString &nomTarea, int id_tarea, int usr, int sup, const QDateTime &fecha)
{
    const QString fecha_txt = fecha.toString("dd/MM/yyyy hh:mm:ss");
    const QString usuario = doy_nombre_usuario(usr);
    const int guion = nomTarea.indexOf('-');
    // Drops everything up to the first hyphen: "12-Anular" gives "Anular", and a name without a
    // hyphen is used whole.
    const QString tarea = guion < 0 ? nomTarea : nomTarea.mid(guion + 1);
    const QString detalle =
        "La Tarea " + tarea + " fue autorizada por el usuario " + usuario + " en la fecha y hora: " + fecha_txt;
    TVlxQuery &q = *datos_.Cons;
    q.ExecSQL({"insert into SEG_AUTORIZA_TAREA(ID_Tarea,usr,sup,fecha,detalle) values(" + n(id_tarea) + "," + n(usr) +
               "," + n(sup) + "," + q.StrQuoted(fecha_txt) + "," + q.StrQuoted(detalle.trimmed()) + ")"});
}

// Reads a task file and applies the elements whose ID is this program's. Each task is added with
// its parent, then its group rights and components are processed. An unreadable file throws before
// any change, and the commit comes after the whole file has been gone through.
void TDerechos::proceso_habilitacion(const QString &archivo)
{
    XmlDoc doc;
    if (!doc.cargo_archivo(archivo))
        throw AppError("No se pudo leer el archivo de tareas " + archivo + "\r" + doc.error());
    DBConn::Transaction tx(datos_.DbSec);
    for (const XmlNodo &prog : doc.raiz().hijos()) {
        if (doy_entero_nodo(prog, "ID") != datos_.Sistema)
            continue;
        for (const XmlNodo &tarea : prog.hijos()) {
            if (tarea.nombre() != "TAREA")
                continue;
            const int id = doy_entero_nodo(tarea, "ID");
            // A task that already exists is left as it is, and its false result is ignored, so its
            // groups and components below are still brought up to date.
            agrego_tarea(id, datos_.Sistema, doy_texto_nodo(tarea, "NOMBRE"), doy_entero_nodo(tarea, "PADRE"), true);
            for (const XmlNodo &h : tarea.hijos()) {
                if (h.nombre() == "TAREA_GRUPO") {
                    // Only the exact text ON grants; any other value, or none, denies.
                    agrego_tarea_grupo(id, doy_entero_nodo(h, "GRUPO"), doy_texto_nodo(h, "ACTIVA") == "ON");
                } else if (h.nombre() == "COMPONENTES") {
                    for (const XmlNodo &c : h.hijos())
                        agrego_componente(doy_entero_nodo(c, "ID"), doy_texto_nodo(c, "NOMBRE"),
                                          doy_texto_nodo(c, "FORM"), doy_texto_nodo(c, "PROPIEDAD"),
                                          doy_texto_nodo(c, "VALOR_ON"), doy_texto_nodo(c, "VALOR_OFF"));
                }
            }
        }
    }
    tx.commit();
}

// Returns true only when the task was inserted. An existing one keeps its name, parent and
// reserved mark, and without a security database nothing is done.
bool TDerechos::agrego_tarea(int id_tarea, int id_prg, const QString &nombre_tarea, int id_tarea_padre, bool de_sistema)
{
    if (!datos_.hay_base_seguridad())
        return false;
    TVlxQuery &q = *datos_.Cons;
    q.Open({"select * from SEG_TAREAS", "where id=" + n(id_tarea), "and sistema=" + n(id_prg)});
    const bool existe = !q.Eof();
    q.Close();
    if (existe)
        return false;
    DBConn::Transaction tx(datos_.DbSec);
    // The key is inserted first and the update completes the row; the transaction keeps others
    // from being left with a task that has no name or parent.
    q.ExecSQL({"insert into SEG_TAREAS (id,sistema) values (" + n(id_tarea) + "," + n(id_prg) + ")"});
    q.ExecSQL({"update SEG_TAREAS set", "nombre=" + q.StrQuoted(nombre_tarea, true) + ",",
               "padre=" + n(id_tarea_padre) + ",", de_sistema ? "reservado=1" : "reservado=0",
               "where id=" + n(id_tarea), "and sistema=" + n(id_prg)});
    tx.commit();
    return true;
}

// Sets the group's right to the state given, creating the row when needed. Unlike
// `agrego_tarea_a_todos_los_grupos`, it overwrites an existing state.
void TDerechos::agrego_tarea_grupo(int id_tarea, int id_grupo, bool tarea_activa)
{
    TVlxQuery &q = *datos_.Cons;
    // The conditions are shared by the search and the update, so both address the same row.
    const QString donde = "where id_grupo=" + n(id_grupo);
    const QStringList resto = {"and id_tarea=" + n(id_tarea), "and id_sistema=" + sis()};
    q.Open(QStringList{"select * from SEG_GRUPO_TAREA", donde} + resto);
    const bool existe = !q.Eof();
    q.Close();
    DBConn::Transaction tx(datos_.DbSec);
    if (!existe)
        q.ExecSQL({"insert into SEG_GRUPO_TAREA (id_grupo,id_tarea,id_sistema) values (" + n(id_grupo) + "," +
                   n(id_tarea) + "," + sis() + ")"});
    // Runs in both cases: it completes a row just inserted and changes one that was there.
    q.ExecSQL(QStringList{"update SEG_GRUPO_TAREA set", tarea_activa ? "activa=1" : "activa=0", donde} + resto);
    tx.commit();
}

// Inserts the component when its number is new to the program, and then writes all its columns, so
// an existing one is overwritten. `agrego_tarea` leaves an existing row alone instead.
void TDerechos::agrego_componente(int id_componente, const QString &nombre, const QString &formulario,
                                  const QString &propiedad, const QString &v_on, const QString &v_off)
{
    TVlxQuery &q = *datos_.Cons;
    q.Open({"select * from SEG_COMPONENTES", "where id=" + n(id_componente), "and sistema=" + sis()});
    const bool existe = !q.Eof();
    q.Close();
    DBConn::Transaction tx(datos_.DbSec);
    if (!existe)
        q.ExecSQL({"insert into SEG_COMPONENTES (id,sistema) values (" + n(id_componente) + "," + sis() + ")"});
    q.ExecSQL({"update SEG_COMPONENTES set", "componente=" + q.StrQuoted(nombre, true) + ",",
               "form=" + q.StrQuoted(formulario, true) + ",", "propiedad=" + q.StrQuoted(propiedad, true) + ",",
               "valor_si=" + q.StrQuoted(v_on, true) + ",", "valor_no=" + q.StrQuoted(v_off, true),
               "where id=" + n(id_componente), "and sistema=" + sis()});
    tx.commit();
}

// Opens no transaction, so `registro_componente` can commit the link together with the component.
// Calling it again for the same link changes nothing.
void TDerechos::agrego_aso_tarea_componente(int id_tarea, int id_componente, int id_sistema)
{
    TVlxQuery &q = *datos_.Cons;
    q.Open({"select * from SEG_TAREA_COMP", "where tarea=" + n(id_tarea), "and componente=" + n(id_componente),
            "and sistema=" + n(id_sistema)});
    const bool existe = !q.Eof();
    q.Close();
    if (!existe)
        q.ExecSQL({"insert into SEG_TAREA_COMP (tarea,componente,sistema) values (" + n(id_tarea) + "," +
                   n(id_componente) + "," + n(id_sistema) + ")"});
}

// Only groups without a row for the task get one; a right already granted or denied to a group is
// kept. Does nothing without a security database.
void TDerechos::agrego_tarea_a_todos_los_grupos(int id_tarea, bool activa)
{
    if (!datos_.hay_base_seguridad())
        return;
    // Read completely before the loop, which checks each group with the second query.
    const QList<int> grupos = grupos_del_programa(*datos_.Cons, sis());
    TVlxQuery &q1 = *datos_.Cons1;
    DBConn::Transaction tx(datos_.DbSec);
    for (int g : grupos) {
        q1.Open({"select * from SEG_GRUPO_TAREA", "where id_grupo=" + n(g), "and id_tarea=" + n(id_tarea),
                 "and id_sistema=" + sis()});
        const bool existe = !q1.Eof();
        q1.Close();
        if (!existe)
            q1.ExecSQL(alta_grupo_tarea(g, id_tarea, activa, sis()));
    }
    tx.commit();
}

void TDerechos::Elimino_componente(const QString &form, const QString &nombre)
{
    TVlxQuery &q = *datos_.Cons;
    q.ExecSQL({"delete from SEG_COMPONENTES", "where form=" + q.StrQuoted(form, true),
               "And componente=" + q.StrQuoted(nombre, true)});
}

// An unknown number gives an empty text.
QString TDerechos::doy_nombre_grupo(int idgrupo)
{
    TVlxQuery &q = *datos_.Cons;
    q.Open({"Select nombre from SEG_GRUPOS", "where id=" + n(idgrupo)});
    const QString r = q.Eof() ? QString() : q.FieldByName("nombre").AsString();
    q.Close();
    return r;
}

// Gives the login name, or an empty text for an unknown number.
QString TDerechos::doy_nombre_usuario(int iduser)
{
    TVlxQuery &q = *datos_.Cons;
    q.Open({"Select usuario from SEG_USUARIOS", "where id=" + n(iduser)});
    const QString r = q.Eof() ? QString() : q.FieldByName("usuario").AsString();
    q.Close();
    return r;
}

// An unknown name gives 0.
int TDerechos::doy_codigo_grupo(const QString &nombre)
{
    TVlxQuery &q = *datos_.Cons;
    q.Open({"Select id from SEG_GRUPOS", "where nombre=" + q.StrQuoted(nombre, true)});
    const int r = q.Eof() ? 0 : q.FieldByName("id").AsInteger();
    q.Close();
    return r;
}

// An unknown name gives -1, not the 0 that `doy_codigo_grupo` uses, so callers must not test both
// alike.
int TDerechos::doy_cod_usuario(const QString &nombre)
{
    TVlxQuery &q = *datos_.Cons;
    q.Open({"Select id from SEG_USUARIOS", "where usuario=" + q.StrQuoted(nombre, true)});
    const int r = q.Eof() ? -1 : q.FieldByName("id").AsInteger();
    q.Close();
    return r;
}

// Joins login, description and number, as in "ana - Ventas - #7"; an unknown user gives a fixed
// text, not an empty one.
QString TDerechos::DescripUsuario(int UsuarioID)
{
    TVlxQuery &q = *datos_.Cons;
    q.Open({"Select * From SEG_USUARIOS", "Where ID=" + n(UsuarioID)});
    QString r = "no encontrado";
    if (!q.Eof())
        r = q.FieldByName("usuario").AsString() + " - " + q.FieldByName("descripcion").AsString() + " - #" +
            q.FieldByName("id").AsString();
    q.Close();
    return r;
}

// Each pair holds the login first and the number second, sorted by login.
QList<QPair<QString, int>> TDerechos::usuarios()
{
    QList<QPair<QString, int>> r;
    TVlxQuery &q = *datos_.Cons;
    q.Open({"Select id, usuario from SEG_USUARIOS", "order by usuario"});
    while (!q.Eof()) {
        r.append({q.FieldByName("usuario").AsString(), q.FieldByName("id").AsInteger()});
        q.Next();
    }
    q.Close();
    return r;
}

namespace {
// Reads the column by position, so the statement can name it as it likes, `distinct(...)`
// included. Opens and closes the query itself.
QStringList primera_columna(TVlxQuery &q, const QStringList &sql)
{
    QStringList r;
    q.Open(sql);
    while (!q.Eof()) {
        r << q.Field(0).AsString();
        q.Next();
    }
    q.Close();
    return r;
}
}  // namespace

QStringList TDerechos::usuarios_grupo(int grupo)
{
    return primera_columna(*datos_.Cons, {"Select distinct(U.usuario) from SEG_GRUPO_USER UG,", "SEG_USUARIOS U",
                                          "where UG.ID_GRUPO=" + n(grupo), "And UG.ID_USUARIO=u.id"});
}

// A user who reaches the task through two groups appears once, thanks to the distinct. Only active
// grants count.
QStringList TDerechos::usuarios_tarea(int tarea)
{
    return primera_columna(*datos_.Cons, {"Select distinct(U.usuario) from SEG_GRUPO_TAREA TG, SEG_GRUPO_USER UG,",
                                          "SEG_USUARIOS U", "where UG.ID_GRUPO=TG.ID_GRUPO",
                                          "And TG.ID_Tarea=" + n(tarea), "And UG.ID_USUARIO=u.id", "And TG.activa=1"});
}

// Groups numbered 0 or below are left out of the list.
QStringList TDerechos::grupos()
{
    return primera_columna(*datos_.Cons, {"Select nombre from SEG_GRUPOS", "where id>0", "order by nombre"});
}
