/*
 * Keeps database tables in step with their DescripcionTabla and reads and writes their rows on
 * PostgreSQL, SQLite or a remote data service (BdWebData). Probes run a select to learn whether a
 * table or column is there, and what is missing is created. TablaMaestra remembers the version
 * number of loaded rows by code, and a later update asks for that same number, so a row changed
 * elsewhere is not overwritten. Row counts steer the writes: zero leads on to an insert, a retry
 * or an error, and -1 means unknown. Free functions replace child rows or update them in place.
 */
#include "core/tabla_maestra.h"

#include <QSqlError>
#include <QSqlQuery>
#include <algorithm>

#include "core/catalogo_esquema.h"
#include "core/consultas_sql.h"
#include "core/errores_motor.h"
#include "core/sentencia_ligada.h"

// ---- probes ----

bool existe_sql(TVlxQuery &q, const QString &sql_sonda)
{
    // The answer is whether the engine accepts the statement, not whether it finds rows: an empty
    // result still counts as true. Two sets of probes known to be true are asked first, so a
    // repeated probe costs no round trip.
    DBConn *db = q.Database();
    // The upgrade chain knows what the database holds.
    if (const CatalogoEsquema *c = CatalogoEsquema::de(db); c && c->sonda_cierta(sql_sonda))
        return true;
    // So does what this connection found already.
    if (db->sonda_cierta(sql_sonda))
        return true;
    // Inside a transaction a refused statement makes PostgreSQL reject all that follows until a
    // rollback. The savepoint confines the failure to the probe; outside a transaction sp stays
    // empty and nothing has to be undone.
    QString sp;
    if (db->inTransaction())
        sp = db->savepoint();
    bool existe = true;
    if (db->isPostgres() && db->tipo != BdWebData) {
        // Only whether the engine takes it: no row and no column description
        // is read (the driver would look up those of the probed table).
        q.Close();
        q.SQL().Clear();
        q.SQL().Add(sql_sonda);
        const QString texto = q.textoConParametros();  // what Open would run
        if (q.log)
            agrego_log_sql(texto);
        existe = db->acepta(texto);
    } else {
        try {
            q.Open(QStringList{sql_sonda});
        } catch (const DbError &) {
            existe = false;
        }
    }
    q.Close();
    if (!sp.isEmpty()) {
        if (existe)
            db->releaseSavepoint(sp);
        else
            db->rollbackToSavepoint(sp);
    }
    // Just the true answers are remembered. A false one usually leads to creating the table or
    // column, so it has to be asked again afterwards.
    if (existe)
        db->anoto_sonda_cierta(sql_sonda);
    return existe;
}

// ---- indexes ----

QList<IndiceExistente> indices_de(DBConn *db, const QString &tabla)
{
    // Each engine's query gives the same two columns: the index name and a text that contains
    // UNIQUE when the index is unique. SQLite takes that text from the stored create statement.
    // For other engines the list is empty, which callers read as no index found.
    QString sql;
    TVlxQuery q(db, true);
    if (db->isPostgres())
        // Both columns are expressions: the driver looks up no column
        // descriptions for them (for the pg_indexes view it did, each time).
        sql =
            "select i.relname::text, case when x.indisunique then 'UNIQUE' else '' end from pg_index x "
            "join pg_class i on i.oid = x.indexrelid join pg_class t on t.oid = x.indrelid "
            "join pg_namespace n on n.oid = t.relnamespace "
            "where n.nspname = current_schema() and t.relname = " +
            q.StrQuoted(tabla.toLower());
    else if (db->isSqlite())
        sql =
            "select name, sql from sqlite_master where type = 'index' and lower(tbl_name) = '" + tabla.toLower() + "'";
    else
        return {};
    QList<IndiceExistente> r;
    q.Open({sql});
    for (; !q.Eof(); q.Next())
        r.append({q.Field(0).AsString().toLower(), q.Field(1).AsString().contains("UNIQUE", Qt::CaseInsensitive)});
    q.Close();
    return r;
}

// With unico set, a plain index of that name does not count; without it, either kind does. So a
// unique ix_a satisfies both questions and a plain ix_a just the second. Names in the list must
// already be in lower case, as indices_de leaves them, because only the searched name is converted
// here.
bool tiene_indice(const QList<IndiceExistente> &l, const QString &nombre, bool unico)
{
    for (const IndiceExistente &e : l)
        if (e.nombre == nombre.toLower())
            return e.unico || !unico;
    return false;
}

// Makes the missing indexes of d and returns a report for the user, with one message per unique
// index that repeated rows prevented, separated by carriage returns. An empty text means there is
// nothing to tell. A table described without indexes leaves at the first test, since all_of is
// true for an empty list.
QString completo_indices(TVlxQuery &q, const DescripcionTabla &d, const QString &sql_repetidos)
{
    DBConn *db = q.Database();
    // A table a start at the last version found has its indexes; so has one
    // whose indexes this connection found or made already.
    if (tabla_al_dia(db, d.tabla) || std::all_of(d.indices.begin(), d.indices.end(), [db](const IndiceMaestro &i) {
            return db->indice_conocido(i.nombre, i.unico);
        }))
        return {};
    // Read once before the loop: the entries describe the state before this call changes anything,
    // and the drop below relies on that.
    const QList<IndiceExistente> existentes = indices_de(db, d.tabla);
    QStringList informe;
    for (const IndiceMaestro &i : d.indices) {
        if (tiene_indice(existentes, i.nombre, i.unico)) {
            db->anoto_indice(i.nombre, i.unico);
            continue;
        }
        // Drop and create share a transaction, so when repeated rows stop the new unique index,
        // the old plain one comes back with the rollback.
        try {
            // A plain index of that name goes only together with its unique successor.
            DBConn::Transaction tx(*db);
            // An index of this name can be found here only if a unique one is wanted and a plain
            // one exists; every other match has already left through the check above.
            if (tiene_indice(existentes, i.nombre))
                db->exec("drop index " + i.nombre);
            db->exec(QString(i.unico ? "create unique index " : "create index ") + "if not exists " + i.nombre +
                     " on " + d.tabla + " (" + i.columnas + ")");
            tx.commit();
            db->anoto_indice(i.nombre, i.unico);
            continue;
        } catch (const DbError &) {
        }
        // Repeated rows can only hinder a unique index, so for a plain one there are none to look
        // for.
        if (!i.unico)
            continue;
        QStringList repetidos;
        // The default query gives the index columns followed by the count. For an index on two
        // columns, the pair 3 and 7 stored twice is reported as 3/7/2. A table may need its own
        // query, which then decides what each reported row shows.
        q.Open({sql_repetidos.isEmpty() ? "select " + i.columnas + ", count(*) from " + d.tabla + " group by " +
                                              i.columnas + " having count(*) > 1"
                                        : sql_repetidos});
        // Twenty groups at most, to keep the message readable when a table has many repeats.
        while (!q.Eof() && repetidos.size() < 20) {
            QStringList campos;
            for (int c = 0; c < q.FieldCount(); ++c)
                campos << q.Field(c).AsString();
            repetidos << campos.join("/");
            q.Next();
        }
        q.Close();
        if (!repetidos.isEmpty())
            informe << "La tabla " + d.tabla + " tiene filas repetidas en (" + i.columnas +
                           "): " + repetidos.join(", ") + ". No se creó el índice único " + i.nombre +
                           "; corrija las filas repetidas.";
    }
    return informe.join("\r");
}

// ---- TablaMaestra ----

TablaMaestra::TablaMaestra(DBConn *db, const DescripcionTabla &d)
    : db_(db), d_(d), q_(std::make_unique<TVlxQuery>(db, true)), version_(d.columna_version())
{
    registro_descripcion(d_);
}

TablaMaestra::~TablaMaestra() = default;

// The table's own probe goes first when it has one. The default asks for key 0, which needs no
// such row: a table without it still answers true, and little or nothing is read.
bool TablaMaestra::existe_tabla()
{
    if (!d_.sonda.isEmpty())
        return existe_sql(*q_, d_.sonda);
    return existe_sql(*q_, "select " + d_.clave + " from " + d_.tabla + " where " + d_.clave + "=0");
}

// Returns true only when the table was created by this call. The seed statements run in that case
// alone, so rows a user has since deleted from an existing table do not return. Late columns are
// checked either way.
bool TablaMaestra::preparo(const QStringList &semillas)
{
    bool creada = false;
    if (!existe_tabla()) {
        // Table, indexes and seed rows make one unit: a failure leaves nothing
        // half-built, and the next start tries again. The error names the table,
        // so start-up can say what it could not build.
        try {
            DBConn::Transaction tx(*db_);
            db_->exec(d_.sql_create(*q_));
            for (const QString &s : d_.sql_indices())
                db_->exec(s);
            for (const QString &s : semillas)
                db_->exec(s);
            tx.commit();
        } catch (const DbError &e) {
            // A database that cannot be written (read-only, a full or failing
            // disk) says so as it is: no table could have been made.
            const FalloMotor f = clasifico_error_motor(e);
            if (f == FalloMotor::SoloLectura || f == FalloMotor::DiscoLleno || f == FalloMotor::ErrorDisco)
                throw;
            throw DbError(e.sql(), "No se pudo crear la tabla " + d_.tabla + ": " + e.driverMessage(), e.nativeCode());
        }
        creada = true;
    }
    agrego_columnas_tardias();
    // From here on con_version answers yes without a probe, so the description must bring its
    // version column in with the create statement or the late columns.
    if (!version_.isEmpty())
        version_presente_ = 1;
    return creada;
}

// Probes each late column and adds the ones not found, returning how many were added. A failure
// stops the loop with an error naming column and table; columns added before it stay, unless the
// caller holds a transaction that is rolled back.
int TablaMaestra::agrego_columnas_tardias()
{
    int n = 0;
    for (const ColumnaMaestra &c : d_.columnas_tardias) {
        if (existe_sql(*q_, "select " + c.nombre + " from " + d_.tabla + " where " + d_.clave + "=0"))
            continue;
        try {
            db_->exec("alter table " + d_.tabla + " add " + c.nombre + " " + d_.tipo_sql(c, *q_));
        } catch (const DbError &e) {
            throw DbError(e.sql(),
                          "No se pudo agregar la columna " + c.nombre + " a " + d_.tabla + ": " + e.driverMessage(),
                          e.nativeCode());
        }
        ++n;
    }
    return n;
}

// On success q_ stays open on the row, ready for its fields to be read, and the row's version is
// remembered for the next update. Another call that uses q_ ends that reading.
bool TablaMaestra::cargo(int codigo)
{
    q_->Open({"select * from " + d_.tabla, "where " + d_.clave + "=" + QString::number(codigo)});
    if (q_->Eof())
        return false;
    anoto_version(codigo, *q_);
    return true;
}

// Remembers the version that came with a row. If the result lacks the column, the old entry must
// go: actualizo would otherwise demand a number that this reading never confirmed.
void TablaMaestra::anoto_version(int codigo, const TVlxQuery &q)
{
    if (version_.isEmpty())
        return;
    version_presente_ = q.HasField(version_) ? 1 : 0;
    if (version_presente_)
        versiones_->insert(codigo, q.FieldByName(version_).AsInteger());
    else
        versiones_->remove(codigo);
}

// version_presente_ has three states: negative for not yet known, 0 for absent and 1 for present.
// The first question settles it and later ones cost nothing.
bool TablaMaestra::con_version()
{
    if (version_.isEmpty())
        return false;
    if (version_presente_ < 0)
        version_presente_ = tiene_columna(version_) ? 1 : 0;
    return version_presente_ == 1;
}

// -1 stands for a code whose version is not known; actualizo then writes without a version
// condition.
int TablaMaestra::version_cargada(int codigo) const { return versiones_->value(codigo, -1); }

// Sets the remembered version, where a negative v forgets it, and registers a callback that
// restores the former state. If 4 becomes 5 and the work is undone, the memory returns to 4,
// matching the row; otherwise the next save would ask for 5 and report a conflict that does not
// exist.
void TablaMaestra::fijo_version(int codigo, int v)
{
    const int antes = version_cargada(codigo);
    if (v < 0)
        versiones_->remove(codigo);
    else
        versiones_->insert(codigo, v);
    // The callback may outlive this object, so it holds a weak pointer to the map and does nothing
    // once the map is gone. It captures the earlier value, with -1 meaning that there was no entry
    // to restore.
    db_->al_deshacer([w = std::weak_ptr<QHash<int, int>>(versiones_), codigo, antes] {
        if (const std::shared_ptr<QHash<int, int>> m = w.lock()) {
            if (antes < 0)
                m->remove(codigo);
            else
                m->insert(codigo, antes);
        }
    });
}

QString TablaMaestra::motivo_sin_fila(int codigo)
{
    // The leading :: is needed: inside the class the plain name would find this member, not the
    // free function.
    return ::motivo_sin_fila(*q_, {"select " + d_.clave + " from " + d_.tabla,
                                   "where " + d_.clave + "=" + QString::number(codigo)});
}

QString motivo_sin_fila(TVlxQuery &q, const QStringList &sql_fila)
{
    // Meant for after an update that matched no row: if the key still exists, the version was what
    // differed; if not, the row is gone.
    return existe_fila(q, sql_fila) ? QStringLiteral("El registro fue modificado en otro puesto.")
                                    : QStringLiteral("El registro fue eliminado en otro puesto.");
}

// Returns the rows affected, or -1 where they cannot be known. Callers must not take -1 for zero,
// which means that nothing matched.
int ejecuto_contando(TVlxQuery &q, const QStringList &lineas)
{
    if (q.Database()->tipo == BdWebData) {
        q.ExecSQL(lineas);  // the remote data service tells no rows
        return -1;
    }
    return q.Database()->exec(lineas.join("\r\n") + "\r\n");
}

namespace {

// The literal of each value, or "?" with the value kept for binding.
QStringList literales(const RegistroMaestro &r, const TVlxQuery &q, const DescripcionTabla &d, QVariantList &ligados)
{
    // Gives one entry per value, in the order of r.valores(). The bound values are appended in the
    // order of their question marks, so statements must use this list once and unshuffled.
    QStringList l;
    for (const RegistroMaestro::Valor &v : r.valores()) {
        if (!v.ligado) {
            l << RegistroMaestro::literal(v, q, &d);
            continue;
        }
        l << "?";
        ligados << d.ajusto(v.columna, v.valor.toString());
    }
    return l;
}

// Walks r.valores() in the same order as literales, which is what pairs each column with its value
// in an insert.
QString columnas_de(const RegistroMaestro &r)
{
    QStringList l;
    for (const RegistroMaestro::Valor &v : r.valores())
        l << v.columna;
    return l.join(", ");
}

}  // namespace

// Runs a statement and returns the rows affected. With clave given, it receives the first column
// of the first returned row, or 0 when no row comes back; inserto_nuevo takes that 0 as its sign
// that the insert did nothing.
int TablaMaestra::ejecuto(const QStringList &lineas, const QVariantList &ligados, int *clave)
{
    // The text the query object would run (lines ended by CR LF).
    const QString sql = lineas.join("\r\n") + "\r\n";
    if (ligados.isEmpty() && !clave)
        return db_->exec(sql);
    QSqlQuery q = ejecuto_ligado(*db_, sql, ligados);
    if (clave)
        *clave = q.next() ? q.value(0).toInt() : 0;
    return q.numRowsAffected();
}

// Returns the rows written: 0 for an empty record, a missing row or a version that no longer
// matches, and -1 for the remote service. With code 7 loaded at version 4, the statement sets the
// values and version=version+1 where the key is 7 and the version is 4. A second workstation that
// also loaded 4 then matches nothing.
int TablaMaestra::actualizo(int codigo, const RegistroMaestro &r)
{
    if (r.vacio())
        return 0;
    QVariantList ligados;
    const QStringList valores = literales(r, *q_, d_, ligados);
    QStringList a;
    for (int i = 0; i < valores.size(); ++i)
        a << r.valores()[i].columna + "=" + valores[i];
    QString donde = "where " + d_.clave + "=" + QString::number(codigo);
    const bool versionada = con_version();
    const int version = versionada ? version_cargada(codigo) : -1;
    // The number is raised even when no version was loaded for this code, so that other
    // workstations holding the old one notice the change.
    if (versionada)
        a << version_ + "=" + version_ + "+1";
    if (version >= 0)
        donde += " and " + version_ + "=" + QString::number(version);
    const QStringList lineas{"update " + d_.tabla + " set " + a.join(", "), donde};
    if (db_->tipo == BdWebData) {
        q_->ExecSQL(lineas);  // the remote data service takes text only
        return -1;
    }
    const int filas = ejecuto(lineas, ligados);
    // The memory follows the row, from 4 to 5 in the example, so the same object can save again
    // without reloading.
    if (version >= 0 && filas != 0)
        fijo_version(codigo, version + 1);
    return filas;
}

// Inserts the row unless the key is already there, in one statement, and returns 0 when it was.
// Callers fall back on actualizo, which filters by d_.clave, so nombre_clave has to name that same
// column.
int TablaMaestra::inserto_si_falta(int codigo, const RegistroMaestro &r, const QString &nombre_clave)
{
    QVariantList ligados;
    const QStringList valores = literales(r, *q_, d_, ligados);
    const QString k = QString::number(codigo);
    // An empty record still makes a row holding just the key, without a dangling comma in either
    // list.
    const QString cols = r.vacio() ? nombre_clave : nombre_clave + ", " + columnas_de(r);
    const QString vals = r.vacio() ? k : k + ", " + valores.join(", ");
    return ejecuto({"insert into " + d_.tabla + " (" + cols + ")", "select " + vals +
                                                                       " where not exists (select 1 from " + d_.tabla +
                                                                       " where " + nombre_clave + "=" + k + ")"},
                   ligados);
}

// Takes the next key as the highest plus one and returns it: keys 1, 2 and 5 give 6, and the gaps
// are not filled. On PostgreSQL coalesce makes the first key of an empty table 1.
int TablaMaestra::inserto_nuevo(const RegistroMaestro &r)
{
    QVariantList ligados;
    const QStringList valores = literales(r, *q_, d_, ligados);
    const QString cols = r.vacio() ? d_.clave : d_.clave + ", " + columnas_de(r);
    const QString resto = r.vacio() ? QString() : ", " + valores.join(", ");
    if (db_->isPostgres()) {
        // The key and the row in one statement. A key another workstation
        // takes meanwhile makes it insert nothing (it waits for that
        // workstation's unit to end, and no error spoils this one); the key
        // is then reserved under its savepoint and the row written over it,
        // which also gives the reason of any other refusal.
        int clave = 0;
        ejecuto({"insert into " + d_.tabla + " (" + cols + ")",
                 "select coalesce(max(" + d_.clave + "), 0) + 1" + resto + " from " + d_.tabla,
                 "on conflict do nothing returning " + d_.clave},
                ligados, &clave);
        if (clave > 0) {
            // A new row is remembered at version 0, so the next save by this object asks for 0.
            // The column must therefore start at 0 when an insert does not name it.
            if (con_version())
                fijo_version(clave, 0);
            return clave;
        }
        clave = q_->ProximoCodigo(d_.tabla, 0, d_.clave.toUpper());
        // Has to come before the update below, which then demands version 0 of the reserved row
        // and leaves both row and memory at 1.
        if (con_version())
            fijo_version(clave, 0);
        actualizo(clave, r);
        return clave;
    }
    // SQLite: the unit holds the database's write lock (BEGIN IMMEDIATE), so
    // the maximum stays the maximum until the unit ends.
    const int clave = primer_valor(*q_, {"select max(" + d_.clave + ") from " + d_.tabla}).AsInteger() + 1;
    ejecuto({"insert into " + d_.tabla + " (" + cols + ")", "values (" + QString::number(clave) + resto + ")"},
            ligados);
    if (con_version())
        fijo_version(clave, 0);
    return clave;
}

// Writes a row whose key is decided by the caller, whether or not the row exists. The order
// follows the likelier case: insert first for a new key, update first otherwise, and a count of
// zero moves on to the other. All steps share one unit, committed only at the end.
void TablaMaestra::escribo_bajo_clave(int codigo, const RegistroMaestro &r, const QString &nombre_clave, bool nuevo)
{
    Unidad u(*db_);
    if (db_->tipo == BdWebData) {
        if (actualizo(codigo, r) == 0) {
            q_->ExecSQL(
                {"INSERT INTO " + d_.tabla + " (" + nombre_clave + ") Values (" + QString::number(codigo) + ")"});
            actualizo(codigo, r);
        }
    } else if (nuevo) {
        // A key just taken has no row here, unless one was left behind by a
        // record deleted without it: that row is written over.
        if (inserto_si_falta(codigo, r, nombre_clave) == 0)
            actualizo(codigo, r);
    } else if (actualizo(codigo, r) == 0 && inserto_si_falta(codigo, r, nombre_clave) == 0) {
        actualizo(codigo, r);  // another workstation added it meanwhile
    }
    u.commit();
}

// Remembers yes and no alike, under the lower-case name. A no is never asked again by this object,
// so a column should be added before its first question here.
bool TablaMaestra::tiene_columna(const QString &columna)
{
    const QString k = columna.toLower();
    auto it = columnas_probadas_.constFind(k);
    if (it != columnas_probadas_.constEnd())
        return *it;
    const bool hay = existe_sql(*q_, "select " + columna + " from " + d_.tabla + " where " + d_.clave + "=0");
    columnas_probadas_.insert(k, hay);
    return hay;
}

// Saves a record and returns its code; codigo 0 asks for a new one. A zero count means a conflict
// only for a versioned table and a non-empty record, since an empty record returns 0 without
// touching the database. The remote service's -1 passes as written.
int TablaMaestra::salvo(int codigo, const RegistroMaestro &r, const std::function<void(int)> &despues)
{
    Unidad u(*db_);
    if (codigo != 0) {
        // A record another workstation changed or deleted since it was
        // loaded is neither overwritten nor written again.
        if (actualizo(codigo, r) == 0 && con_version() && !r.vacio())
            throw AppError(motivo_sin_fila(codigo));
    } else if (db_->tipo == BdWebData || !(db_->isPostgres() || db_->isSqlite())) {
        // The assignment inside the call keeps the reserved code for despues and for the return
        // value as well.
        actualizo(codigo = q_->ProximoCodigo(d_.tabla, 0, d_.clave.toUpper()), r);
    } else {
        codigo = inserto_nuevo(r);
    }
    // Runs inside the unit and with the final code, so that dependent rows can refer to a new
    // record. If it throws, the commit below is not reached.
    if (despues)
        despues(codigo);
    u.commit();
    return codigo;
}

void TablaMaestra::elimino(int codigo)
{
    q_->ExecSQL({"delete from " + d_.tabla, "where " + d_.clave + "=" + QString::number(codigo)});
}

// Deletes by name, so all rows that share the name go, not just one.
void TablaMaestra::bajo(const QString &nombre)
{
    q_->ExecSQL({"delete from " + d_.tabla, "where " + d_.columna_nombre + "=" + q_->StrQuoted(nombre)});
}

int TablaMaestra::doy_codigo(const QString &nombre)
{
    return primer_valor(*q_, {"select " + d_.clave + " from " + d_.tabla + " where " + d_.columna_nombre + "=" +
                              q_->StrQuoted(nombre)})
        .AsInteger();
}

QString TablaMaestra::doy_nombre(int codigo)
{
    return primer_valor(*q_, {"select " + d_.columna_nombre + " from " + d_.tabla + " where " + d_.clave + "=" +
                              QString::number(codigo)})
        .AsString();
}

// propio is the code of the record being edited, left out so that it does not clash with its own
// name: with 7, a row 7 of that name is ignored and a row 9 is found. filtro is SQL joined with
// and, so a filter containing or needs its own parentheses.
bool TablaMaestra::existe_nombre(const QString &nombre, int propio, const QString &filtro)
{
    QStringList l{"select " + d_.clave + " from " + d_.tabla,
                  "where " + d_.columna_nombre + "=" + q_->StrQuoted(nombre),
                  "and " + d_.clave + "<>" + QString::number(propio)};
    if (!filtro.isEmpty())
        l << "and " + filtro;
    return existe_fila(*q_, l);
}

// filtro is a bare SQL condition, without the word where; an empty one lists the whole table. The
// key travels beside the name so that a chosen entry can be traced to its code.
void TablaMaestra::cargo_combo(QComboBox *combo, const QString &filtro)
{
    QStringList l{"select " + d_.clave + ", " + d_.columna_nombre + " from " + d_.tabla};
    if (!filtro.isEmpty())
        l << "where " + filtro;
    l << "order by " + d_.columna_nombre;
    OpcionesCombo op;
    op.campo_codigo = d_.clave;
    cargo_combo_sql(combo, *q_, l, d_.columna_nombre, op);
}

// ---- child rows ----

void reemplazo_hijos(TVlxQuery &q, const DescripcionHijos &h, const RegistroMaestro &padre, int filas,
                     const std::function<void(TVlxQuery &, int, int)> &escribo,
                     const std::function<void(TVlxQuery &)> &borro)
{
    // Delete and inserts form one unit, so a failing row does not leave the parent with part of
    // its children. With filas at 0 only the delete happens, which empties the list.
    Unidad u(*q.Database());
    if (borro) {
        borro(q);
    } else {
        // Without borro the parent's values select the rows to delete, so padre must hold at least
        // one value or the where clause would be incomplete.
        QStringList cond;
        for (const RegistroMaestro::Valor &v : padre.valores())
            cond << v.columna + "=" + RegistroMaestro::literal(v, q, h.tabla);
        q.ExecSQL({"delete from " + h.tabla->tabla, "where " + cond.join(" and ")});
    }
    // Order numbers are consecutive from primer_orden: three rows starting at 1 get 1, 2 and 3.
    // actualizo_hijos counts the same way to find them again.
    for (int i = 0; i < filas; ++i)
        escribo(q, i, h.primer_orden + i);
    u.commit();
}

void reemplazo_hijos(TVlxQuery &q, const DescripcionTabla &hija, const RegistroMaestro &padre,
                     const QList<RegistroMaestro> &filas, const QString &columna_orden, int primer_orden)
{
    QStringList claves;
    for (const RegistroMaestro::Valor &v : padre.valores())
        claves << v.columna;
    const DescripcionHijos h{&hija, claves, columna_orden, primer_orden};
    reemplazo_hijos(q, h, padre, int(filas.size()), [&](TVlxQuery &c, int i, int orden) {
        // Each row starts as a copy of the parent's values, which ties it to the parent, and then
        // adds its own; the order number is written only if the table has such a column.
        RegistroMaestro r = padre;
        r.agrego(filas[i]);
        if (!columna_orden.isEmpty())
            r.entero(columna_orden, orden);
        c.ExecSQL(
            {"insert into " + hija.tabla + " (" + sql_columnas(r) + ")", "values (" + sql_valores(r, c, &hija) + ")"});
    });
}

// Updates in place the child rows that differ between antes and filas, matched by position. False
// means that this way does not serve and the caller must write the rows otherwise, for example
// with reemplazo_hijos. A false from the final loop can come after some updates have run, so the
// caller needs a unit around it or a full replacement afterwards. True without any statement means
// nothing had changed.
bool actualizo_hijos(TVlxQuery &q, const DescripcionTabla &hija, const RegistroMaestro &padre,
                     const QList<RegistroMaestro> &antes, const QList<RegistroMaestro> &filas,
                     const QStringList &claves, const QString &columna_orden, int primer_orden)
{
    if (antes.size() != filas.size())
        return false;
    // An order column identifies a row under its parent by itself; otherwise the key columns do it
    // together.
    const QStringList columnas_clave = columna_orden.isEmpty() ? claves : QStringList{columna_orden};
    if (columnas_clave.isEmpty())
        return false;
    QStringList donde_padre;
    for (const RegistroMaestro::Valor &v : padre.valores())
        donde_padre << v.columna + "=" + RegistroMaestro::literal(v, q, &hija);
    // Per set of changed columns, the rows changed so: the last key column's
    // values gathered under the others' ("cod_crt=1 and orden in (0,1,2)").
    struct Grupo {
        QMap<QString, QStringList> valores;
        int filas = 0;
    };
    // Keyed by the text of the set clause, so rows receiving identical changes share one update.
    // If rows 0, 1 and 2 of parent 3 all get the same new price, one statement covers them and
    // filas is 3.
    QMap<QString, Grupo> grupos;
    for (int i = 0; i < filas.size(); ++i) {
        const QList<RegistroMaestro::Valor> &a = antes[i].valores(), &b = filas[i].valores();
        if (a.size() != b.size())
            return false;
        // A value equal to the one before writes the same literal: only the
        // others are written out and compared as literals.
        QStringList cambios;
        for (int j = 0; j < b.size(); ++j) {
            // Both rows must list the same columns in the same order. Bound values have no literal
            // to compare or to group by, so they rule out this path.
            if (a[j].columna != b[j].columna || a[j].ligado || b[j].ligado)
                return false;
            if (a[j].tipo == b[j].tipo && a[j].valor == b[j].valor)
                continue;
            const QString lb = RegistroMaestro::literal(b[j], q, &hija);
            if (RegistroMaestro::literal(a[j], q, &hija) == lb)
                continue;
            // The where clause is built from the new values, so a row whose key changed would not
            // be found under its stored one. With an order column the key is the position, and
            // these columns may change freely.
            if (columna_orden.isEmpty() && claves.contains(b[j].columna))
                return false;
            cambios << b[j].columna + "=" + lb;
        }
        if (cambios.isEmpty())
            continue;
        QHash<QString, QString> clave;
        if (!columna_orden.isEmpty())
            clave.insert(columna_orden, QString::number(primer_orden + i));
        else
            for (const RegistroMaestro::Valor &v : b)
                if (claves.contains(v.columna))
                    clave.insert(v.columna, RegistroMaestro::literal(v, q, &hija));
        // A key column absent from the row leaves the condition incomplete, and the update could
        // reach other rows.
        if (clave.size() != columnas_clave.size())
            return false;
        QStringList donde = donde_padre;
        for (int k = 0; k + 1 < columnas_clave.size(); ++k)
            donde << columnas_clave[k] + "=" + clave.value(columnas_clave[k]);
        Grupo &g = grupos[cambios.join(", ")];
        g.valores[donde.join(" and ")].append(clave.value(columnas_clave.last()));
        ++g.filas;
    }
    for (auto g = grupos.cbegin(); g != grupos.cend(); ++g) {
        QStringList donde;
        for (auto v = g->valores.cbegin(); v != g->valores.cend(); ++v)
            donde << "(" + (v.key().isEmpty() ? QString() : v.key() + " and ") + columnas_clave.last() + " in (" +
                         v.value().join(",") + "))";
        // The count has to equal the rows gathered: fewer means that one has vanished, more that a
        // key is not unique. On the remote service the count is -1, so the first group already
        // ends in false.
        if (ejecuto_contando(q, {"update " + hija.tabla + " set " + g.key(), "where " + donde.join(" or ")}) !=
            g->filas)
            return false;
    }
    return true;
}
