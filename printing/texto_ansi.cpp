/*
 * Converts text to Windows-1252 and back, one byte per character, with the same table serving both
 * directions.
 */
#include "printing/texto_ansi.h"

#include <QList>

namespace {

// 0x80-0x9F of Windows-1252; 0 where the code page leaves the byte undefined.
constexpr char16_t kAlto[32] = {0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
                                0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
                                0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

char byte_de(char32_t c)
{
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF))
        return char(c);
    // The index gives the byte: U+20AC is entry 0 and becomes 0x80. Zero entries are skipped.
    for (int i = 0; i < 32; ++i)
        if (kAlto[i] && kAlto[i] == c)
            return char(0x80 + i);
    return '?';
}

}  // namespace

QByteArray a_ansi(const QString &texto)
{
    QByteArray r;
    r.reserve(texto.size());
    // Going through UCS-4 turns a character beyond U+FFFF into one "?" instead of two.
    for (char32_t c : texto.toUcs4())
        r.append(byte_de(c));
    return r;
}

QString de_ansi(const QByteArray &bytes)
{
    QString r;
    r.reserve(bytes.size());
    for (char b : bytes) {
        const uchar u = uchar(b);
        // An undefined byte such as 0x81 becomes U+0081, which a_ansi would then write as "?".
        if (u >= 0x80 && u < 0xA0)
            r.append(kAlto[u - 0x80] ? QChar(kAlto[u - 0x80]) : QChar(u));
        else
            r.append(QChar(u));
    }
    return r;
}

QString por_ansi(const QString &texto) { return de_ansi(a_ansi(texto)); }
