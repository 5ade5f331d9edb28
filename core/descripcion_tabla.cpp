/*
 * Answers questions about a described table: it finds columns, fits texts to their widths and
 * writes the CREATE statements. A registry shared by the whole program keeps one copy of each
 * description, keyed by table name without regard to case. Owners put descriptions in with
 * registro_descripcion, and columnas_del_paso then sees only what was registered before the call.
 * The SQL is only built here, never run.
 */
#include "core/descripcion_tabla.h"

#include "core/vlx_query.h"

// ---- DescripcionTabla ----

const ColumnaMaestra *DescripcionTabla::columna(const QString &nombre) const
{
    // First-version columns are searched before the late ones, so they win if a name stands in
    // both lists. The pointer returned leads into this description's own lists and lasts only as
    // long as they stay unchanged.
    for (const ColumnaMaestra &c : columnas)
        if (c.nombre.compare(nombre, Qt::CaseInsensitive) == 0)
            return &c;
    for (const ColumnaMaestra &c : columnas_tardias)
        if (c.nombre.compare(nombre, Qt::CaseInsensitive) == 0)
            return &c;
    return nullptr;
}

ColumnaMaestra columna_version(int paso) { return {"version", TipoColumna::Entero, 0, paso, true}; }

QString DescripcionTabla::columna_version() const
{
    for (const QList<ColumnaMaestra> *l : {&columnas, &columnas_tardias})
        for (const ColumnaMaestra &c : *l)
            if (c.version)
                return c.nombre;
    return {};
}

int DescripcionTabla::largo(const QString &nombre) const
{
    const ColumnaMaestra *c = columna(nombre);
    return c && c->tipo == TipoColumna::Texto ? c->largo : 0;
}

QString DescripcionTabla::ajusto(const QString &nombre, const QString &texto) const
{
    // The column holds `n` characters: a character beyond U+FFFF (two
    // UTF-16 units) counts once and is never cut in half.
    const int n = largo(nombre);
    // size() counts UTF-16 units, never fewer than the characters, so a text within n units fits
    // without counting.
    if (n <= 0 || texto.size() <= n)
        return texto;
    qsizetype i = 0;
    // With width 2, "a", an emoji and "b" take 4 units: i goes to 1, then 3, and left(3) keeps the
    // letter and the whole emoji. A surrogate without its partner counts as one character.
    for (int k = 0; k < n && i < texto.size(); ++k)
        i += texto[i].isHighSurrogate() && i + 1 < texto.size() && texto[i + 1].isLowSurrogate() ? 2 : 1;
    return texto.left(i);
}

QString DescripcionTabla::tipo_sql(const ColumnaMaestra &c, const TVlxQuery &q) const
{
    // Rows stored before the column came, and rows inserted without naming
    // it, start at version 0.
    if (c.version)
        return "integer default 0 not null";
    switch (c.tipo) {
    case TipoColumna::Texto:
        return "varchar(" + QString::number(c.largo) + ")";
    case TipoColumna::Fecha:
        return "varchar(8)";
    case TipoColumna::Real:
        return q.DoubleDef();
    case TipoColumna::Entero:
    case TipoColumna::Bandera:
        break;
    }
    return "integer";
}

QString DescripcionTabla::sql_create(const TVlxQuery &q) const
{
    QStringList cols;
    // Late columns stay out of the CREATE statement; whoever creates the table must add them
    // afterwards.
    for (const ColumnaMaestra &c : columnas)
        cols << c.nombre + " " + tipo_sql(c, q);
    return QString(ddl_minusculas ? "create table " : "CREATE TABLE ") + tabla + " (" + cols.join(", ") + ")";
}

QStringList DescripcionTabla::sql_indices() const
{
    QStringList r;
    for (const IndiceMaestro &i : indices) {
        QString inicio = i.unico ? "CREATE UNIQUE INDEX " : "CREATE INDEX ";
        if (ddl_minusculas)
            inicio = inicio.toLower();
        r << inicio + i.nombre + " on " + tabla + " (" + i.columnas + ")";
    }
    return r;
}

// ---- Registry of table descriptions ----

namespace {
QList<DescripcionTabla> &descripciones()
{
    static QList<DescripcionTabla> l;
    return l;
}
}  // namespace

void olvido_descripciones() { descripciones().clear(); }

void registro_descripcion(const DescripcionTabla &d)
{
    QList<DescripcionTabla> &l = descripciones();
    for (DescripcionTabla &e : l)
        if (e.tabla.compare(d.tabla, Qt::CaseInsensitive) == 0) {
            // Replacing in place keeps the table's position, and with it the order
            // columnas_del_paso reports.
            e = d;
            return;
        }
    l.append(d);
}

const DescripcionTabla *descripcion_registrada(const QString &tabla)
{
    // The pointer leads into the registry's list: registering another table or
    // olvido_descripciones can leave it dangling, so don't keep it.
    for (const DescripcionTabla &e : descripciones())
        if (e.tabla.compare(tabla, Qt::CaseInsensitive) == 0)
            return &e;
    return nullptr;
}

QList<QPair<QString, ColumnaMaestra>> columnas_del_paso(int paso)
{
    QList<QPair<QString, ColumnaMaestra>> r;
    for (const DescripcionTabla &e : descripciones())
        for (const QList<ColumnaMaestra> *l : {&e.columnas, &e.columnas_tardias})
            for (const ColumnaMaestra &c : *l)
                if (c.paso == paso)
                    r.append({e.tabla, c});
    return r;
}
