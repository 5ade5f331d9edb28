/*
 * Turns dates into stored or displayed text and back, treating the base date and anything earlier
 * as none.
 */
#include "core/campos.h"

#include "core/fechas.h"

// ---- stored and shown dates ----

QString texto_fecha_guardada(double dias) { return formato_fecha(dias, "yyyyMMdd"); }

QString texto_fecha_guardada(const QDate &fecha)
{
    return fecha.isValid() && fecha > fecha_base() ? formato_fecha(fecha, "yyyyMMdd") : QString("18991230");
}

QDate fecha_guardada(const QString &yyyymmdd)
{
    const double d = fecha_de_aaaammdd(yyyymmdd.trimmed());
    // Day 0, the stored "18991230", becomes an invalid date.
    return d > 0 ? fecha_de_dias(d) : QDate();
}

// A fraction such as 0.5, a time without a day, shows empty.
QString fecha_pantalla(double dias) { return dias < 1 ? QString() : formato_fecha(dias, "dd/MM/yyyy"); }

QString fecha_pantalla(const QDate &fecha)
{
    return fecha.isValid() && fecha > fecha_base() ? formato_fecha(fecha, "dd/MM/yyyy") : QString();
}
