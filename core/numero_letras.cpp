/*
 * Writes an amount in Spanish words and computes the check digit of a container number. The words
 * are built from the right in groups of three digits: centena_en_letras returns those of the
 * lowest group and divides its argument by 1000, so importe_en_letras calls it again on the same
 * variable for thousands and then millions. The check digit is separate arithmetic over weighted
 * positions.
 */
#include "core/numero_letras.h"

#include <cmath>

#include "core/numeros.h"

QString centena_en_letras(qint64 &numero)
{
    static const char *const unidades[] = {"",      "uno",  "dos",   "tres", "cuatro",
                                           "cinco", "seis", "siete", "ocho", "nueve"};
    static const char *const once[] = {"",        "once ",      "doce ",       "trece ",     "catorce ",
                                       "quince ", "dieciseis ", "diecisiete ", "dieciocho ", "diecinueve "};
    static const char *const prefijo_decenas[] = {
        "",           "",           "veinti",     "treinta y ", "cuarenta y ", "cincuenta y ",
        "sesenta y ", "setenta y ", "ochenta y ", "noventa y "};
    static const char *const decenas[] = {"",          "diez",    "veinte",  "treinta", "cuarenta",
                                          "cincuenta", "sesenta", "setenta", "ochenta", "noventa"};
    static const char *const centenas[] = {"",
                                           "",
                                           "doscientos ",
                                           "trescientos ",
                                           "cuatrocientos ",
                                           "quinientos ",
                                           "seiscientos ",
                                           "setecientos ",
                                           "ochocientos ",
                                           "novecientos "};
    // Only the words use the magnitude; numero keeps its sign when divided, so -1234 leaves -1.
    const qint64 n = numero < 0 ? -numero : numero;
    const int u = int(n % 10), d = int((n / 10) % 10), c = int((n / 100) % 10);
    QString t = QString::fromLatin1(unidades[u]);
    // 11 to 19 have words of their own: 15 is "quince ", but 35 is "treinta y " + "cinco". With no
    // unit the bare ten is used, and 0 gives no words.
    if (u != 0) {
        if (d == 1)
            t = QString::fromLatin1(once[u]);
        else
            t = QString::fromLatin1(prefijo_decenas[d]) + t;
    } else {
        t = QString::fromLatin1(decenas[d]);
    }
    if (c == 1)
        t = (u != 0 || d != 0 ? QStringLiteral("ciento ") : QStringLiteral("cien ")) + t;
    else
        t = QString::fromLatin1(centenas[c]) + t;
    numero /= 1000;
    return t;
}

QString importe_en_letras(double importe)
{
    // The wording is that of the amount's magnitude: a negative amount reads
    // like the positive one (its sign has no words).
    const QString fijo = formato_decimales(std::fabs(importe), 2);
    const qsizetype punto = fijo.indexOf(u'.');
    qint64 n = fijo.left(punto).toLongLong();
    const int centavos = fijo.mid(punto + 1).toInt();

    QString texto = centena_en_letras(n);
    if (n != 0) {
        const qint64 miles = n;
        // Called even when its words go unused, because it also moves n on to the millions. For
        // 1234.50, n is 1 here and the result is " mil doscientos treinta y cuatro con 50/100".
        const QString palabras = centena_en_letras(n);
        if (miles % 1000 == 1)
            texto = " mil " + texto;
        else if (!palabras.isEmpty())
            texto = palabras + " mil " + texto;
    }
    if (n != 0) {
        const qint64 millones = n;
        const QString palabras = centena_en_letras(n);
        if (millones % 1000 == 1)
            texto = " un millon " + texto;
        else if (!palabras.isEmpty())
            texto = palabras + " millones " + texto;
    }
    return texto + " con " + QString::number(centavos) + "/100";
}

int valor_letra_contenedor(const QString &letra)
{
    // The values skip 11, 22 and 33, since a multiple of 11 would add nothing to a sum taken
    // modulo 11.
    static const int valores[] = {10, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 23, 24,
                                  25, 26, 27, 28, 29, 30, 31, 32, 34, 35, 36, 37, 38};
    if (letra.size() != 1 || letra[0] < u'A' || letra[0] > u'Z')
        return 0;
    return valores[letra[0].unicode() - 'A'];
}

int digito_control_contenedor(const QString &propietario, const QString &numero)
{
    int suma = 0;
    // The weights double from 1 to 512. A missing or invalid character counts 0 without shifting
    // the others. "AAAA" with "000001" gives 150 + 512 = 662, and 662 % 11 is 2.
    for (int p = 0; p < 10; ++p) {
        int v = 0;
        if (p < 4) {
            v = p < propietario.size() ? valor_letra_contenedor(propietario.mid(p, 1)) : 0;
        } else {
            const int i = p - 4;
            if (i < numero.size() && numero[i] >= u'0' && numero[i] <= u'9')
                v = numero[i].unicode() - '0';
        }
        suma += v * (1 << p);
    }
    // The remainder 10 does not fit in one digit and becomes 0.
    const int d = suma % 11;
    return d == 10 ? 0 : d;
}
