#pragma once
// The rows the security administration lists: users, groups and programs.
#include <QList>
#include <QString>

class TVlxQuery;

struct fila_seguridad_t {
    QString caption;
    QString descripcion;
    int id = 0;
};

// Every user, by user name.
QList<fila_seguridad_t> listo_usuarios(TVlxQuery &q);
// Every group, by name.
QList<fila_seguridad_t> listo_grupos(TVlxQuery &q);
// The registered programs by name; only the one with id `programa` when it is above 0.
QList<fila_seguridad_t> listo_programas(TVlxQuery &q, int programa);
