#include "core/numeros.h"

#include <charconv>
#include <cmath>
#include <string>

QString decimal_mas_corto(double valor)
{
    char buf[64];
    auto r = std::to_chars(buf, buf + sizeof buf, valor);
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
        e = "0";
    std::string out = e;
    if (decimales > 0)
        out += "." + f;
    bool cero = out.find_first_not_of("0.") == std::string::npos;
    if (negativo && !cero)
        out.insert(out.begin(), '-');
    return QString::fromStdString(out);
}
