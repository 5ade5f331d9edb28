/*
 * Turns a select over the users, groups or programs table into rows of caption, description and
 * id. The three public functions only build the statement and name the caption column; one local
 * reader opens it, copies the rows and closes the query, which belongs to the caller and is free
 * for other use afterwards.
 */
#include "security/listado_seguridad.h"

#include "core/vlx_query.h"

namespace {
// The rows of `sql`: the caption from `columna`, the description (trimmed
// when `recorto_descripcion`) and the id.
QList<fila_seguridad_t> listo(TVlxQuery &q, const QStringList &sql, const char *columna, bool recorto_descripcion)
{
    QList<fila_seguridad_t> r;
    q.Open(sql);
    for (; !q.Eof(); q.Next()) {
        const QString d = q.FieldByName("descripcion").AsString();
        r.append({q.FieldByName(columna).AsString(), recorto_descripcion ? d.trimmed() : d,
                  q.FieldByName("id").AsInteger()});
    }
    q.Close();
    return r;
}
}  // namespace

QList<fila_seguridad_t> listo_usuarios(TVlxQuery &q)
{
    return listo(q, {"select * from SEG_USUARIOS order by usuario"}, "usuario", true);
}

QList<fila_seguridad_t> listo_grupos(TVlxQuery &q)
{
    return listo(q, {"select * from SEG_GRUPOS order by nombre"}, "nombre", true);
}

QList<fila_seguridad_t> listo_programas(TVlxQuery &q, int programa)
{
    // With programa 7 the lines give a where on id=7 between the select and the order; with 0 or a
    // negative value the where line is left out.
    QStringList sql = {"select * from SEG_SISTEMAS"};
    if (programa > 0)
        sql << "where id=" + QString::number(programa);
    sql << "order by nombre";
    return listo(q, sql, "nombre", false);
}
