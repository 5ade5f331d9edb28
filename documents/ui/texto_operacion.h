#pragma once
// The name shown in lists for an operation pending at customs.
#include <QString>

// "Alta", "Baja", "Modificacion" for "A", "B", "M"; `sin_operacion` when
// there is none; any other code as it is.
QString texto_operacion(const QString &op, const QString &sin_operacion = {});
