/*
 * Converts between HTTP body bytes and QString in windows-1252, with Latin-1 as the fallback when
 * Qt offers no such codec, and normalises line ends.
 */
#include "platform/texto_http.h"

#include <QStringDecoder>
#include <QStringEncoder>

QString texto_ansi(const QByteArray &bytes)
{
    QStringDecoder dec("windows-1252");
    if (dec.isValid())
        return dec.decode(bytes);
    return QString::fromLatin1(bytes);
}

QByteArray bytes_ansi(const QString &texto)
{
    QStringEncoder enc("windows-1252");
    if (enc.isValid())
        return enc.encode(texto);
    return texto.toLatin1();
}

QString lineas_crlf(const QByteArray &bytes)
{
    QString texto;
    if (bytes.startsWith("\xEF\xBB\xBF"))
        texto = QString::fromUtf8(bytes.mid(3));
    else if (bytes.startsWith("\xFF\xFE") || bytes.startsWith("\xFE\xFF"))
        texto = QStringDecoder(QStringDecoder::Utf16).decode(bytes);
    else
        texto = texto_ansi(bytes);
    if (texto.isEmpty())
        return {};
    // CR LF goes first; otherwise the next step would make two line ends of it.
    texto.replace("\r\n", "\n");
    texto.replace('\r', '\n');
    // Without this, split would yield an extra empty line: "a\nb\n" gives two lines, not three.
    if (texto.endsWith('\n'))
        texto.chop(1);
    QString r;
    for (const QString &linea : texto.split('\n'))
        r += linea + "\r\n";
    return r;
}
