/*
 * Brings the security tables up to the layout the program expects, creating what is missing and
 * then climbing numbered upgrade steps. The entry point is `verifico`, which probes the database
 * with small queries, repairs what they find lacking and then compares `ultima_act` with each step
 * in turn. Statements that may already have been applied go through `intento`, which turns a
 * database error into false, so a step can be repeated. The methods share the queries and the
 * connection of `d_`, so a probe closes `Cons` before the next statement uses it.
 */
#include "security/esquema_seguridad.h"

#include "core/tabla_maestra.h"
#include "security/claves_seguridad.h"
#include "security/programas_conocidos.h"
#include "security/seguridad_datos.h"
#include "security/tablas_seguridad.h"

QStringList TEsquemaSeguridad::sql_columnas_del_paso(int paso) const
{
    QStringList r;
    for (const auto &[t, c] : columnas_del_paso_seguridad(paso))
        r << sql_agrego_columna(*t, c.nombre, *d_.Cons);
    return r;
}

// An index marked unique is still created plain in step 4; step 8 is the one that enforces
// uniqueness on those names.
QStringList TEsquemaSeguridad::sql_indices_del_paso(int paso) const
{
    QStringList r;
    for (const auto &[t, i] : indices_del_paso_seguridad(paso))
        r << QString(i.unico && paso != 4 ? "create unique index " : "create index ") + i.nombre + " on " + t->tabla +
                 " (" + i.columnas + ")";
    return r;
}

// Runs one statement and tells whether it worked. A failure such as a column that already exists
// is swallowed, so callers that ignore the result accept either outcome.
bool TEsquemaSeguridad::intento(const QString &sql)
{
    try {
        d_.DbSec.exec(sql);
        return true;
    } catch (const DbError &) {
        return false;
    }
}

// Runs the statements in list order in one transaction. A failed statement neither stops the rest
// nor keeps the version from being recorded.
void TEsquemaSeguridad::paso(int version, const QStringList &sentencias)
{
    {
        DBConn::Transaction tx(d_.DbSec);
        for (const QString &s : sentencias)
            intento(s);
        tx.commit();
    }
    // Recorded only after the commit: if the program stops in between, the step runs again and
    // `intento` absorbs what is already there.
    d_.grabo_version(version);
}

// Returns true when `creo_tablas` ran, which also happens when the tables exist but hold no row
// for this program's path.
bool TEsquemaSeguridad::verifico()
{
    bool creadas = false;
    if (!existe_sistema()) {
        creo_tablas();
        creadas = true;
    }
    if (!existe_columna_passwrd())
        migro_claves();
    if (!existe_administrador())
        creo_administrador();
    if (!existen_ultimos_ids())
        creo_ultimos_ids();
    // The order of these tests matters: a step that leaves `ultima_act` at 1 lets the next test
    // match, so an old database can climb several steps in one call.
    if (d_.ultima_act == 0)
        actualizo_seguridad_1();
    if (d_.ultima_act == 1)
        actualizo_seguridad_2();
    if (d_.ultima_act == 2)
        actualizo_seguridad_3();
    if (d_.ultima_act == 3)
        actualizo_seguridad_4();
    if (d_.ultima_act == 4)
        actualizo_seguridad_5();
    if (d_.ultima_act == 5)
        actualizo_seguridad_6();
    if (d_.ultima_act == 6)
        actualizo_seguridad_7();
    if (d_.ultima_act == 7)
        actualizo_seguridad_8();
    return creadas;
}

// A missing table and a missing row for this path both give false.
bool TEsquemaSeguridad::existe_sistema()
{
    try {
        d_.Cons->Open({"select * from SEG_SISTEMAS", "where path=" + d_.Cons->StrQuoted(d_.ruta_programa)});
        const bool hay = !d_.Cons->Eof();
        d_.Cons->Close();
        return hay;
    } catch (const DbError &) {
        return false;
    }
}

void TEsquemaSeguridad::creo_tablas()
{
    TVlxQuery &q = *d_.Cons;
    DBConn::Transaction tx(d_.DbSec);
    // Tables that already exist make their statement fail harmlessly, so this also serves to
    // register a new path in an existing database.
    for (const DescripcionTabla *t : tablas_creadas_seguridad())
        intento(t->sql_create(q));
    const TProgram prog = doy_programa(d_.nombre_base());
    if (prog.id > 0) {
        q.Open({"SELECT * FROM SEG_SISTEMAS where id=" + QString::number(prog.id) +
                " and path=" + q.StrQuoted(d_.ruta_programa)});
        const bool hay = !q.Eof();
        q.Close();
        if (!hay)
            registro_programa(q, prog, d_.ruta_programa);
    }
    creo_administrador();
    tx.commit();
}

// Only the error counts: with the column present the answer is true even if no user has id 0.
bool TEsquemaSeguridad::existe_columna_passwrd()
{
    try {
        d_.Cons->Open({"select passwrd from SEG_USUARIOS", "where id=0"});
        d_.Cons->Close();
        return true;
    } catch (const DbError &) {
        return false;
    }
}

void TEsquemaSeguridad::migro_claves()
{
    DBConn::Transaction tx(d_.DbSec);
    intento(sql_agrego_columna(tabla_seg_usuarios(), "passwrd", *d_.Cons));
    TVlxQuery &q = *d_.Cons;
    q.Open({"select * from SEG_USUARIOS"});
    QList<QPair<int, QString>> claves;
    // The rows are copied to memory and the query closed before the updates start on `Cons1`.
    for (; !q.Eof(); q.Next())
        claves.append({q.FieldByName("id").AsInteger(), q.FieldByName("passwd").AsString()});
    q.Close();
    for (const auto &[id, legada] : claves)
        d_.Cons1->ExecSQL({"update SEG_USUARIOS set",
                           "passwrd=" + d_.Cons1->StrQuoted(codifico_clave(descifro_clave_legada(legada))),
                           "where id=" + QString::number(id)});
    tx.commit();
}

bool TEsquemaSeguridad::existe_administrador()
{
    d_.Cons->Open({"select * from SEG_USUARIOS where id=0"});
    const bool hay = !d_.Cons->Eof();
    d_.Cons->Close();
    return hay;
}

// Checks the user, the group and the membership separately, so a partly filled database gets only
// the rows it lacks.
void TEsquemaSeguridad::creo_administrador()
{
    TVlxQuery &q = *d_.Cons;
    auto vacia = [&q](const QString &sql) {
        q.Open({sql});
        const bool r = q.Eof();
        q.Close();
        return r;
    };
    DBConn::Transaction tx(d_.DbSec);
    if (vacia("select * from SEG_USUARIOS where id=0"))
        intento("insert into SEG_USUARIOS (id,usuario,passwrd,descripcion) values (0," + q.StrQuoted("admin") + "," +
                q.StrQuoted(codifico_clave(clave_defecto_seguridad())) + "," + q.StrQuoted("Administrador") + ")");
    if (vacia("select * from SEG_GRUPOS where id=0"))
        q.ExecSQL({"insert into SEG_GRUPOS (id,nombre) values (0," + q.StrQuoted("Administradores") + ")"});
    if (vacia("select * from SEG_GRUPO_USER where id_usuario=0 and id_grupo=0"))
        q.ExecSQL({"insert into SEG_GRUPO_USER (id_usuario,id_grupo) values (0,0)"});
    tx.commit();
}

// True as soon as the table can be read, even when it has no row for SEG_USUARIOS.
bool TEsquemaSeguridad::existen_ultimos_ids()
{
    try {
        d_.Cons->Open({"select ultimo from SEG_ULTIMOS_IDS", "where tabla=" + d_.Cons->StrQuoted("SEG_USUARIOS")});
        d_.Cons->Close();
        return true;
    } catch (const DbError &) {
        return false;
    }
}

void TEsquemaSeguridad::creo_ultimos_ids()
{
    // Another program starting at the same moment may get there first: its
    // table and rows stand.
    const DescripcionTabla &t = tabla_seg_ultimos_ids();
    DBConn::Transaction tx(d_.DbSec);
    intento(t.sql_create(*d_.Cons));
    for (const QString &i : t.sql_indices())
        intento(i);
    // Each counter starts at the highest id in use: ids 0, 3 and 7 give 7, and an empty table
    // gives 0 through `coalesce`.
    for (const char *tabla : {"SEG_USUARIOS", "SEG_GRUPOS"})
        intento(QString("insert into SEG_ULTIMOS_IDS (tabla,ultimo) select '%1', coalesce(max(id),0) from %1")
                    .arg(QLatin1String(tabla)));
    tx.commit();
}

void TEsquemaSeguridad::actualizo_seguridad_1()
{
    // The links of this program's tasks take its id from the fixed table:
    // the program is identified only after the upgrade steps.
    const int id = doy_programa(d_.nombre_base()).id;
    {
        DBConn::Transaction tx(d_.DbSec);
        bool agregada = false;
        for (const QString &s : sql_columnas_del_paso(1))
            agregada = intento(s);
        // Existing links are filled in only when the column has just been added; otherwise their
        // values stay untouched.
        if (agregada)
            d_.Cons->ExecSQL({"update SEG_TAREA_COMP set sistema=" + QString::number(id),
                              "where tarea in (select id from SEG_TAREAS where sistema=" + QString::number(id) + ")"});
        tx.commit();
    }
    d_.grabo_version(1);
}

void TEsquemaSeguridad::actualizo_seguridad_2()
{
    // The table goes first because `paso` keeps the order and an index needs its table.
    QStringList s{tabla_seg_autoriza_tarea().sql_create(*d_.Cons)};
    paso(2, s + sql_indices_del_paso(2));
}

void TEsquemaSeguridad::actualizo_seguridad_3() { paso(3, sql_columnas_del_paso(3)); }

void TEsquemaSeguridad::actualizo_seguridad_4() { paso(4, sql_indices_del_paso(4)); }

void TEsquemaSeguridad::actualizo_seguridad_5() { paso(5, sql_columnas_del_paso(5)); }

void TEsquemaSeguridad::actualizo_seguridad_6() { paso(6, sql_columnas_del_paso(6)); }

void TEsquemaSeguridad::actualizo_seguridad_7()
{
    // Keys of users and groups: the reservation of a new id relies on them.
    // A database that already holds a repeated id keeps working without.
    paso(7, sql_indices_del_paso(7));
}

void TEsquemaSeguridad::actualizo_seguridad_8()
{
    // The plain name indexes of step 4 become unique under the same names, so
    // the same user or group created on two workstations at once is refused
    // by the database. A program registers once per folder it runs from: its
    // name repeats with other paths, never with the same one.
    QStringList informe;
    for (const auto &[d, i] : indices_del_paso_seguridad(8)) {
        DescripcionTabla t = *d;
        // The copy is cut down to this single index, so the table's other indexes stay out of the
        // call.
        t.indices = {i};
        if (const QString r = completo_indices(*d_.Cons, t); !r.isEmpty())
            informe << r;
    }
    // Every index is attempted before deciding. With any report, version 8 is not recorded and the
    // step is tried again on a later `verifico`; the reports reach `avisos` as one text.
    if (!informe.isEmpty()) {
        avisos << informe.join("\r");
        return;
    }
    d_.grabo_version(8);
}
