/*
 * Matches codes exactly, capitals included: "A" gives "Alta", while "a" comes back unchanged.
 */
#include "documents/ui/texto_operacion.h"

QString texto_operacion(const QString &op, const QString &sin_operacion)
{
    if (op == "A")
        return QStringLiteral("Alta");
    if (op == "B")
        return QStringLiteral("Baja");
    if (op == "M")
        return QStringLiteral("Modificacion");
    return op.isEmpty() ? sin_operacion : op;
}
