#pragma once
#include <QString>

// The value formats of the customs messages. Every text value is cut first
// (to its element's width), trimmed, and then escaped ("&", "<", ">"), so an
// entity is never cut in half and no stored character can break the
// document; characters XML does not allow (control characters other than
// tab, CR and LF) are dropped.
namespace formato_dae {

// The whole text, escaped.
QString texto(const QString &valor);
// The first `ancho` characters, trimmed of blanks and control characters at
// both ends, escaped.
QString texto(const QString &valor, int ancho);
// An integer right-aligned in three characters, blanks as "0" (7 -> 007).
QString codigo3(int valor);
// Fixed notation with `decimales` decimals, right-aligned to `ancho` characters with blanks.
QString decimal(double valor, int ancho, int decimales);
// A date value as yyyy-MM-dd.
QString fecha(double dias);
QString sn(bool valor);
// "<nombre>valor</nombre>" (the value already formatted).
QString elemento(const QString &nombre, const QString &valor = {});
QString elemento(QLatin1StringView nombre, const QString &valor);
// The same for a name written in the code, taken as it is.
template <qsizetype N>
QString elemento(const char (&nombre)[N], const QString &valor = {})
{
    return elemento(QLatin1StringView(nombre, N - 1), valor);
}

}  // namespace formato_dae
