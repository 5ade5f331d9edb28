#pragma once
// A user of the security database with its groups.
#include <QList>
#include <QString>
#include <memory>

#include "core/vlx_query.h"
#include "security/listas_miembros.h"

struct grupo_usuario_t {
    int grupo = 0;
};
using grupos_usuario_t = QList<grupo_usuario_t>;

// One user of SEG_USUARIOS with its groups, on the security connection.
class usuario_t {
public:
    explicit usuario_t(DBConn *db);

    void inicializar();
    bool cargo(int id);
    // Saves the user and its groups in one transaction; a new user (id 0)
    // gets its id reserved first. Throws AppError, storing nothing, with
    // "Usuario ya existe" when another user has the name and "No se encontro
    // usuario" when the user was deleted meanwhile.
    bool salvo();
    void elimino(int id);
    bool es_administrador(int id);
    bool pertenece_al_grupo(int id, int grupo);
    // Every user, as a member of `grupo` or not (-1: a group not yet saved).
    listas_miembros_t cargo_grupos_usuario(int grupo);
    int doy_codigo_usuario(const QString &nombre);

    bool existe_columna_passwd();
    void verifico_columna_passwd();

    int id = 0;
    QString usuario;
    // The password in clear: loaded decoded, stored encoded in both columns.
    QString password;
    // Whether salvo writes `password`: always for a new user; a loaded one
    // keeps its stored password (as it is stored) unless the caller sets it.
    bool guardo_clave = true;
    QString nombre;
    QString mail;
    QString ultimaFechaPass;
    grupos_usuario_t grupos;

private:
    DBConn *db_;
    std::unique_ptr<TVlxQuery> cons, cons1;
};
