#pragma once
// How the CRT window's panels show and read amounts, percentages and dates.
#include <QLineEdit>
#include <QString>

#include "core/fechas.h"
#include "core/numeros.h"

namespace campos_crt {

inline QString importe(double v) { return numero_campo(v, 2, 15); }
inline QString porcentaje(double v) { return numero_campo(v, 2, 5); }
inline double numero_de(const QLineEdit *e) { return leo_numero_tecleado(e->text()); }

// Empty (0) or a number as a whole; the window's checks refuse anything else.
inline bool no_es_numero(const QLineEdit *e)
{
    bool ok = false;
    leo_numero_tecleado(e->text(), &ok);
    return !ok && !e->text().trimmed().isEmpty();
}

// A date typed as dd/MM/yyyy; 0 when it is none or not a real date.
inline double fecha_de(const QLineEdit *e)
{
    const double d = leo_fecha_pantalla(e->text());
    return d < 10 ? 0 : d;
}

// Empty or a real dd/MM/yyyy date.
inline bool fecha_valida(const QLineEdit *e)
{
    bool ok = false;
    leo_fecha_pantalla(e->text(), &ok);
    return ok;
}

}  // namespace campos_crt
