#pragma once
#include <QByteArray>
#include <QString>

class TVlxQuery;

// The program's security definitions (controlled components, task tree and
// their links) from the maker's web host: "/seguridad/security" + program
// name + ".xml", or the general "/seguridad/security.xml" when that is
// missing. Every list the program's entry holds replaces the stored one;
// everything is checked first and written in one transaction, so a broken
// file changes nothing. False (after its message) when nothing was written.
bool actualizo_definiciones_seguridad(TVlxQuery &cons, int programa, const QString &nombre);

// The same from a document already fetched.
bool aplico_definiciones_seguridad(TVlxQuery &cons, int programa, const QByteArray &documento);
