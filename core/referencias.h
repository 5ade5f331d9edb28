#pragma once
// Columns of other subsystems' tables that hold the code of a master record.
//
// The subsystem that owns such a table registers its columns once at start-up
// (the CRT registers its sender, consignee, ... columns as references to
// clients); deleting or merging a master record walks the list inside its own
// transaction and clears or moves each reference with a statement of its own
// shape. Master data thereby never names another subsystem's tables.
#include <QList>
#include <QString>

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
// Forgets every registration (tests that build their objects anew).
void olvido_referencias();
