#pragma once
// A registered program with the groups that may use it.
#include <QList>
#include <QString>
#include <memory>

#include "core/vlx_query.h"
#include "security/listas_miembros.h"

struct administrador_activo_t;

struct Instancia_t {
    int id = 0;
    QString Propiedad;
    QString nombre;
};

struct Grupo_programa_t {
    int id = 0;
};

// One registered program of SEG_SISTEMAS with the groups that may use it.
class Programa_t {
public:
    explicit Programa_t(DBConn *db);

    // By id, and by path when one is given.
    bool CargarPorID(int id, const QString &path = {});
    // Saves the settings and the groups in one transaction (name and path are
    // never written). Throws AppError "No se encontro Programa", storing
    // nothing, when the program's row was deleted meanwhile.
    void Salvo();
    // Every program, as one the group may use or not.
    listas_miembros_t Cargo_programas_grupo(int grupo);
    // Every group, as one that may use the program or not.
    listas_miembros_t Cargo_grupo_programas(int programa);
    QString Doy_Nombre_Tarea(int programa, int tarea);

    int ID = 0;
    QString Nombre;
    QString descripcion;
    int segundos = 0;
    QString path;
    bool autenticar = false;
    bool cambiarPass = false;
    int cantidadDias = 0;
    int minPass = 0;
    int maxPass = 0;
    QList<Instancia_t> Instancias;
    QList<Grupo_programa_t> Grupos;
    // The administrator acting in the administration window, checked by
    // every save and delete (none outside it).
    administrador_activo_t *administrador = nullptr;

    std::unique_ptr<TVlxQuery> Cons, Cons1;

private:
    DBConn *db_;
};
