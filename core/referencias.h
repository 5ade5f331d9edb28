#pragma once
// Columns of other tables that hold the code of a master record.
//
// The subsystem that owns such a table registers its columns once at start-up
// (the CRT registers its sender, consignee, ... columns as references to
// clients; the truck registers its owner); deleting or merging a master record
// rewrites them all through reescribo_referencias, inside its own unit. Master
// data thereby never names another subsystem's tables.
//
// The owner of such a table may also register a protector for it, which runs
// inside the same unit before the table's rows change: a document's protector
// takes what the document's own save takes (its lock and version, the claim
// of a send) and refuses or records what the change does to what customs
// holds.
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

#include "core/maestro.h"

class DBConn;

struct Referencia {
    Maestro maestro;
    QString tabla;
    QString columna;
    // Set when `tabla` keeps the records of another master (the trucks' table,
    // keyed by codigo): a rewrite of the column changes those records, and
    // with them what the documents that carry them say (a truck's owner).
    std::optional<Maestro> en_registros_de = {};
    QString clave = "codigo";  // a column every row of the table has (probing the column)
};

// Registers one column; registering the same (master, table, column) again
// changes nothing.
void registro_referencia(Maestro m, const QString &tabla, const QString &columna,
                         std::optional<Maestro> en_registros_de = {}, const QString &clave = "codigo");
// The columns registered for a master, in the order of registration.
QList<Referencia> referencias(Maestro m);
// Forgets every registration, protectors included (tests that build their objects anew).
void olvido_referencias();

// What master data does to the references it rewrites: clears those of a
// deleted record, or moves them to the record that stays (a merge).
enum class Reescritura { Anulo, Reasigno };

// Run before the rows of `tabla` that meet `filas` (a condition over the
// table) are rewritten, inside the rewriting unit; an exception refuses the
// rewrite (the unit rolls back).
using ProtectorReferencias = std::function<void(DBConn *db, const QString &tabla, const QString &filas, Reescritura r)>;
// Registers the protector of `tabla` (another registration replaces it).
void registro_protector_referencias(const QString &tabla, ProtectorReferencias p);
// Runs the protector of `tabla`, when it has one.
void protejo_referencias(DBConn *db, const QString &tabla, const QString &filas, Reescritura r);

// Deletes or merges a master record in one unit: the protectors of every
// table that refers to `desde` run (those of the documents that carry the
// records changed through a column registered with en_registros_de too),
// then every registered column holding `desde` is set to `hacia`, then `borro`
// deletes the record itself. `desde` and `hacia` are SQL literals (a code, or a
// quoted text code); a delete gives the empty value of the code ("0", "''")
// as `hacia`. A table or column the database lacks yet has nothing to
// rewrite. Gives the rows rewritten.
int reescribo_referencias(DBConn *db, Maestro m, const QString &desde, Reescritura r, const QString &hacia,
                          const std::function<void()> &borro);

// The same for a record whose code is a number: a delete (its references set to 0).
int anulo_referencias(DBConn *db, Maestro m, int codigo, const std::function<void()> &borro);
