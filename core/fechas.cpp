/*
 * Converts dates between three forms: a count of days held in a double, stored yyyyMMdd text, and
 * text for the screen. The whole part of the count is the day since 30 December 1899 and the
 * fraction is the time of day. Readers return 0 for text they can't read, so 0 doubles as "no
 * date" for the callers that show it. The formato_fecha overloads all end in the one taking a
 * double, which walks the format string letter by letter.
 */
#include "core/fechas.h"

#include <cmath>

#include "core/textos.h"

namespace {

constexpr qint64 kMsDia = 86400000;

// Accepts plain digits 0 to 9 only; toInt alone would also take signs and surrounding spaces. On
// false v is untouched. Digits too many for an int give 0 with true, so callers must limit the
// length.
bool leo_entero(const QString &t, int &v)
{
    if (t.isEmpty())
        return false;
    for (const QChar c : t)
        if (c < u'0' || c > u'9')
            return false;
    v = t.toInt();
    return true;
}

// Sunday comes first because the index is dayOfWeek() % 7, and Qt numbers Monday 1 to Sunday 7.
const char *const kDiasCortos[] = {"dom", "lun", "mar", "mié", "jue", "vie", "sáb"};
const char *const kDiasLargos[] = {"domingo", "lunes", "martes", "miércoles", "jueves", "viernes", "sábado"};
const char *const kMesesCortos[] = {"ene", "feb", "mar", "abr", "may", "jun", "jul", "ago", "sep", "oct", "nov", "dic"};
const char *const kMesesLargos[] = {"enero", "febrero", "marzo",      "abril",   "mayo",      "junio",
                                    "julio", "agosto",  "septiembre", "octubre", "noviembre", "diciembre"};

QString dos(int v) { return QString::number(v).rightJustified(2, u'0'); }

// An "m" whose next letter (after separators) is an "s" means minutes, as in
// "mm:ss".
bool antes_de_segundos(const QString &formato, qsizetype desde)
{
    for (qsizetype i = desde; i < formato.size(); ++i) {
        const QChar c = formato[i];
        // A quoted literal ends the search, so an "s" inside or behind it does not turn the "m"
        // into minutes.
        if (c == u'"' || c == u'\'')
            return false;
        if (c.isLetter())
            return c == u's';
    }
    return false;
}

}  // namespace

// Day 0 of the count: 31 December 1899 is 1 and 1 January 1900 is 2.
QDate fecha_base() { return QDate(1899, 12, 30); }

// An invalid date gives 0, the same value as the base date itself.
double dias_de_fecha(const QDate &fecha) { return fecha.isValid() ? double(fecha_base().daysTo(fecha)) : 0.0; }

double dias_de_fecha_hora(const QDateTime &momento)
{
    if (!momento.isValid())
        return 0;
    const double d = dias_de_fecha(momento.date());
    // For 29 December 1899 at 06:00, d is -1 and f is 0.25, giving -1.25. fecha_hora_de_dias
    // splits that back into day -1 and a quarter of a day.
    const double f = double(momento.time().msecsSinceStartOfDay()) / double(kMsDia);
    // Before the base date the fraction still counts forward from midnight.
    return d >= 0 ? d + f : d - f;
}

QDate fecha_de_dias(double valor)
{
    // NaN and infinity have no integer value to convert to, so they become the base date.
    if (!std::isfinite(valor))
        return fecha_base();
    // Truncates toward zero because of how negative values are built: -1.25 belongs to day -1, and
    // rounding down would give -2.
    return fecha_base().addDays(qint64(std::trunc(valor)));
}

QDateTime fecha_hora_de_dias(double valor)
{
    if (!std::isfinite(valor))
        return QDateTime(fecha_base(), QTime(0, 0));
    const double entero = std::trunc(valor);
    // Rounded to the nearest millisecond, as a double seldom holds the fraction exactly and
    // cutting it could lose one.
    qint64 ms = std::llround(std::fabs(valor - entero) * double(kMsDia));
    QDate d = fecha_base().addDays(qint64(entero));
    // Rounding can fill the whole day: 1.9999999999 gives 86400000 ms, which QTime can't hold, so
    // it becomes midnight of day 2.
    if (ms >= kMsDia) {
        ms -= kMsDia;
        d = d.addDays(valor >= 0 ? 1 : -1);
    }
    return QDateTime(d, QTime::fromMSecsSinceStartOfDay(int(ms)));
}

double hoy() { return dias_de_fecha(QDate::currentDate()); }
double ahora() { return dias_de_fecha_hora(QDateTime::currentDateTime()); }

double convierto_fecha(const QString &texto)
{
    int a = 0, m = 0, d = 0;
    // Characters after the eighth are ignored, which lets convierto_fecha_hora pass its whole
    // text. "20240229" gives 45351; "20230229" is no real date and gives 0.
    if (texto.size() < 8 || !leo_entero(texto.left(4), a) || !leo_entero(texto.mid(4, 2), m) ||
        !leo_entero(texto.mid(6, 2), d))
        return 0;
    const QDate f(a, m, d);
    return f.isValid() ? dias_de_fecha(f) : 0.0;
}

double convierto_fecha_hora(const QString &texto)
{
    double v = convierto_fecha(texto);
    int h = 0, n = 0, s = 0;
    // The time counts only if all three fields can be read: "20240229120000" gives 45351.5, but
    // "202402291405", without seconds, gives plain 45351.
    if (leo_entero(texto.mid(8, 2), h) && leo_entero(texto.mid(10, 2), n) && leo_entero(texto.mid(12, 2), s)) {
        const QTime t(h, n, s);
        if (t.isValid())
            v += double(t.msecsSinceStartOfDay()) / double(kMsDia);
    }
    return v;
}

QString convierto_fecha_aaaammdd(const QString &texto, QChar separador)
{
    // Pads the second and first fields to two digits but leaves an empty one empty instead of
    // making it "00". The third field is not padded, so a short year stays short.
    auto campo = [&](int n) {
        const QString c = doy_campo(texto, n, separador, true);
        return c.isEmpty() ? c : c.rightJustified(2, u'0');
    };
    return doy_campo(texto, 3, separador, true) + campo(2) + campo(1);
}

QString fecha_a_yyyymmdd(double dias) { return formato_fecha(dias, "yyyyMMdd"); }

// Values below 1 show as blank, so an absent date does not appear as 30/12/1899.
QString fecha_a_pantalla(double dias) { return dias < 1 ? QString() : formato_fecha(dias, "dd/MM/yyyy"); }

double leo_fecha_pantalla(const QString &texto, bool *ok)
{
    QString t = texto;
    // An untouched mask such as "__/__/____" counts as empty: the result is 0 with ok true,
    // whereas an unreadable date is 0 with ok false.
    t.remove('/').remove('_');
    if (t.trimmed().isEmpty()) {
        if (ok)
            *ok = true;
        return 0;
    }
    const double d = leo_fecha_dma(texto.trimmed());
    if (ok)
        *ok = d != 0;
    return d;
}

QString formateo_fecha(const QString &texto, const QString &formato)
{
    const double v = convierto_fecha(texto);
    return v > 0 ? formato_fecha(v, formato) : QString();
}

// Gives the same text as formateo_fecha with "dd/MM/yyyy", but only rearranges the digits, with no
// day count in between: "20240305" becomes "05/03/2024".
QString fecha_pantalla_de_texto(const QString &texto)
{
    if (texto.size() < 8)
        return {};
    int v[8];
    for (int i = 0; i < 8; ++i) {
        const char16_t c = texto[i].unicode();
        if (c < u'0' || c > u'9')
            return {};
        v[i] = c - u'0';
    }
    const int a = v[0] * 1000 + v[1] * 100 + v[2] * 10 + v[3], m = v[4] * 10 + v[5], d = v[6] * 10 + v[7];
    // After 30 December 1899, as a date value above 0.
    if (!QDate::isValid(a, m, d) || a < 1899 || (a == 1899 && (m < 12 || d < 31)))
        return {};
    const QChar r[10] = {texto[6], texto[7], u'/', texto[4], texto[5], u'/', texto[0], texto[1], texto[2], texto[3]};
    return QString(r, 10);
}

double fecha_de_aaaammdd(const QString &texto)
{
    // Less strict than convierto_fecha about length: a single digit for the day passes, so
    // "2024035" is 5 March 2024.
    return leo_fecha_dma(texto.mid(6, 2) + "/" + texto.mid(4, 2) + "/" + texto.left(4));
}

double leo_fecha_dma(const QString &texto)
{
    const QString t = recorto(texto);
    const QStringList p = t.split(u'/');
    if (p.size() != 3)
        return 0;
    int d = 0, m = 0, a = 0;
    if (!leo_entero(p[0], d) || !leo_entero(p[1], m) || !leo_entero(p[2], a) || p[0].size() > 2 || p[1].size() > 2 ||
        p[2].size() > 4)
        return 0;
    // Goes by the digits written, not the value: "24" means 2024 and "99" means 2099, while "0024"
    // stays the year 24.
    if (p[2].size() <= 2)
        a += 2000;
    const QDate f(a, m, d);
    return f.isValid() ? dias_de_fecha(f) : 0.0;
}

QString formato_fecha(const QDate &fecha, const QString &formato)
{
    // An invalid date arrives as 0 and is therefore written as the base date, not as blank.
    return formato_fecha(dias_de_fecha(fecha), formato);
}

QString formato_fecha(const QDateTime &momento, const QString &formato)
{
    return formato_fecha(dias_de_fecha_hora(momento), formato);
}

QString formato_fecha(double valor, const QString &formato)
{
    const QDateTime dt = fecha_hora_de_dias(valor);
    const QDate d = dt.date();
    const QTime t = dt.time();
    // Letters are compared in the lowered copy, while literals and the case of the am/pm mark come
    // from the original at the same index. "MM" and "mm" therefore mean the same, and position
    // decides between month and minutes.
    const QString f = formato.toLower();
    // Looked up before the walk because the hour usually stands ahead of its mark.
    const bool doce_horas = f.contains("am/pm") || f.contains("a/p");
    QString r;
    bool tras_hora = false;  // an "m" right after an hour means minutes
    qsizetype i = 0;
    auto cuenta = [&](QChar c) {
        qsizetype n = 0;
        while (i + n < f.size() && f[i + n] == c)
            ++n;
        return n;
    };
    while (i < f.size()) {
        const QChar c = f[i];
        if (c == u'"' || c == u'\'') {
            const qsizetype fin = formato.indexOf(formato[i], i + 1);
            // Without a closing quote the literal runs to the end of the format.
            const qsizetype hasta = fin < 0 ? formato.size() : fin;
            r += formato.mid(i + 1, hasta - i - 1);
            i = hasta + 1;
            continue;
        }
        // Must come before the switch, which would copy the "a" and read the "m" as a month or
        // minutes.
        if (f.mid(i, 5) == "am/pm") {
            const QString s = t.hour() < 12 ? "am" : "pm";
            r += formato.mid(i, 2).at(0).isUpper() ? s.toUpper() : s;
            i += 5;
            continue;
        }
        if (f.mid(i, 3) == "a/p") {
            const QString s = t.hour() < 12 ? "a" : "p";
            r += formato.at(i).isUpper() ? s.toUpper() : s;
            i += 3;
            continue;
        }
        const qsizetype n = cuenta(c);
        switch (c.unicode()) {
        case 'd':
            if (n == 1)
                r += QString::number(d.day());
            else if (n == 2)
                r += dos(d.day());
            else if (n == 3)
                r += QString::fromUtf8(kDiasCortos[d.dayOfWeek() % 7]);
            else
                r += QString::fromUtf8(kDiasLargos[d.dayOfWeek() % 7]);
            tras_hora = false;
            break;
        case 'm':
            // In "hh:mm dd/mm" the first "mm" follows the hour and gives minutes; clearing
            // tras_hora makes the second one the month. Three or more letters are a month name
            // even after an hour.
            if ((tras_hora || antes_de_segundos(f, i + n)) && n <= 2)
                r += n == 1 ? QString::number(t.minute()) : dos(t.minute());
            else if (n == 1)
                r += QString::number(d.month());
            else if (n == 2)
                r += dos(d.month());
            else if (n == 3)
                r += QString::fromUtf8(kMesesCortos[d.month() - 1]);
            else
                r += QString::fromUtf8(kMesesLargos[d.month() - 1]);
            tras_hora = false;
            break;
        case 'y':
            r += n <= 2 ? dos(d.year() % 100) : QString::number(d.year()).rightJustified(4, u'0');
            tras_hora = false;
            break;
        case 'h': {
            int h = t.hour();
            if (doce_horas) {
                // Hour 0 becomes 12 and 13 becomes 1; 12 itself turns into 0 and back into 12.
                h %= 12;
                if (h == 0)
                    h = 12;
            }
            r += n == 1 ? QString::number(h) : dos(h);
            tras_hora = true;
            break;
        }
        case 'n':
            r += n == 1 ? QString::number(t.minute()) : dos(t.minute());
            tras_hora = false;
            break;
        case 's':
            r += n == 1 ? QString::number(t.second()) : dos(t.second());
            tras_hora = false;
            break;
        case 'z':
            // "z" without padding; "zz" and "zzz" always three digits ("hhsszz"
            // of 14:05:07.093 gives 1407093).
            r += n >= 2 ? QString::number(t.msec()).rightJustified(3, u'0') : QString::number(t.msec());
            tras_hora = false;
            break;
        default:
            // Separators and other characters stand for themselves; they do
            // not end the "minutes after an hour" rule (hh:mm).
            r += formato.mid(i, n);
            break;
        }
        i += n;
    }
    return r;
}

bool es_temporada_fiestas(const QDate &fecha)
{
    // The season crosses the new year, so it is tested in two halves: 20 to 31 December and 1 to 6
    // January. An invalid date has month 0 and gives false.
    return (fecha.month() == 12 && fecha.day() > 19) || (fecha.month() == 1 && fecha.day() < 7);
}
