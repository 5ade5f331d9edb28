#pragma once
// The date range of a listing, typed as dd/MM/yyyy in two masked edits,
// checked before any query runs.
#include <QString>
#include <optional>

struct RangoFechas {
    QString desde, hasta;  // yyyyMMdd
};

// Which edit is wrong and why.
struct FalloFechas {
    enum Campo { Desde, Hasta } campo;
    QString mensaje;
};

// The manifest listings: an empty edit, then a text that is not a date, then
// a start after the end, each with its message.
std::optional<FalloFechas> verifico_fechas_mics(const QString &desde, const QString &hasta);
// The CRT listing: a text that is not a date (the empty mask included), then
// a start after the end.
std::optional<FalloFechas> verifico_fechas_crts(const QString &desde, const QString &hasta);
// The two dates as yyyyMMdd (both must have passed the checks).
RangoFechas rango_aaaammdd(const QString &desde, const QString &hasta);
