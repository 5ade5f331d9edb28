#include "core/referencias.h"

#include <QHash>
#include <algorithm>

#include "core/dbconn.h"
#include "core/tabla_maestra.h"
#include "core/vlx_query.h"

namespace {
QList<Referencia> &registro()
{
    static QList<Referencia> l;
    return l;
}
QHash<QString, ProtectorReferencias> &protectores()
{
    static QHash<QString, ProtectorReferencias> p;
    return p;
}

bool misma(const QString &a, const QString &b) { return a.compare(b, Qt::CaseInsensitive) == 0; }

// The registered columns of `m` the database has, grouped by table in the
// order of registration. The probes run under a savepoint inside a unit and
// are remembered by the connection.
QList<QList<Referencia>> existentes(DBConn *db, Maestro m)
{
    TVlxQuery q(db);
    QList<QList<Referencia>> tablas;
    for (const Referencia &r : referencias(m)) {
        if (!existe_sql(q, "select " + r.columna + " from " + r.tabla + " where " + r.clave + "=0"))
            continue;
        auto t = std::find_if(tablas.begin(), tablas.end(), [&](const auto &l) { return misma(l[0].tabla, r.tabla); });
        if (t == tablas.end())
            tablas.append({r});
        else
            t->append(r);
    }
    return tablas;
}

// The rows of a table where one of `columnas` holds `valor`.
QString donde(const QList<Referencia> &columnas, const QString &valor)
{
    QStringList l;
    for (const Referencia &r : columnas)
        l << r.columna + "=" + valor;
    return "(" + l.join(" or ") + ")";
}

// The protectors of the tables that carry the records of `m` meeting
// `registros` (a select of their codes), and, through them, of the records
// that carry those.
void protejo_registros(DBConn *db, Maestro m, const QString &registros, Reescritura r, int nivel)
{
    if (nivel > 4)  // the registrations form no cycle; a bound all the same
        return;
    for (const QList<Referencia> &t : existentes(db, m)) {
        QStringList l;
        for (const Referencia &c : t)
            l << c.columna + " in (" + registros + ")";
        const QString filas = "(" + l.join(" or ") + ")";
        protejo_referencias(db, t[0].tabla, filas, r);
        for (const Referencia &c : t)
            if (c.en_registros_de)
                protejo_registros(db, *c.en_registros_de,
                                  "select codigo from " + c.tabla + " where " + c.columna + " in (" + registros + ")",
                                  r, nivel + 1);
    }
}
}  // namespace

void registro_referencia(Maestro m, const QString &tabla, const QString &columna,
                         std::optional<Maestro> en_registros_de, const QString &clave)
{
    for (const Referencia &r : registro())
        if (r.maestro == m && misma(r.tabla, tabla) && misma(r.columna, columna))
            return;
    registro().append({m, tabla, columna, en_registros_de, clave});
}

QList<Referencia> referencias(Maestro m)
{
    QList<Referencia> r;
    for (const Referencia &e : registro())
        if (e.maestro == m)
            r.append(e);
    return r;
}

void olvido_referencias()
{
    registro().clear();
    protectores().clear();
}

void registro_protector_referencias(const QString &tabla, ProtectorReferencias p)
{
    protectores()[tabla.toLower()] = std::move(p);
}

void protejo_referencias(DBConn *db, const QString &tabla, const QString &filas, Reescritura r)
{
    const auto p = protectores().constFind(tabla.toLower());
    if (p != protectores().cend() && *p)
        (*p)(db, tabla, filas, r);
}

int reescribo_referencias(DBConn *db, Maestro m, const QString &desde, Reescritura r, const QString &hacia,
                          const std::function<void()> &borro)
{
    const QList<QList<Referencia>> tablas = existentes(db, m);
    DBConn::Transaction tx(*db);
    int cambiadas = 0;
    for (const QList<Referencia> &t : tablas) {
        const QString &tabla = t[0].tabla;
        // The owner of the table protects its rows before the first of them
        // changes, and so do the owners of what carries the records kept there.
        protejo_referencias(db, tabla, donde(t, desde), r);
        for (const Referencia &c : t)
            if (c.en_registros_de)
                protejo_registros(db, *c.en_registros_de,
                                  "select codigo from " + tabla + " where " + c.columna + "=" + desde, r, 1);
        for (const Referencia &c : t)
            // Through the connection, which tells how many rows the statement changed.
            cambiadas += std::max(0, db->exec("update " + tabla + " set " + c.columna + "=" + hacia + "\r\nwhere " +
                                              c.columna + "=" + desde + "\r\n"));
    }
    if (borro)
        borro();
    tx.commit();
    return cambiadas;
}

int anulo_referencias(DBConn *db, Maestro m, int codigo, const std::function<void()> &borro)
{
    return reescribo_referencias(db, m, QString::number(codigo), Reescritura::Anulo, "0", borro);
}
