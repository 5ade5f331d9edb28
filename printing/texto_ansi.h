#pragma once
#include <QByteArray>
#include <QString>

// The workstation code page of stored template texts and report files:
// Windows-1252. A character outside it becomes "?".
QByteArray a_ansi(const QString &texto);
QString de_ansi(const QByteArray &bytes);
// The text as it comes back after passing through the code page.
QString por_ansi(const QString &texto);
// Blanks and control characters cut at both ends (everything up to U+0020).
QString recorto(const QString &texto);
