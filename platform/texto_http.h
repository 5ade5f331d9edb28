#pragma once
// Text helpers shared by the HTTP wrappers.
#include <QByteArray>
#include <QString>
#include <QStringList>

// Helpers shared by the HTTP wrappers.

// Bytes in the workstation's 8-bit code page (Windows-1252; Latin-1 where the
// converter lacks it).
QString texto_ansi(const QByteArray &bytes);
QByteArray bytes_ansi(const QString &texto);

// Bytes read as text lines (a byte-order mark chooses UTF-8 or UTF-16,
// otherwise the 8-bit code page), each line followed by CR LF.
QString lineas_crlf(const QByteArray &bytes);
