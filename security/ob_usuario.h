#pragma once
// A user of the security database with its groups.
#include <QList>
#include <QString>
#include <memory>

#include "core/vlx_query.h"
#include "security/listas_miembros.h"

struct administrador_activo_t;

struct grupo_usuario_t {
    int grupo = 0;
};
using grupos_usuario_t = QList<grupo_usuario_t>;

// The columns of a user's row in SEG_USUARIOS as loaded: the password in
// clear, an empty name or mail where the row holds one blank.
struct fila_usuario_t {
    QString usuario;
    // The password in clear: loaded decoded, stored encoded in both columns.
    QString password;
    QString nombre;
    QString mail;
    QString ultimaFechaPass;
};

// Reads the current row of `q`, a select of SEG_USUARIOS, into `f`. A
// database without ultimaFechaPass leaves that member as it was.
void leo_fila_usuario(fila_usuario_t &f, const TVlxQuery &q);

// One user of SEG_USUARIOS with its groups, on the security connection.
class usuario_t : public fila_usuario_t {
public:
    explicit usuario_t(DBConn *db);

    void inicializar();
    bool cargo(int id);
    // Saves the user and its groups in one transaction; a new user (id 0)
    // gets its id reserved first. Throws AppError, storing nothing, with
    // "Usuario ya existe" when another user has the name and "No se encontro
    // usuario" when the user was deleted meanwhile.
    void salvo();
    void elimino(int id);
    bool es_administrador(int id);
    bool pertenece_al_grupo(int id, int grupo);
    // Every user, as a member of `grupo` or not (-1: a group not yet saved).
    listas_miembros_t cargo_grupos_usuario(int grupo);
    int doy_codigo_usuario(const QString &nombre);

    bool existe_columna_passwd();
    void verifico_columna_passwd();

    int id = 0;
    // Whether salvo writes `password`: always for a new user; a loaded one
    // keeps its stored password (as it is stored) unless the caller sets it.
    bool guardo_clave = true;
    grupos_usuario_t grupos;
    // The administrator acting in the administration window, checked by
    // every save and delete (none outside it).
    administrador_activo_t *administrador = nullptr;

private:
    DBConn *db_;
    std::unique_ptr<TVlxQuery> cons, cons1;
};
