#pragma once
// The master records the main window deletes or merges, each with how the
// user reads it and how it goes. The delete actions take their deletes from
// this list, so every one of them clears or refuses what the documents keep of
// the record through the registry of references (core/referencias.h).
#include <QList>
#include <QString>
#include <functional>
#include <optional>

#include "core/maestro.h"

struct BajaMaestra {
    QString accion;  // the main window's action
    QString que;     // the record as the user reads it: "el camión" (its name follows)
    // What the documents keep of it (directly, or through another record:
    // an owner through its trucks); none when no document refers to it.
    std::optional<Maestro> maestro;
    // Deletes the record of that code (a package kind's code is a text)
    // through the global object; empty for a merge.
    std::function<void(const QString &codigo)> elimino = {};
    // Merges record `quitar` into `conservar`; empty for a delete.
    std::function<void(int quitar, int conservar)> fusiono = {};
};

const QList<BajaMaestra> &bajas_maestras();
// The entry of that action; throws std::out_of_range when there is none.
const BajaMaestra &baja_maestra(const QString &accion);
