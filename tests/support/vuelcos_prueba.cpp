/*
 * Reads rows, columns and indexes back as text, so that two databases can be compared as string
 * lists. Every query goes through filas(), which joins the values with "|"; the schema readers
 * split those lines again, and esquema() flattens their result.
 */
#include "support/vuelcos_prueba.h"

#include <gtest/gtest.h>
#include <QSqlQuery>
#include <QSqlRecord>

QStringList filas(DBConn *db, const QString &sql)
{
    QSqlQuery q(db->db());
    q.setForwardOnly(true);
    const bool leida = q.exec(sql);
    // EXPECT_TRUE records the failure without stopping the test, hence the explicit return of an
    // empty list.
    EXPECT_TRUE(leida) << sql.toStdString();
    if (!leida)
        return {};
    QStringList l;
    while (q.next()) {
        QStringList c;
        for (int i = 0; i < q.record().count(); ++i)
            c << q.value(i).toString();
        l << c.join('|');
    }
    return l;
}

QStringList contenido(DBConn *db, const QString &tabla)
{
    QStringList l = filas(db, "select * from " + tabla);
    // Without "order by" the engine may return rows in any order.
    l.sort();
    return l;
}

QList<ColumnaLeida> columnas_leidas(DBConn *db, const QString &tabla)
{
    // Both statements yield name, type, length and not-null in that order. SQLite gets length 0
    // because its declared type already includes it, as in "varchar(20)".
    const QString sql =
        db->isPostgres()
            ? "select column_name, data_type, coalesce(character_maximum_length, 0), is_nullable = 'NO' from "
              "information_schema.columns where table_schema = current_schema() and table_name = '" +
                  tabla.toLower() + "' order by ordinal_position"
            : "select name, type, 0, \"notnull\" from pragma_table_info('" + tabla + "')";
    QList<ColumnaLeida> l;
    for (const QString &f : filas(db, sql)) {
        const QStringList c = f.split('|');
        // The not-null flag may read "1" or "true" depending on the driver.
        l << ColumnaLeida{c[0], c[1], c[2].toInt(), c[3] == "1" || c[3] == "true"};
    }
    return l;
}

QList<IndiceLeido> indices_leidos(DBConn *db, const QString &tabla)
{
    QList<IndiceLeido> l;
    if (db->isPostgres()) {
        // "with ordinality" numbers the key columns so that their order survives: an index on (b,
        // a) reads "b,a".
        for (const QString &f :
             filas(db,
                   "select i.relname, ix.indisunique::int, array_to_string(array(select a.attname from "
                   "unnest(ix.indkey) with ordinality k(n, o) join pg_attribute a on a.attrelid = ix.indrelid "
                   "and a.attnum = k.n order by k.o), ',') from pg_index ix join pg_class i on i.oid = "
                   "ix.indexrelid join pg_class r on r.oid = ix.indrelid where r.relname = '" +
                       tabla.toLower() + "'")) {
            const QStringList c = f.split('|');
            l << IndiceLeido{c[0], c[1] == "1", c[2]};
        }
        return l;
    }
    // Origin 'c' marks indexes made by "create index", leaving out those of primary keys and
    // unique constraints.
    for (const QString &f :
         filas(db, "select name, \"unique\" from pragma_index_list('" + tabla + "') where origin = 'c'")) {
        const QStringList c = f.split('|');
        l << IndiceLeido{c[0], c[1] == "1",
                         filas(db, "select name from pragma_index_info('" + c[0] + "') order by seqno").join(',')};
    }
    return l;
}

QStringList esquema(DBConn *db, const QString &tabla, QChar separador)
{
    QStringList l{tabla.toLower()}, indices;
    for (const ColumnaLeida &c : columnas_leidas(db, tabla)) {
        QStringList partes{c.nombre, c.tipo};
        if (db->isPostgres())
            partes << QString::number(c.largo);
        l << partes.join(separador).toLower();
    }
    for (const IndiceLeido &i : indices_leidos(db, tabla))
        indices << QStringList{i.nombre, i.unico ? "1" : "0", i.columnas}.join(separador).toLower();
    // Only the indexes are sorted; columns keep the table's order, so a moved column counts as a
    // difference.
    indices.sort();
    return l + indices;
}
