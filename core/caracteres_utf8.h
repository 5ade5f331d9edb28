#pragma once
#include <QByteArray>

// The ODBC driver manager converts each statement and each value of a driver
// without wide-character entry points (the SQLite one) through the process's
// character type (LC_CTYPE): under "C", or under a locale that is not
// installed, it stores "Ñandú" in Latin-1 and "李" as "N". The program and its
// tools call this after their application object (which applies the
// environment's locale) and before their first connection: the character
// type becomes UTF-8 whatever the environment names; the other categories
// and Qt's own locale (QLocale) stay as they were. Returns the character
// type in force, empty when no UTF-8 one could be set.
QByteArray fijo_caracteres_utf8();
