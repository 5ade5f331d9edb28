/*
 * Holds the checks and locks that security saves run inside their own transaction, so that two
 * workstations cannot overwrite each other's work. Each function works through the caller's query
 * and leaves commit and rollback to the caller: a throw is meant to abandon the whole save. Row
 * locks are taken with "for update" on PostgreSQL and last until that transaction ends.
 */
#include "security/registros_seguridad.h"

#include <QSet>
#include <QStringList>
#include <algorithm>

#include "core/dbconn.h"
#include "core/dberror.h"
#include "core/errores_motor.h"
#include "core/vlx_query.h"

void bloqueo_registro(TVlxQuery &q, const QString &tabla, int id, const QString &no_existe)
{
    QStringList sql{"select id from " + tabla, "where id=" + QString::number(id)};
    if (q.Database()->isPostgres())
        sql << "for update";
    q.Open(sql);
    const bool hay = !q.Eof();
    q.Close();
    if (!hay)
        throw AppError(no_existe);
}

void compruebo_administrador(TVlxQuery &q, administrador_activo_t *a)
{
    if (!a)
        return;
    const bool pg = q.Database()->isPostgres();
    // The administrators' row first: two administration saves never hold
    // each other's rows.
    QStringList grupo{"select id from SEG_GRUPOS", "where id=0"};
    QStringList miembro{"select u.id from SEG_USUARIOS u, SEG_GRUPO_USER gu", "where u.id=" + QString::number(a->id),
                        "and gu.id_usuario=u.id", "and gu.id_grupo=0"};
    if (pg) {
        grupo << "for update";
        miembro << "for update";
    }
    q.Open(grupo);
    q.Close();
    q.Open(miembro);
    const bool sigue = !q.Eof();
    q.Close();
    // The refusal is marked on the caller's object before the throw, so it outlives the exception
    // and revocado() can still report it.
    if (!sigue) {
        a->revocado = true;
        throw AdministradorRevocado();
    }
}

int reservo_id_seguridad(TVlxQuery &q, const QString &tabla)
{
    const QString fila = "where tabla=" + q.StrQuoted(tabla);
    // Locks the table's row (PostgreSQL; SQLite's transaction already holds
    // the database) until the save ends.
    q.ExecSQL({"update SEG_ULTIMOS_IDS set ultimo=ultimo+1", fila});
    q.Open({"select u.ultimo, (select max(id) from " + tabla + ") as maximo", "from SEG_ULTIMOS_IDS u",
            "where u.tabla=" + q.StrQuoted(tabla)});
    // With the mark at 7 the update makes it 8; if the highest row is 7, the new id is 8. If rows
    // already reach 10, the id becomes 11 and the mark is rewritten to 11.
    const bool hay = !q.Eof();
    const int ultimo = hay ? q.FieldByName("ultimo").AsInteger() : 0;
    const int maximo = hay ? q.FieldByName("maximo").AsInteger() : 0;
    q.Close();
    int id = ultimo;
    if (!hay) {
        q.Open({"select max(id) from " + tabla});
        id = q.Field(0).AsInteger() + 1;
        q.Close();
        q.ExecSQL({"insert into SEG_ULTIMOS_IDS (tabla,ultimo) values (" + q.StrQuoted(tabla) + ",",
                   QString::number(id) + ")"});
    } else if (maximo >= ultimo) {
        // Rows written without the mark (an older program): above them all.
        id = maximo + 1;
        q.ExecSQL({"update SEG_ULTIMOS_IDS set ultimo=" + QString::number(id), fila});
    }
    // Inserting the bare key at once lets the save fill the row in with updates.
    q.ExecSQL({"insert into " + tabla + " (id) values (" + QString::number(id) + ")"});
    return id;
}

void compruebo_existentes(TVlxQuery &q, const QString &tabla, const QList<int> &ids, const QString &no_existe)
{
    // The set drops repeated ids, and an empty one returns early because "in ()" is not valid on
    // PostgreSQL. Asking for 3, 3 and 5 when only 3 exists leaves 5 in the set, so the check
    // throws.
    QSet<int> buscados(ids.cbegin(), ids.cend());
    if (buscados.isEmpty())
        return;
    QList<int> orden(buscados.cbegin(), buscados.cend());
    std::sort(orden.begin(), orden.end());
    QStringList lista;
    for (int id : orden)
        lista << QString::number(id);
    q.Open({"select id from " + tabla, "where id in (" + lista.join(",") + ")"});
    for (; !q.Eof(); q.Next())
        buscados.remove(q.FieldByName("id").AsInteger());
    q.Close();
    if (!buscados.isEmpty())
        throw AppError(no_existe);
}

void traduzco_nombre_repetido(const DbError &e, const QString &ya_existe)
{
    if (clasifico_error_motor(e) == FalloMotor::ClaveRepetida)
        throw AppError(ya_existe);
    throw e;
}
