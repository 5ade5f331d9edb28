#pragma once
// The fixed table of programs that share the security database, and a program's registration.
#include <QString>

// One row of the fixed table of programs that share the security database.
struct TProgram {
    int id = 0;
    // clang-format off
    QString nombre;       // the name looked up, upper-cased
    // clang-format on
    QString descripcion;
    QString path;
};

// Looks an executable base name up (without regard to case); id 0 and an
// empty description when the name is not one of the known programs.
TProgram doy_programa(const QString &nombre);

class TVlxQuery;
// Registers the program at the path `ruta` in SEG_SISTEMAS; a registration
// that another workstation made a moment ago is kept.
void registro_programa(TVlxQuery &q, const TProgram &prog, const QString &ruta);
