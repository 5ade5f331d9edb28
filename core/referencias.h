#pragma once
// Columns of other subsystems' tables that hold the code of a master record.
//
// The subsystem that owns such a table registers its columns once at start-up
// (the CRT registers its sender, consignee, ... columns as references to
// clients); deleting or merging a master record walks the list inside its own
// transaction and clears or moves each reference with a statement of its own
// shape. Master data thereby never names another subsystem's tables.
//
// The owner of such a table may also register a guard for it, which master
// data runs inside the same unit before it changes that table's rows: a
// document's guard takes what the document's own save takes (its lock and
// version, the claim of a send) and refuses or records what the change does
// to what customs holds.
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

#include "core/maestro.h"

struct Referencia {
    Maestro maestro;
    QString tabla;
    QString columna;
};

// Registers one column; registering the same (master, table, column) again
// changes nothing.
void registro_referencia(Maestro m, const QString &tabla, const QString &columna);
// The columns registered for a master, in the order of registration.
QList<Referencia> referencias(Maestro m);
// Forgets every registration, guards included (tests that build their objects anew).
void olvido_referencias();

class DBConn;

// What master data does to the references it rewrites: clears those of a
// deleted record, or moves them to the record that stays (a merge).
enum class Reescritura { Anulo, Reasigno };

// Run before the rows of `tabla` where one of `columnas` holds `codigo` are
// rewritten, inside the rewriting unit; an exception refuses the rewrite
// (the unit rolls back).
using GuardaReferencias =
    std::function<void(DBConn *db, const QString &tabla, const QStringList &columnas, int codigo, Reescritura r)>;
// Registers the guard of `tabla` (another registration replaces it).
void registro_guarda_referencias(const QString &tabla, GuardaReferencias g);
// Runs the guard of `tabla`, when it has one.
void guardo_referencias(DBConn *db, const QString &tabla, const QStringList &columnas, int codigo, Reescritura r);
