#pragma once
#include <QString>
#include <QStringList>
#include <functional>

// Handlers of the main window's actions, registered by name from each
// subsystem's action file (app/actions_*.cpp):
//
//     static RegistroAccion r1("nueva_ciudad", [] { ... });
//
// The main window creates all its actions; those with a registered handler are
// enabled and call it, the others stay disabled with a status tip.
using ManejadorAccion = std::function<void()>;

struct RegistroAccion {
    RegistroAccion(const char *nombre, ManejadorAccion manejador);
};

// The handler registered for an action (empty when none).
ManejadorAccion manejador_accion(const QString &nombre);
QStringList acciones_registradas();
