#pragma once
#include <QByteArray>

// The ODBC driver manager converts each statement and each value of a driver
// without wide-character entry points (the SQLite one) through the process's
// character type (LC_CTYPE): under "C", or under a locale that is not
// installed, it stores "Ñandú" in Latin-1 and "李" as "N". The program and its
// tools call fijo_locale_programa after their application object (which
// applies the environment's locale) and before their first connection.

// The character type becomes UTF-8 whatever the environment names; the other
// categories and Qt's own locale (QLocale) stay as they were. Returns the
// character type in force, empty when no UTF-8 one could be set.
QByteArray fijo_caracteres_utf8();

// The whole of what the libraries read from the C library's locale, for the
// rest of the run: the character type as above, and numbers in "C" (LC_NUMERIC),
// so that every number handed to or read from a library (a workbook's cells
// and margins, an ODBC driver's parameters and results, an XML or PDF
// library) has a decimal point under any desktop language. What the user
// reads is formatted by the program's own helpers, which never use it.
// Returns the character type in force, empty when no UTF-8 one could be set.
QByteArray fijo_locale_programa();

// Puts back what fijo_locale_programa set when something changed it since (an
// ODBC driver applies the environment's locale while it connects). Two
// queries of the C library when nothing changed; nothing before
// fijo_locale_programa was called.
void mantengo_locale_programa();
