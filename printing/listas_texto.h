#pragma once
// Delimited texts, the plain ini reader and the per-user "CFG" values.
#include <QString>
#include <QStringList>

// Every delimiter outside double quotes cuts the text (so does a "|"); each
// piece loses its double quotes and is kept as it is, also when empty, except
// the last one, kept only when it is not blank.
QStringList separo_lista(const QString &texto, const QString &delimitador);
void separo_lista(QStringList &lista, const QString &texto, const QString &delimitador);
// The n-th piece (from 1); empty when there are fewer.
QString doy_campo_lista(const QString &texto, int n, const QString &delimitador, bool recorto);

// The value of `clave` after the line "[seccion]" (both compared in upper
// case; the search goes on past the next section): the rest of the first line
// whose text before its first "=" is the key, untrimmed. The file as named,
// else of that name in the machine-wide folder; with no name, the program's
// ini file. Empty when the file or the key is missing.
QString leo_valor_ini(const QString &archivo, const QString &seccion, const QString &clave);

// Per-user values under "<PROGRAM>\CFG\<seccion>"; an empty or missing one
// falls back to the program's ini file.
QString leo_valor_cfg(const QString &seccion, const QString &nombre);
void salvo_valor_cfg(const QString &seccion, const QString &nombre, const QString &valor);
