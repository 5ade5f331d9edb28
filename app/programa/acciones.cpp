/*
 * Maps action names to handlers; a repeated name replaces the earlier handler.
 */
#include "app/programa/acciones.h"

#include <QHash>

namespace {
QHash<QString, ManejadorAccion> &tabla()
{
    // Created on first call, so other files' static registrations find it ready.
    static QHash<QString, ManejadorAccion> t;
    return t;
}
}  // namespace

RegistroAccion::RegistroAccion(const char *nombre, ManejadorAccion manejador)
{
    tabla().insert(QString::fromLatin1(nombre), std::move(manejador));
}

ManejadorAccion manejador_accion(const QString &nombre) { return tabla().value(nombre); }

QStringList acciones_registradas() { return tabla().keys(); }
