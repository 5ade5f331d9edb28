/*
 * Turns stored values into the text and elements of an XML message. The texto overload with a
 * width cuts and trims, then hands over to the one that escapes; armo_elemento only joins the tags
 * around its value, so the caller must have formatted or escaped that value before. No state is
 * kept between calls.
 */
#include "messaging/formato_dae.h"

#include <algorithm>

#include "core/fechas.h"
#include "core/numeros.h"

namespace formato_dae {

namespace {

bool permitido(char16_t c)
{
    // Judges one UTF-16 unit by itself; surrogates pass here, so texto has to settle them before
    // asking.
    return c == u'\t' || c == u'\n' || c == u'\r' || (c >= 0x20 && c != 0xFFFE && c != 0xFFFF);
}

QString recorto_extremos(const QString &t)
{
    qsizetype i = 0, f = t.size();
    while (i < f && t[i].unicode() < 33)
        ++i;
    while (f > i && t[f - 1].unicode() < 33)
        --f;
    return t.mid(i, f - i);
}

}  // namespace

QString texto(const QString &valor)
{
    // Most values hold nothing to escape or drop: they go out as they are.
    const auto limpio = [](QChar c) {
        const char16_t u = c.unicode();
        return u >= 0x20 ? u != u'&' && u != u'<' && u != u'>' && !c.isSurrogate() && u != 0xFFFE && u != 0xFFFF
                         : u == u'\t' || u == u'\n' || u == u'\r';
    };
    // Surrogates count as not clean even in whole pairs, so a value holding one takes the loop
    // below.
    if (std::all_of(valor.begin(), valor.end(), limpio))
        return valor;
    QString r;
    r.reserve(valor.size() + 8);
    for (qsizetype i = 0; i < valor.size(); ++i) {
        const QChar c = valor[i];
        if (c.isHighSurrogate()) {
            // A character beyond the basic plane: kept whole, or dropped when half of it is missing.
            if (i + 1 < valor.size() && valor[i + 1].isLowSurrogate()) {
                r += c;
                r += valor[++i];
            }
            continue;
        }
        if (c.isLowSurrogate() || !permitido(c.unicode()))
            continue;
        switch (c.unicode()) {
        case u'&':
            r += QStringLiteral("&amp;");
            break;
        case u'<':
            r += QStringLiteral("&lt;");
            break;
        case u'>':
            r += QStringLiteral("&gt;");
            break;
        default:
            r += c;
        }
    }
    return r;
}

// With width 5, "  A&B  " is cut to "  A&B", trimmed to "A&B" and leaves as "A&amp;B": the width
// counts stored characters, not escaped ones. A surrogate pair split by the cut loses its
// remaining half in the escaping.
QString texto(const QString &valor, int ancho) { return texto(recorto_extremos(valor.left(ancho))); }

// The padding does not cut: 1234 keeps its four digits.
QString codigo3(int valor) { return QString::number(valor).rightJustified(3, u' ').replace(u' ', u'0'); }

QString decimal(double valor, int ancho, int decimales) { return formateo_fijo(valor, decimales, ancho); }

QString fecha(double dias) { return formato_fecha(dias, "yyyy-MM-dd"); }

QString sn(bool valor) { return valor ? QStringLiteral("S") : QStringLiteral("N"); }

namespace {

template <class Nombre>
QString armo_elemento(const Nombre &nombre, const QString &valor)
{
    QString r;
    // The 5 are the fixed characters: "<", ">", "</" and ">".
    r.reserve(2 * nombre.size() + valor.size() + 5);
    r += u'<';
    r += nombre;
    r += u'>';
    r += valor;
    r += u"</";
    r += nombre;
    r += u'>';
    return r;
}

}  // namespace

QString elemento(const QString &nombre, const QString &valor) { return armo_elemento(nombre, valor); }

QString elemento(QLatin1StringView nombre, const QString &valor) { return armo_elemento(nombre, valor); }

}  // namespace formato_dae
