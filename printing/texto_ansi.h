#pragma once
#include <QByteArray>
#include <QString>

#include "core/textos.h"  // recorto

// The workstation code page of stored template texts and report files:
// Windows-1252. A character outside it becomes "?".
QByteArray a_ansi(const QString &texto);
QString de_ansi(const QByteArray &bytes);
// The text as it comes back after passing through the code page.
QString por_ansi(const QString &texto);
