#pragma once
// The program's security definitions (controlled components, task tree and
// their links) downloaded from the maker's web host and applied.
#include <QByteArray>
#include <QString>

class TVlxQuery;
struct administrador_activo_t;

// The definitions from the maker's web host: "/seguridad/security" + program
// name + ".xml", or the general "/seguridad/security.xml" when that is
// missing. Every list the program's entry holds replaces the stored one;
// everything is checked first and written in one transaction, so a broken
// file changes nothing. Throws AppError, having written nothing, with the
// reason ("No hay informacion para la seguridad de la aplicacion
// seleccionada" when the file has no entry for the program). With
// `administrador` the unit first checks that it still is one.
void actualizo_definiciones_seguridad(TVlxQuery &cons, int programa, const QString &nombre,
                                      administrador_activo_t *administrador = nullptr);

// The same from a document already fetched.
void aplico_definiciones_seguridad(TVlxQuery &cons, int programa, const QByteArray &documento,
                                   administrador_activo_t *administrador = nullptr);
