/*
 * Describes the security tables, their columns and their indexes as constant data, and answers
 * which of them belong to a given upgrade step. Each table function builds its description on the
 * first call and returns the same object from then on, so the pointers in the lists stay valid and
 * are not owned by whoever receives them. The step queries walk those descriptions: a column
 * carries its own step, while an index gets its step from a lookup by name.
 */
#include "security/tablas_seguridad.h"

#include <QHash>

namespace {

constexpr auto E = TipoColumna::Entero;
constexpr auto T = TipoColumna::Texto;

// Every table keeps its statements' lower-case DDL.
DescripcionTabla tabla(const char *nombre, const char *clave, QList<ColumnaMaestra> columnas,
                       QList<IndiceMaestro> indices = {}, QList<ColumnaMaestra> tardias = {})
{
    DescripcionTabla d{nombre, clave, std::move(columnas), std::move(indices), std::move(tardias)};
    d.ddl_minusculas = true;
    return d;
}

// The step that created each index of the security tables.
int paso_del_indice(const QString &nombre)
{
    // An index not listed here counts as created by step 4, as SEG_USUARIOSX02 does. A new index
    // that belongs to another step therefore needs its own entry.
    static const QHash<QString, int> pasos{
        {"L1_SEG_AUTORIZA_TAREA", 2}, {"TUS_SEG_AUTORIZA_TAREA", 2}, {"FEC_SEG_AUTORIZA_TAREA", 2},
        {"SEG_USUARIOS_CLAVE", 7},    {"SEG_GRUPOS_CLAVE", 7},
    };
    return pasos.value(nombre, 4);
}

// Adds SEG_AUTORIZA_TAREA to the created tables, so the step queries cover it too. secure_vlx and
// SEG_ULTIMOS_IDS are in neither list, and those queries never return their columns or indexes.
QList<const DescripcionTabla *> todas()
{
    QList<const DescripcionTabla *> l = tablas_creadas_seguridad();
    l << &tabla_seg_autoriza_tarea();
    return l;
}

}  // namespace

// The id cannot be unique: two known names share id 11, and one program may be installed at
// several paths. Uniqueness is on name and path together, which is what makes a second
// registration fail with the repeated key that registro_programa accepts. The idle time belongs to
// step 5, the password rules to step 6.
const DescripcionTabla &tabla_seg_sistemas()
{
    static const DescripcionTabla d =
        tabla("SEG_SISTEMAS", "id",
              {{"id", E},
               {"nombre", T, 200},
               {"descripcion", T, 200},
               {"path", T, 200},
               {"control", E},
               {"segundos", E, 0, 5}},
              {{"SEG_SISTEMASX01", "id", false},
               {"SEG_SISTEMASX02", "nombre", false},
               {"SEG_SISTEMASX03", "nombre,path", true}},
              {{"cambiarPass", E, 0, 6}, {"diasParaCambioPass", E, 0, 6}, {"minPass", E, 0, 6}, {"maxPass", E, 0, 6}});
    return d;
}

// The unique index on usuario is what refuses a repeated user name, and it also lets salvo_clave
// update by name and reach a single row.
const DescripcionTabla &tabla_seg_usuarios()
{
    // The older password column too: storing a password writes both.
    static const DescripcionTabla d = tabla("SEG_USUARIOS", "id",
                                            {{"id", E},
                                             {"usuario", T, 50},
                                             {"passwrd", T, 200},
                                             {"descripcion", T, 200},
                                             {"mail", T, 200},
                                             {"passwd", T, 240}},
                                            {{"SEG_USUARIOSX01", "id", false},
                                             {"SEG_USUARIOSX02", "usuario", true},
                                             {"SEG_USUARIOS_CLAVE", "id", true}},
                                            {{"ultimaFechaPass", TipoColumna::Fecha, 0, 6}});
    return d;
}

const DescripcionTabla &tabla_seg_tareas()
{
    static const DescripcionTabla d =
        tabla("SEG_TAREAS", "id", {{"id", E}, {"sistema", E}, {"nombre", T, 200}, {"padre", E}, {"reservado", E}},
              {{"SEG_TAREASX01", "sistema,id,padre", false}});
    return d;
}

const DescripcionTabla &tabla_seg_componentes()
{
    static const DescripcionTabla d =
        tabla("SEG_COMPONENTES", "id",
              {{"id", E},
               {"sistema", E},
               {"form", T, 50},
               {"componente", T, 50},
               {"propiedad", T, 50},
               {"valor_si", T, 50},
               {"valor_no", T, 50},
               {"texto", T, 100}},
              {{"SEG_COMPONENTESX01", "sistema,form,componente", false}, {"SEG_COMPONENTESX02", "id,sistema", false}});
    return d;
}

const DescripcionTabla &tabla_seg_tarea_comp()
{
    static const DescripcionTabla d =
        tabla("SEG_TAREA_COMP", "tarea", {{"tarea", E}, {"componente", E}, {"sistema", E, 0, 1}},
              {{"SEG_TAREA_COMPX01", "sistema,tarea,componente", false}});
    return d;
}

// Links users to groups. Group 0 is the administrators, so the row with id_grupo 0 is what
// compruebo_administrador looks for and what makes es_administrador true after a load.
const DescripcionTabla &tabla_seg_grupo_user()
{
    static const DescripcionTabla d = tabla("SEG_GRUPO_USER", "id_usuario", {{"id_usuario", E}, {"id_grupo", E}},
                                            {{"SEG_GRUPO_USERX01", "id_usuario,id_grupo", false}});
    return d;
}

// As with the users, the name and the id each have a unique index; the one on nombre refuses two
// groups with the same name.
const DescripcionTabla &tabla_seg_grupos()
{
    static const DescripcionTabla d =
        tabla("SEG_GRUPOS", "id", {{"id", E}, {"nombre", T, 50}, {"descripcion", T, 200}},
              {{"SEG_GRUPOSX01", "id", false}, {"SEG_GRUPOSX02", "nombre", true}, {"SEG_GRUPOS_CLAVE", "id", true}});
    return d;
}

const DescripcionTabla &tabla_seg_grupo_tarea()
{
    static const DescripcionTabla d =
        tabla("SEG_GRUPO_TAREA", "id_grupo", {{"id_grupo", E}, {"id_tarea", E}, {"activa", E}, {"id_sistema", E, 0, 3}},
              {{"SEG_GRUPO_TAREAX01", "id_grupo,id_tarea,activa", false}});
    return d;
}

// A row here lets the members of a group use a program. Group 0 needs none, since the login checks
// accept administrators first.
const DescripcionTabla &tabla_seg_grupo_prog()
{
    static const DescripcionTabla d = tabla("SEG_GRUPO_PROG", "id_grupo", {{"id_grupo", E}, {"id_programa", E}},
                                            {{"SEG_GRUPO_PROGX01", "id_grupo,id_programa", false}});
    return d;
}

const DescripcionTabla &tabla_seg_autoriza_tarea()
{
    static const DescripcionTabla d =
        tabla("SEG_AUTORIZA_TAREA", "ID_tarea",
              {{"ID_tarea", E}, {"usr", E}, {"sup", E}, {"fecha", T, 20}, {"detalle", T, 250}},
              {{"L1_SEG_AUTORIZA_TAREA", "ID_Tarea", false},
               {"TUS_SEG_AUTORIZA_TAREA", "ID_tarea,usr,sup", false},
               {"FEC_SEG_AUTORIZA_TAREA", "fecha", false}});
    return d;
}

// Lives in the operational database, unlike the SEG_ tables. act is a late column:
// leo_parametros_seguridad adds it, set to 0, when the table it reads lacks it.
const DescripcionTabla &tabla_secure_vlx()
{
    static const DescripcionTabla d =
        tabla("secure_vlx", "activa", {{"activa", E}, {"alias", T, 100}, {"username", T, 100}, {"passwd", T, 100}}, {},
              {{"act", E}});
    return d;
}

// Only builds the statement; the caller runs it. The column must be one that the description
// contains, because the lookup's result is used directly. The query is passed so that the type can
// be written for its database.
QString sql_agrego_columna(const DescripcionTabla &t, const QString &columna, const TVlxQuery &q)
{
    const ColumnaMaestra *c = t.columna(columna);
    return "alter table " + t.tabla + " add " + c->nombre + " " + t.tipo_sql(*c, q);
}

// Keeps one row for each table name, holding the highest id given. reservo_id_seguridad updates
// that row first, so on PostgreSQL a second reservation for the same table waits there; the unique
// index prevents two marks for one table.
const DescripcionTabla &tabla_seg_ultimos_ids()
{
    static const DescripcionTabla d =
        tabla("SEG_ULTIMOS_IDS", "tabla", {{"tabla", T, 30}, {"ultimo", E}}, {{"SEG_ULTIMOS_IDSX01", "tabla", true}});
    return d;
}

QList<const DescripcionTabla *> tablas_creadas_seguridad()
{
    return {&tabla_seg_sistemas(),    &tabla_seg_usuarios(),    &tabla_seg_tareas(),
            &tabla_seg_componentes(), &tabla_seg_tarea_comp(),  &tabla_seg_grupo_user(),
            &tabla_seg_grupos(),      &tabla_seg_grupo_tarea(), &tabla_seg_grupo_prog()};
}

// Searches the regular and the late columns alike. Step 6, for example, gives the four
// password-rule columns of SEG_SISTEMAS and then ultimaFechaPass of SEG_USUARIOS, each paired with
// its table so that the caller can build the statement.
QList<QPair<const DescripcionTabla *, ColumnaMaestra>> columnas_del_paso_seguridad(int paso)
{
    QList<QPair<const DescripcionTabla *, ColumnaMaestra>> r;
    for (const DescripcionTabla *d : todas())
        for (const QList<ColumnaMaestra> *l : {&d->columnas, &d->columnas_tardias})
            for (const ColumnaMaestra &c : *l)
                if (c.paso == paso)
                    r.append({d, c});
    return r;
}

QList<QPair<const DescripcionTabla *, IndiceMaestro>> indices_del_paso_seguridad(int paso)
{
    QList<QPair<const DescripcionTabla *, IndiceMaestro>> r;
    for (const DescripcionTabla *d : todas())
        for (const IndiceMaestro &i : d->indices) {
            const int creado = paso_del_indice(i.nombre);
            // Step 8 returns the unique indexes of step 4 once more: SEG_SISTEMASX03,
            // SEG_USUARIOSX02 and SEG_GRUPOSX02. The two ending in _CLAVE are unique as well but
            // belong to step 7, so they are left out.
            if (creado == paso || (paso == 8 && creado == 4 && i.unico))
                r.append({d, i});
        }
    return r;
}
