/*
 * Checks run in a fixed order and the first failure is returned with the edit it belongs to; an
 * empty result means that both dates are good and in order.
 */
#include "printing/filtro_fechas.h"

#include "core/fechas.h"

namespace {

// The edit's text without the mask's characters: empty when nothing was typed.
bool vacia(const QString &t)
{
    // The mask's slashes, underscores and blanks do not count, so "__/__/____" is empty while
    // "1_/__/____" is not.
    for (const QChar c : t)
        if (c != u'/' && c != u'_' && !c.isSpace())
            return false;
    return true;
}

// A complete dd/MM/yyyy date; 0 when it is not one.
double fecha(const QString &t)
{
    // Zero stands for failure, which is why the callers reject any value up to 0.
    bool ok = false;
    const double f = leo_fecha_pantalla(t.trimmed(), &ok);
    return ok ? f : 0;
}

}  // namespace

std::optional<FalloFechas> verifico_fechas_mics(const QString &desde, const QString &hasta)
{
    if (vacia(desde))
        return FalloFechas{FalloFechas::Desde, "Debe especificar fecha de inicio."};
    if (vacia(hasta))
        return FalloFechas{FalloFechas::Hasta, "Debe especificar fecha de fin."};
    const double d = fecha(desde), h = fecha(hasta);
    if (d <= 0)
        return FalloFechas{FalloFechas::Desde, "fecha desde incorrecta."};
    if (h <= 0)
        return FalloFechas{FalloFechas::Hasta, "fecha hasta incorrecta."};
    // Equal dates pass, giving a range of one day.
    if (d > h)
        return FalloFechas{FalloFechas::Desde, "fecha desde no puede ser mayor que fecha hasta."};
    return std::nullopt;
}

std::optional<FalloFechas> verifico_fechas_crts(const QString &desde, const QString &hasta)
{
    // An untouched mask reads as 0 here, so it gets the invalid-date message without a separate
    // test.
    const double d = fecha(desde), h = fecha(hasta);
    if (d <= 0)
        return FalloFechas{FalloFechas::Desde, "Fecha desde invalida"};
    if (h <= 0)
        return FalloFechas{FalloFechas::Hasta, "Fecha hasta invalida"};
    if (d > h)
        return FalloFechas{FalloFechas::Desde, "fecha desde no puede ser mayor que fecha hasta."};
    return std::nullopt;
}

RangoFechas rango_aaaammdd(const QString &desde, const QString &hasta)
{
    return {fecha_a_yyyymmdd(fecha(desde)), fecha_a_yyyymmdd(fecha(hasta))};
}
