#pragma once
#include <QHash>
#include <QSet>
#include <QString>

class DBConn;

// What a database holds (its tables, their columns, its indexes), read with
// one catalogue query, for a job that sends many guarded DDL statements under
// the workstations' lock: the upgrade chain. A guarded statement the catalogue
// shows will fail (the column, table or index is there already) is not sent,
// and a probe it shows will succeed is not sent either; both answer as the
// statement would have. Whatever it does not know runs as before.
//
// It only ever says "there" for what it read, or for what a guarded
// statement added at a level that stays (not inside a unit that may still be
// rolled back without the job hearing of it). A statement that drops or
// otherwise alters a table makes it forget that table; a rolled-back step
// makes it forget everything it learnt (olvido).
class CatalogoEsquema {
public:
    // Active for `db` while the object lives; `profundidad` is the depth of
    // transactions at which what runs stays (the job's own level; one deeper
    // is the step's unit, which the job reports through olvido when it rolls back).
    CatalogoEsquema(DBConn &db, int profundidad);
    ~CatalogoEsquema();
    CatalogoEsquema(const CatalogoEsquema &) = delete;
    CatalogoEsquema &operator=(const CatalogoEsquema &) = delete;

    // The catalogue active on db; nullptr when none.
    static CatalogoEsquema *de(const DBConn *db);

    // Reads the catalogue once (it must run outside a unit that a failure
    // would abort). On an engine whose catalogue it cannot read it stays
    // empty and says nothing.
    void leo();
    // True when the statement would fail because what it creates is there
    // (alter table .. add a column that exists, create table or index of a
    // name that exists).
    bool fallaria(const QString &sql) const;
    // True when the statement is a probe ("select c from t where 1=0", or
    // "where k=0") of columns that are there: it would succeed and change nothing.
    bool sonda_cierta(const QString &sql) const;
    // Before a statement runs: a drop or another alteration of a table
    // forgets what is known about it (a DDL statement it cannot read forgets everything).
    void antes(const QString &sql);
    // After a guarded statement ran and its guard was released: what it
    // created is noted when it stays.
    void ejecutada(const QString &sql);
    // A step rolled back: what was learnt may be gone; nothing is known any more.
    void olvido();

    // Reads the catalogue for a start on a database at the last version (see
    // ArranqueAlDia): probes and guarded statements are answered from what it
    // read, as in the upgrade chain, and the tables it read are taken to have
    // their indexes and widened columns (the start that brought the database
    // to this version completed them). A table created later in the same
    // start gets its indexes as before.
    void leo_al_dia();
    // True when `tabla` was there when leo_al_dia read the catalogue.
    bool indices_al_dia(const QString &tabla) const;
    // Those tables (lower-case names), still known when the start ends.
    const QSet<QString> &tablas_al_dia() const { return tablas_al_dia_; }

private:
    DBConn &db_;
    CatalogoEsquema *previo_;
    int profundidad_;
    bool leido_ = false;
    bool al_dia_ = false;
    QSet<QString> tablas_al_dia_;
    QSet<QString> tablas_;
    QSet<QString> columnas_;           // "tabla.columna"
    QHash<QString, QString> indices_;  // index -> its table
    QString nombre(const QString &n) const;
    void olvido_tabla(const QString &tabla);
};

// True for a table a start at the last version found in its catalogue, on
// that start's connection, during the start and after it (until the
// connection alters, drops or renames anything): the start that brought the
// database there completed its indexes and columns.
bool tabla_al_dia(const DBConn *db, const QString &tabla);
