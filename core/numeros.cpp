#include "core/numeros.h"

#include <QRegularExpression>
#include <algorithm>
#include <charconv>
#include <climits>
#include <cmath>
#include <string>

QString decimal_mas_corto(double valor)
{
    char buf[400];
    // Plain digits for every ordinary magnitude ("0.0001", not "1e-04"); the
    // exponent only for very large or very small values.
    const double a = std::fabs(valor);
    const bool plano = !std::isfinite(valor) || a == 0 || (a >= 1e-5 && a < 1e15);
    auto r = plano ? std::to_chars(buf, buf + sizeof buf, valor, std::chars_format::fixed)
                   : std::to_chars(buf, buf + sizeof buf, valor);
    return QString::fromLatin1(buf, int(r.ptr - buf));
}

QString formato_decimales(double valor, int decimales)
{
    if (!std::isfinite(valor))
        return QStringLiteral("0");
    if (decimales < 0)
        decimales = 0;
    // Plain digits of the shortest representation, without exponent.
    char buf[400];
    auto r = std::to_chars(buf, buf + sizeof buf, valor, std::chars_format::fixed);
    std::string s(buf, r.ptr);
    bool negativo = false;
    if (!s.empty() && s[0] == '-') {
        negativo = true;
        s.erase(0, 1);
    }
    std::string ent = s, frac;
    if (auto p = s.find('.'); p != std::string::npos) {
        ent = s.substr(0, p);
        frac = s.substr(p + 1);
    }
    bool subir = false;
    if (int(frac.size()) > decimales) {
        subir = frac[decimales] >= '5';
        frac.resize(decimales);
    } else {
        frac.append(decimales - frac.size(), '0');
    }
    std::string digitos = ent + frac;
    if (subir) {
        int i = int(digitos.size()) - 1;
        while (i >= 0) {
            if (digitos[i] == '9') {
                digitos[i] = '0';
                --i;
            } else {
                ++digitos[i];
                break;
            }
        }
        if (i < 0)
            digitos.insert(digitos.begin(), '1');
    }
    std::string e = digitos.substr(0, digitos.size() - decimales);
    std::string f = digitos.substr(digitos.size() - decimales);
    if (e.empty())
        e.push_back('0');
    std::string out = e;
    if (decimales > 0)
        out += "." + f;
    bool cero = out.find_first_not_of("0.") == std::string::npos;
    if (negativo && !cero)
        out.insert(out.begin(), '-');
    return QString::fromStdString(out);
}

QString formateo_3_decimales(double valor) { return formato_decimales(valor, 3).trimmed(); }

QString formateo_fijo(double valor, int decimales, int ancho)
{
    return formato_decimales(valor, decimales).rightJustified(ancho, u' ');
}

namespace {

// The sections "positive;negative;zero" of a picture; a ";" between quotes
// belongs to its section.
QStringList secciones_picture(const QString &picture)
{
    QStringList secciones;
    QString actual;
    QChar comilla;
    for (const QChar c : picture) {
        if (!comilla.isNull()) {
            if (c == comilla)
                comilla = QChar();
        } else if (c == u'"' || c == u'\'') {
            comilla = c;
        } else if (c == u';') {
            secciones << actual;
            actual.clear();
            continue;
        }
        actual += c;
    }
    secciones << actual;
    return secciones;
}

// One section read: digit positions ('0', '#') and literal texts, split at
// the first point into the integer part and the decimal part.
struct Seccion {
    struct Elemento {
        bool digito;
        QChar c;
        QString literal;
    };
    QList<Elemento> entera, decimal;
    bool miles = false;  // a "," in the integer part
    int minimo = 0;      // integer digits always written: from the leftmost 0 on
    int dec_max = 0;     // decimal positions
    int dec_min = 0;     // decimals always written: up to the rightmost 0
};

Seccion leo_seccion(const QString &pic)
{
    Seccion s;
    bool en_decimal = false;
    for (qsizetype i = 0; i < pic.size(); ++i) {
        const QChar c = pic[i];
        QList<Seccion::Elemento> &destino = en_decimal ? s.decimal : s.entera;
        if (c == u'"' || c == u'\'') {
            qsizetype j = pic.indexOf(c, i + 1);
            if (j < 0)
                j = pic.size();
            destino.append({false, QChar(), pic.mid(i + 1, j - i - 1)});
            i = j;
        } else if (c == u'0' || c == u'#') {
            destino.append({true, c, {}});
        } else if (c == u'.') {
            en_decimal = true;  // a second point means nothing
        } else if (c == u',') {
            s.miles = s.miles || !en_decimal;
        } else {
            destino.append({false, QChar(), QString(c)});
        }
    }
    int posiciones = 0, primer_cero = -1;
    for (const auto &e : s.entera)
        if (e.digito) {
            if (e.c == u'0' && primer_cero < 0)
                primer_cero = posiciones;
            ++posiciones;
        }
    s.minimo = primer_cero < 0 ? 0 : posiciones - primer_cero;
    for (const auto &e : s.decimal)
        if (e.digito) {
            ++s.dec_max;
            if (e.c == u'0')
                s.dec_min = s.dec_max;
        }
    return s;
}

// The section applied to the value's magnitude.
QString aplico_seccion(const Seccion &s, double valor)
{
    const QString t = formato_decimales(std::fabs(valor), s.dec_max);
    const qsizetype p = t.indexOf(u'.');
    QString digitos = p < 0 ? t : t.left(p);
    QString dec = p < 0 ? QString() : t.mid(p + 1);
    while (dec.size() > s.dec_min && dec.endsWith(u'0'))
        dec.chop(1);
    if (digitos == u"0")
        digitos.clear();
    if (digitos.size() < s.minimo)
        digitos = QString(s.minimo - digitos.size(), u'0') + digitos;

    // Integer digits fill the positions from the right, the leftmost
    // position takes whatever is left; literals stay where they stand.
    int restantes = 0;
    for (const auto &e : s.entera)
        restantes += e.digito ? 1 : 0;
    QString ent;
    int escritos = 0;  // digits written so far, for the thousands groups
    const auto escribo = [&](QChar d) {
        if (s.miles && escritos > 0 && escritos % 3 == 0)
            ent.prepend(u',');
        ent.prepend(d);
        ++escritos;
    };
    for (qsizetype i = s.entera.size() - 1; i >= 0; --i) {
        const auto &e = s.entera[i];
        if (!e.digito) {
            ent.prepend(e.literal);
            continue;
        }
        --restantes;
        const qsizetype toma = restantes == 0 ? digitos.size() : std::min<qsizetype>(1, digitos.size());
        for (qsizetype k = 0; k < toma; ++k) {
            escribo(digitos.back());
            digitos.chop(1);
        }
    }
    while (!digitos.isEmpty()) {  // a picture without integer positions
        escribo(digitos.back());
        digitos.chop(1);
    }

    QString r = ent;
    if (!dec.isEmpty())
        r += u'.';
    qsizetype usados = 0;
    for (const auto &e : s.decimal) {
        if (!e.digito)
            r += e.literal;
        else if (usados < dec.size())
            r += dec[usados++];
    }
    return r;
}

QString intercambio_separadores(const QString &t)
{
    QString r = t;
    for (QChar &c : r) {
        if (c == u'.')
            c = u',';
        else if (c == u',')
            c = u'.';
    }
    return r;
}

}  // namespace

QString formateo_picture(const QString &picture, double valor)
{
    if (!std::isfinite(valor))
        valor = 0;
    const QStringList secciones = secciones_picture(picture);
    const Seccion pos = leo_seccion(secciones[0]);
    // Which section: the zero one for what rounds to zero, the negative one
    // for a negative value (no sign added then), when they are given.
    const QString redondeado = formato_decimales(valor, pos.dec_max);
    const bool cero = redondeado.indexOf(QRegularExpression("[1-9]")) < 0;
    if (cero && secciones.size() >= 3 && !secciones[2].isEmpty())
        return aplico_seccion(leo_seccion(secciones[2]), 0);
    if (valor < 0 && !cero) {
        if (secciones.size() >= 2 && !secciones[1].isEmpty())
            return aplico_seccion(leo_seccion(secciones[1]), valor);
        return "-" + aplico_seccion(pos, valor);
    }
    return aplico_seccion(pos, valor);
}

QString formateo_numero(const QString &mascara, double valor)
{
    if (mascara.isEmpty())
        return decimal_mas_corto(std::isfinite(valor) ? valor : 0);
    const qsizetype punto = mascara.lastIndexOf(u'.'), coma = mascara.lastIndexOf(u',');
    // A comma as the last separator makes the mask a decimal-comma one,
    // except a mask without any point whose last comma is followed by three
    // digit places: that is plain thousands grouping ("#,##0").
    bool europea = coma > punto;
    if (europea && punto < 0) {
        int lugares = 0;
        for (qsizetype i = coma + 1; i < mascara.size() && mascara[i] != u';'; ++i)
            if (mascara[i] == u'0' || mascara[i] == u'#')
                ++lugares;
        if (lugares == 3)
            europea = false;
    }
    if (!europea)
        return formateo_picture(mascara, valor).trimmed();
    return intercambio_separadores(formateo_picture(intercambio_separadores(mascara), valor)).trimmed();
}

double val_real(const QString &texto, bool *ok)
{
    const QString t = texto;
    qsizetype i = 0;
    while (i < t.size() && t[i] == u' ')
        ++i;
    const qsizetype inicio = i;
    if (i < t.size() && (t[i] == u'+' || t[i] == u'-'))
        ++i;
    bool hay_digitos = false;
    while (i < t.size() && t[i].isDigit() && t[i].unicode() < 128) {
        ++i;
        hay_digitos = true;
    }
    if (i < t.size() && t[i] == u'.') {
        qsizetype j = i + 1;
        bool dec = false;
        while (j < t.size() && t[j].unicode() >= '0' && t[j].unicode() <= '9') {
            ++j;
            dec = true;
        }
        if (dec || hay_digitos) {
            i = j;
            hay_digitos = hay_digitos || dec;
        }
    }
    if (hay_digitos && i < t.size() && (t[i] == u'e' || t[i] == u'E')) {
        qsizetype j = i + 1;
        if (j < t.size() && (t[j] == u'+' || t[j] == u'-'))
            ++j;
        const qsizetype k = j;
        while (j < t.size() && t[j].unicode() >= '0' && t[j].unicode() <= '9')
            ++j;
        if (j > k)
            i = j;
    }
    double v = 0;
    bool finito = true;
    if (hay_digitos) {
        QString numero = t.mid(inicio, i - inicio);
        if (numero.endsWith(u'.'))
            numero.chop(1);
        v = numero.toDouble();
        // A magnitude beyond the double range ("1e400", 400 digits) is no
        // number the program can keep: refused, never an infinity.
        if (!std::isfinite(v)) {
            v = 0;
            finito = false;
        }
    }
    if (ok) {
        qsizetype k = i;
        while (k < t.size() && t[k] == u' ')
            ++k;
        *ok = hay_digitos && finito && k == t.size();
    }
    return v;
}

namespace {

// The digits of `t` with its grouping marks removed when every group after
// the first has three digits and the first one to three; empty otherwise.
QString sin_grupos(QStringView t, QChar marca)
{
    const QList<QStringView> grupos = t.split(marca);
    for (qsizetype i = 0; i < grupos.size(); ++i) {
        const QStringView g = grupos[i];
        const bool digitos = std::all_of(g.begin(), g.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
        if (!digitos || (i == 0 ? g.isEmpty() || g.size() > 3 : g.size() != 3))
            return {};
    }
    QString r;
    for (const QStringView g : grupos)
        r += g;
    return r;
}

}  // namespace

bool numero_ambiguo(const QString &texto)
{
    static const QRegularExpression forma(QStringLiteral("^[+-]?([1-9][0-9]{0,2})\\.([0-9]{3})$"));
    return forma.match(texto.trimmed()).hasMatch();
}

double leo_numero_tecleado(const QString &texto, bool *ok)
{
    const QString t = texto.trimmed();
    const qsizetype comas = t.count(u','), puntos = t.count(u'.');
    // "1.200" is 1200 to a writer of the decimal comma and 1.2 to one of the
    // point: never taken either way.
    if (numero_ambiguo(t)) {
        if (ok)
            *ok = false;
        return 0;
    }
    if (comas == 0 && puntos <= 1)
        return val_real(t, ok);
    // The decimal mark is the last mark when both are written or the one
    // comma; a mark written more than once alone groups thousands.
    QChar decimal, grupo;
    if (comas > 0 && puntos > 0) {
        decimal = t.lastIndexOf(u',') > t.lastIndexOf(u'.') ? u',' : u'.';
        grupo = decimal == u',' ? u'.' : u',';
    } else if (comas == 1) {
        decimal = u',';
    } else {
        grupo = comas > 0 ? u',' : u'.';
    }
    qsizetype inicio = 0;
    if (!t.isEmpty() && (t[0] == u'+' || t[0] == u'-'))
        inicio = 1;
    const qsizetype fin_entero = decimal.isNull() ? t.size() : t.lastIndexOf(decimal);
    QString entero = t.mid(inicio, fin_entero - inicio);
    const QString fraccion = decimal.isNull() ? QString() : t.mid(fin_entero + 1);
    if (!grupo.isNull())
        entero = sin_grupos(entero, grupo);
    if ((!grupo.isNull() && entero.isEmpty()) || fraccion.contains(u',') || fraccion.contains(u'.')) {
        if (ok)
            *ok = false;
        return 0;
    }
    const QString normal = t.left(inicio) + entero + (decimal.isNull() ? QString() : "." + fraccion);
    return val_real(normal, ok);
}

int val_entero(const QString &texto, bool *ok)
{
    qsizetype i = 0;
    while (i < texto.size() && texto[i] == u' ')
        ++i;
    const qsizetype inicio = i;
    if (i < texto.size() && (texto[i] == u'+' || texto[i] == u'-'))
        ++i;
    const qsizetype d = i;
    while (i < texto.size() && texto[i].unicode() >= '0' && texto[i].unicode() <= '9')
        ++i;
    const bool hay = i > d;
    // A number beyond the integer range is refused, never cut to its limit.
    bool cabe = false;
    const qint64 v = hay ? texto.mid(inicio, i - inicio).toLongLong(&cabe) : 0;
    cabe = cabe && v >= INT_MIN && v <= INT_MAX;
    if (ok) {
        qsizetype k = i;
        while (k < texto.size() && texto[k] == u' ')
            ++k;
        *ok = hay && cabe && k == texto.size();
    }
    return cabe ? int(v) : 0;
}

QString aviso_tecleo(const QString &texto, const QString &campo, Tecleo clase)
{
    const QString t = texto.trimmed();
    if (numero_ambiguo(t)) {
        const qsizetype p = t.indexOf(u'.');
        return "El valor de \"" + campo + "\" (" + t + ") es ambiguo: escriba " + t.left(p) + t.mid(p + 1) +
               " (sin punto) para un numero entero, o " + t.left(p) + "," + t.mid(p + 1) + " con coma decimal.";
    }
    if (clase != Tecleo::Entero || t.isEmpty())
        return {};
    bool ok = false;
    const double v = leo_numero_tecleado(t, &ok);
    if (ok && v != std::trunc(v))
        return "El valor de \"" + campo + "\" (" + t + ") debe ser un numero entero.";
    return {};
}

// Whether a trimmed text is written as a whole number: digits, a sign and
// the marks alone. An exponent ("2e3") or any other character is no whole
// number typed, whatever a reading of reals makes of it.
static bool cifras_tecleadas(const QString &t)
{
    static const QRegularExpression forma(QStringLiteral("^[+-]?[0-9.,]*[0-9][0-9.,]*$"));
    return forma.match(t).hasMatch();
}

int leo_entero_tecleado(const QString &texto, bool *ok)
{
    // Blanks around the number (a pasted no-break space too) are no part of
    // it; the check (aviso_entero) reads the same text.
    const QString t = texto.trimmed();
    bool bien = false;
    const double v = cifras_tecleadas(t) ? leo_numero_tecleado(t, &bien) : 0.0;
    bien = bien && v == std::trunc(v) && v >= INT_MIN && v <= INT_MAX;
    if (ok)
        *ok = bien;
    return bien ? int(v) : 0;
}

QString aviso_entero(const QString &texto, const QString &campo, bool requerido, const QString &unidad)
{
    const QString t = texto.trimmed();
    const QString entero = "un numero entero" + (unidad.isEmpty() ? QString() : " de " + unidad);
    if (t.isEmpty())
        return requerido ? "Debe indicar \"" + campo + "\": " + entero + "." : QString();
    if (numero_ambiguo(t))
        return aviso_tecleo(t, campo, Tecleo::Entero);
    bool ok = false;
    leo_entero_tecleado(t, &ok);
    if (ok)
        return {};
    bool es_numero = false;
    const double v = leo_numero_tecleado(t, &es_numero);
    es_numero = es_numero && cifras_tecleadas(t);
    const QString valor = "El valor de \"" + campo + "\" (" + t + ") ";
    if (!es_numero)
        return valor + "no es " + entero + ".";
    if (v != std::trunc(v))
        return valor + "debe ser " + entero + ".";
    return valor + "es demasiado grande.";
}

QString numero_campo(double valor, int decimales, int ancho)
{
    QString t = formato_decimales(valor, decimales);
    t.replace(u'.', u',');
    return ancho > 0 ? t.rightJustified(ancho, u' ') : t;
}

QString entero_campo(double valor, int ancho)
{
    QString t = valor == std::trunc(valor) ? formato_decimales(valor, 0) : decimal_mas_corto(valor);
    t.replace(u'.', u',');
    return ancho > 0 ? t.rightJustified(ancho, u' ') : t;
}
