#pragma once
// A group of users with its members and the programs it may use.
#include <QList>
#include <QString>
#include <memory>

#include "core/vlx_query.h"
#include "security/listas_miembros.h"
#include "security/ob_tareas_programa.h"

struct administrador_activo_t;

struct usuario_grupo_t {
    int usuario = 0;
};
using usuarios_grupo_t = QList<usuario_grupo_t>;

// A program a group may use, with the group's state of its tasks.
struct programa_grupo_t {
    int programa = 0;
    std::shared_ptr<Tareas_programa_t> propiedades;
};

class programas_grupo_t {
public:
    explicit programas_grupo_t(DBConn *db) : Bd(db) {}
    programa_grupo_t &add(int programa);
    // The last item of that program; null when none.
    programa_grupo_t *getitem_por_id(int programa);
    QList<programa_grupo_t> items;
    DBConn *Bd;
};

// One group of SEG_GRUPOS with its members and programs.
class Grupo_t {
public:
    explicit Grupo_t(DBConn *db);

    bool CargarPorID(int id);
    // Saves the group, its members and its programs in one transaction; a new
    // group (negative ID) gets its id reserved first. Throws AppError,
    // storing nothing, with "Grupo ya existe" when another group has the name
    // and "No se encontro Grupo" when the group was deleted meanwhile.
    void Salvo();
    void elimino(int id);
    bool ExisteGrupo(const QString &nombre);
    bool maneja_programa(int grupo, int programa);
    // Every group, as one of the user's or not.
    listas_miembros_t cargo_grupos_usuario(int usuario);

    int ID = -1;
    QString Nombre;
    QString descripcion;
    usuarios_grupo_t usuarios;
    programas_grupo_t programas;
    // The administrator acting in the administration window, checked by
    // every save and delete (none outside it).
    administrador_activo_t *administrador = nullptr;

    std::unique_ptr<TVlxQuery> Cons, Cons1;

private:
    void salvo_en_transaccion();

    DBConn *db_;
};
