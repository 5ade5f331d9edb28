#pragma once
// Where the desktop file dialogs open (core/mensajes.cpp). They open at the
// folder or file given, or in the user's documents folder; never in a folder
// of the program's databases (the working folder, or one named here by a
// database file), whose files nothing but the database library may open:
// closing any other handle on them drops the locks the library holds.
#include <QString>

void protejo_carpeta_de_dialogos(const QString &archivo);
// Where a file dialog asked to open at `dir` opens.
QString carpeta_dialogo(const QString &dir);
