#include "core/numeros.h"

#include <charconv>
#include <cmath>
#include <string>
#include <algorithm>
#include <climits>
#include <QRegularExpression>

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

// One section of a mask, read with "," thousands and "." decimal point.
struct SeccionMascara {
    QString prefijo, sufijo;  // literal text around the digits
    int enteros_req = 0;      // "0" in the integer part
    int dec_req = 0;          // "0" after the point
    int dec_max = 0;          // "0" and "#" after the point
    bool miles = false;
    bool punto = false;
    bool digitos = false;     // has any placeholder
};

SeccionMascara leo_seccion(const QString &m)
{
    SeccionMascara s;
    // Literal text: quoted pieces and characters outside the digit region.
    qsizetype primero = -1, ultimo = -1;
    bool comilla = false;
    QChar cual;
    for (qsizetype i = 0; i < m.size(); ++i) {
        const QChar c = m[i];
        if (comilla) {
            if (c == cual)
                comilla = false;
            continue;
        }
        if (c == u'"' || c == u'\'') {
            comilla = true;
            cual = c;
            continue;
        }
        if (c == u'0' || c == u'#' || c == u'.' || c == u',') {
            if (primero < 0)
                primero = i;
            ultimo = i;
        }
    }
    auto literal = [](const QString &t) {
        QString r;
        bool dentro = false;
        QChar q;
        for (const QChar c : t) {
            if (dentro) {
                if (c == q)
                    dentro = false;
                else
                    r += c;
            } else if (c == u'"' || c == u'\'') {
                dentro = true;
                q = c;
            } else {
                r += c;
            }
        }
        return r;
    };
    if (primero < 0) {
        s.prefijo = literal(m);
        return s;
    }
    s.prefijo = literal(m.left(primero));
    s.sufijo = literal(m.mid(ultimo + 1));
    const QString cuerpo = m.mid(primero, ultimo - primero + 1);
    bool tras_punto = false;
    for (const QChar c : cuerpo) {
        if (c == u'.') {
            if (tras_punto)
                continue;
            tras_punto = true;
            s.punto = true;
        } else if (c == u',') {
            if (!tras_punto)
                s.miles = true;
        } else if (c == u'0') {
            s.digitos = true;
            if (tras_punto) {
                ++s.dec_req;
                ++s.dec_max;
            } else {
                ++s.enteros_req;
            }
        } else if (c == u'#') {
            s.digitos = true;
            if (tras_punto)
                ++s.dec_max;
        }
    }
    // "0" after "#" in the decimals is still required up to its position.
    if (s.punto) {
        const QString dec = cuerpo.mid(cuerpo.indexOf(u'.') + 1);
        int pos = 0, ultimo_cero = 0;
        for (const QChar c : dec) {
            if (c == u'0' || c == u'#')
                ++pos;
            if (c == u'0')
                ultimo_cero = pos;
        }
        s.dec_req = ultimo_cero;
    }
    return s;
}

QString aplico_seccion(const SeccionMascara &s, double valor)
{
    if (!s.digitos)
        return s.prefijo + s.sufijo;
    QString t = formato_decimales(std::fabs(valor), s.dec_max);
    QString ent = t, dec;
    if (const qsizetype p = t.indexOf(u'.'); p >= 0) {
        ent = t.left(p);
        dec = t.mid(p + 1);
    }
    while (dec.size() > s.dec_req && dec.endsWith(u'0'))
        dec.chop(1);
    if (ent == "0" && s.enteros_req == 0)
        ent.clear();
    ent = ent.rightJustified(s.enteros_req, u'0');
    if (s.miles && ent.size() > 3) {
        QString g;
        for (qsizetype i = 0; i < ent.size(); ++i) {
            if (i > 0 && (ent.size() - i) % 3 == 0)
                g += u',';
            g += ent[i];
        }
        ent = g;
    }
    QString r = ent;
    if (!dec.isEmpty())
        r += u'.' + dec;
    return s.prefijo + r + s.sufijo;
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

QString formateo_numero(const QString &mascara, double valor)
{
    if (!std::isfinite(valor))
        valor = 0;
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
    const QString m = europea ? intercambio_separadores(mascara) : mascara;
    const QStringList secciones = m.split(u';');
    if (m.isEmpty())
        return decimal_mas_corto(valor);
    const SeccionMascara pos = leo_seccion(secciones[0]);
    QString r;
    // Which section: the negative one and the zero one when given.
    const QString redondeado = formato_decimales(valor, pos.dec_max);
    const bool cero = redondeado.indexOf(QRegularExpression("[1-9]")) < 0;
    if (cero && secciones.size() >= 3 && !secciones[2].isEmpty()) {
        r = aplico_seccion(leo_seccion(secciones[2]), 0);
    } else if (valor < 0 && !cero) {
        if (secciones.size() >= 2 && !secciones[1].isEmpty())
            r = aplico_seccion(leo_seccion(secciones[1]), valor);
        else
            r = "-" + aplico_seccion(pos, valor);
    } else {
        r = aplico_seccion(pos, valor);
    }
    if (europea)
        r = intercambio_separadores(r);
    return r.trimmed();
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
    if (hay_digitos) {
        QString numero = t.mid(inicio, i - inicio);
        if (numero.endsWith(u'.'))
            numero.chop(1);
        v = numero.toDouble();
    }
    if (ok) {
        qsizetype k = i;
        while (k < t.size() && t[k] == u' ')
            ++k;
        *ok = hay_digitos && k == t.size();
    }
    return v;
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
    if (ok) {
        qsizetype k = i;
        while (k < texto.size() && texto[k] == u' ')
            ++k;
        *ok = hay && k == texto.size();
    }
    if (!hay)
        return 0;
    const qint64 v = texto.mid(inicio, i - inicio).toLongLong();
    return int(std::clamp<qint64>(v, INT_MIN, INT_MAX));
}
