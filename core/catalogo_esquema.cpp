/*
 * Keeps an in-memory picture of a database's tables, columns and indexes, so that DDL and probes
 * with a known outcome can be answered without sending them. One query fills it; afterwards
 * statements are matched as text against a few patterns, and names are looked up in lower case.
 * The picture must follow what runs: antes removes knowledge before a statement, ejecutada adds it
 * afterwards, and olvido drops it all. Until a read succeeds every question gets "false", which
 * means the statement is sent as usual.
 */
#include "core/catalogo_esquema.h"

#include <QRegularExpression>

#include "core/dbconn.h"
#include "core/vlx_query.h"

namespace {

// A connection is used by the thread that opened it (two workstations in one
// process, in the tests, are two threads): each thread keeps its own list.
QHash<const DBConn *, CatalogoEsquema *> &activos()
{
    // Holds plain pointers without owning them; the constructor and destructor keep the entries
    // valid.
    thread_local QHash<const DBConn *, CatalogoEsquema *> h;
    return h;
}

// The statement on one line, without the final semicolon.
QString normalizo(const QString &sql)
{
    // The patterns count on single spaces, which simplified() leaves even when the statement was
    // written over several lines.
    QString s = sql.simplified();
    while (s.endsWith(';'))
        s = s.chopped(1).trimmed();
    return s;
}

QRegularExpressionMatch busco(const char *patron, const QString &sql)
{
    // One compiled expression per pattern (the patterns are literals) and thread.
    thread_local QHash<const char *, QRegularExpression> compiladas;
    // The key is the pointer's address, not its text, so a pattern must be a constant that lives
    // as long as the program.
    auto i = compiladas.find(patron);
    if (i == compiladas.end())
        i = compiladas.insert(patron, QRegularExpression(QString::fromLatin1(patron),
                                                         QRegularExpression::CaseInsensitiveOption));
    return i->match(sql);
}

// clang-format off
const char *const kAgregaColumna = R"(^alter table (\w+) add (?:column )?(\w+)(?: |$))";
const char *const kQuitaColumna  = R"(^alter table (\w+) drop (?:column )?(?:if exists )?(\w+))";
const char *const kCambiaTipo    = R"(^alter table (\w+) alter )";
// Matches whatever alters a table, so the narrower alter patterns have to be tried before it.
const char *const kAlteraTabla   = R"(^alter table (\w+))";
// The parenthesis must follow the name, so "create table if not exists t (" does not match: that
// form does not fail on an existing table.
const char *const kCreaTabla     = R"(^create table (\w+) ?\()";
const char *const kCreaIndice    = R"(^create (?:unique )?index (\w+) on (\w+) ?\()";
// Anchored at the end: "drop table t cascade" does not match and makes antes forget everything.
const char *const kBorraTabla    = R"(^drop table (?:if exists )?(\w+)$)";
const char *const kBorraIndice   = R"(^drop index (?:if exists )?(\w+)$)";
const char *const kOtroDdl       = R"(^(?:alter|drop|rename)\b)";
// Group 3 is the column of the condition: "where id = 0" captures "id", while "where 1=0" leaves
// it empty.
const char *const kSonda         = R"(^select (\w+|\*) from (\w+) where (?:1 ?= ?0|(\w+) ?= ?(?:-?\d+|''))$)";
const char *const kSondaTabla    = R"(^select (\w+|\*) from (\w+)$)";
// clang-format on

// Words after "add" that do not name a new column.
bool agrega_columna(const QRegularExpressionMatch &m)
{
    // "add constraint pk ..." captures "constraint" as if it were a column, and "add column if not
    // exists c" captures "if"; both are ruled out here.
    static const QSet<QString> otras = {"constraint", "primary", "unique", "foreign", "check", "if"};
    return m.hasMatch() && !otras.contains(m.captured(2).toLower());
}

}  // namespace

CatalogoEsquema::CatalogoEsquema(DBConn &db, int profundidad)
    : db_(db), previo_(activos().value(&db, nullptr)), profundidad_(profundidad)
{
    // Takes the place of a catalogue already active on the same connection, which previo_
    // remembers; nested objects must therefore end in reverse order.
    activos().insert(&db_, this);
}

CatalogoEsquema::~CatalogoEsquema()
{
    if (previo_)
        activos().insert(&db_, previo_);
    else
        activos().remove(&db_);
}

CatalogoEsquema *CatalogoEsquema::de(const DBConn *db) { return db ? activos().value(db, nullptr) : nullptr; }

QString CatalogoEsquema::nombre(const QString &n) const
{
    // An unquoted name: PostgreSQL keeps it in lower case, SQLite compares
    // without case (its catalogue is kept in lower case here).
    return n.toLower();
}

void CatalogoEsquema::leo()
{
    // Repeated calls cost nothing until olvido clears the mark.
    if (leido_)
        return;
    // One row a table (its columns joined by commas) or index: the rows,
    // not the catalogue's size, are what a read costs through the driver.
    QString sql;
    // Both queries give the same four fields: kind, name, the columns joined by commas, and the
    // table an index belongs to.
    if (db_.isPostgres())
        // The tables of the schema where unqualified names are created, with
        // their columns, and the indexes with their tables.
        sql =
            "select c.relkind::text, c.relname::text, coalesce((select string_agg(a.attname::text, ',') "
            "from pg_attribute a where a.attrelid = c.oid and c.relkind in ('r', 'p') and a.attnum > 0 "
            "and not a.attisdropped), ''), coalesce(t.relname::text, '') "
            "from pg_class c join pg_namespace n on n.oid = c.relnamespace "
            "left join pg_index x on x.indexrelid = c.oid left join pg_class t on t.oid = x.indrelid "
            "where n.nspname = current_schema() and c.relkind in ('r', 'p', 'i')";
    else if (db_.isSqlite())
        sql =
            "select m.type, m.name, case when m.type = 'table' then coalesce((select group_concat(p.name, ',') "
            "from pragma_table_info(m.name) p), '') else '' end, m.tbl_name from sqlite_master m "
            "where m.type in ('table', 'index')";
    else
        return;
    // Filled apart from the members, so a read that fails halfway leaves no partial picture.
    QSet<QString> tablas, columnas;
    QHash<QString, QString> indices;
    const bool sin_caso = db_.isSqlite();
    // On PostgreSQL names stay as stored: a table created as "Foo" in quotes is not taken for the
    // unquoted foo, which is looked up in lower case.
    auto guardo = [&](const QString &n) { return sin_caso ? n.toLower() : n; };
    try {
        TVlxQuery q(&db_, true);
        q.Open({sql});
        for (; !q.Eof(); q.Next()) {
            const QString tipo = q.Field(0).AsString();
            const QString objeto = guardo(q.Field(1).AsString());
            if (tipo == "i" || tipo == "index") {
                indices.insert(objeto, guardo(q.Field(3).AsString()));
                continue;
            }
            tablas.insert(objeto);
            const QString lista = q.Field(2).AsString();
            for (const QString &columna : lista.split(',', Qt::SkipEmptyParts))
                columnas.insert(objeto + "." + guardo(columna));
        }
        q.Close();
    } catch (const DbError &) {
        return;  // nothing known: every statement runs
    }
    tablas_ = std::move(tablas);
    columnas_ = std::move(columnas);
    indices_ = std::move(indices);
    leido_ = true;
}

bool CatalogoEsquema::fallaria(const QString &sql) const
{
    if (!leido_)
        return false;
    const QString s = normalizo(sql);
    // "ALTER TABLE Clientes ADD COLUMN Mail text;" looks for "clientes.mail".
    if (const auto m = busco(kAgregaColumna, s); agrega_columna(m))
        return columnas_.contains(nombre(m.captured(1)) + "." + nombre(m.captured(2)));
    if (const auto m = busco(kCreaTabla, s); m.hasMatch())
        return tablas_.contains(nombre(m.captured(1)));
    if (const auto m = busco(kCreaIndice, s); m.hasMatch())
        return indices_.contains(nombre(m.captured(1)));
    return false;
}

bool CatalogoEsquema::sonda_cierta(const QString &sql) const
{
    if (!leido_)
        return false;
    const QString s = normalizo(sql);
    auto m = busco(kSonda, s);
    const bool con_condicion = m.hasMatch();
    // The form without a condition is tried second; m then has no group 3, so only the selected
    // column is checked.
    if (!con_condicion)
        m = busco(kSondaTabla, s);
    if (!m.hasMatch())
        return false;
    const QString tabla = nombre(m.captured(2));
    // An empty name is the "1=0" condition, which needs no column; "*" needs only the table.
    // "select Mail from Clientes where id=0" needs both clientes.mail and clientes.id.
    auto hay = [&](const QString &columna) {
        return columna.isEmpty() ||
               (columna == "*" ? tablas_.contains(tabla) : columnas_.contains(tabla + "." + nombre(columna)));
    };
    return hay(m.captured(1)) && (!con_condicion || hay(m.captured(3)));
}

// Forgetting ahead of the run errs on the cautious side: if the statement then fails, the only
// cost is that later ones are sent.
void CatalogoEsquema::antes(const QString &sql)
{
    if (!leido_)
        return;
    const QString s = normalizo(sql);
    if (!busco(kOtroDdl, s).hasMatch())
        return;
    if (const auto m = busco(kQuitaColumna, s); m.hasMatch()) {
        columnas_.remove(nombre(m.captured(1)) + "." + nombre(m.captured(2)));
        return;
    }
    // "add constraint" is not a new column, so it goes on to the next test and the whole table is
    // forgotten.
    if (agrega_columna(busco(kAgregaColumna, s)) || busco(kCambiaTipo, s).hasMatch())
        return;  // nothing it knows goes away
    if (const auto m = busco(kAlteraTabla, s); m.hasMatch()) {
        olvido_tabla(nombre(m.captured(1)));
        return;
    }
    if (const auto m = busco(kBorraTabla, s); m.hasMatch()) {
        olvido_tabla(nombre(m.captured(1)));
        return;
    }
    if (const auto m = busco(kBorraIndice, s); m.hasMatch()) {
        indices_.remove(nombre(m.captured(1)));
        return;
    }
    olvido();  // a DDL statement it cannot read
}

// With profundidad_ 0, statements run at depth 0 or 1 are noted and those at depth 2 are not.
void CatalogoEsquema::ejecutada(const QString &sql)
{
    // Inside a unit below the step's own, a rollback the job never hears of
    // could undo it: not noted.
    if (!leido_ || db_.transactionDepth() > profundidad_ + 1)
        return;
    const QString s = normalizo(sql);
    if (const auto m = busco(kAgregaColumna, s); agrega_columna(m)) {
        // The column could only be added to an existing table, so the table is noted too.
        const QString tabla = nombre(m.captured(1));
        tablas_.insert(tabla);
        columnas_.insert(tabla + "." + nombre(m.captured(2)));
    } else if (const auto m = busco(kCreaTabla, s); m.hasMatch()) {
        // The columns in the parentheses are not read, so adding one of them again is still sent.
        // The table stays out of tablas_al_dia_, so its indexes are not presumed complete.
        tablas_.insert(nombre(m.captured(1)));
    } else if (const auto m = busco(kCreaIndice, s); m.hasMatch()) {
        indices_.insert(nombre(m.captured(1)), nombre(m.captured(2)));
    }
}

// Clearing leido_ lets a later leo query the database again.
void CatalogoEsquema::olvido()
{
    leido_ = false;
    al_dia_ = false;
    tablas_al_dia_.clear();
    tablas_.clear();
    columnas_.clear();
    indices_.clear();
}

void CatalogoEsquema::leo_al_dia()
{
    leo();
    al_dia_ = leido_;
    // A copy, because tablas_ goes on growing with tables created after the read.
    if (al_dia_)
        tablas_al_dia_ = tablas_;
}

bool CatalogoEsquema::indices_al_dia(const QString &tabla) const
{
    return al_dia_ && tablas_al_dia_.contains(nombre(tabla));
}

// Expects the name already in lower case.
void CatalogoEsquema::olvido_tabla(const QString &tabla)
{
    tablas_al_dia_.remove(tabla);
    tablas_.remove(tabla);
    // The dot keeps "cli" from also removing "clientes.mail".
    const QString prefijo = tabla + ".";
    for (auto i = columnas_.begin(); i != columnas_.end();)
        i = i->startsWith(prefijo) ? columnas_.erase(i) : std::next(i);
    for (auto i = indices_.begin(); i != indices_.end();)
        i = i.value() == tabla ? indices_.erase(i) : std::next(i);
}

// Either source is enough: the catalogue active on this thread, or what the connection itself
// answers once no catalogue is active.
bool tabla_al_dia(const DBConn *db, const QString &tabla)
{
    const CatalogoEsquema *c = CatalogoEsquema::de(db);
    return (c && c->indices_al_dia(tabla)) || (db && db->tabla_completa(tabla));
}
