#pragma once
// The data side of the security component: bootstrap table, security connection, program and user.
#include <QString>
#include <functional>
#include <memory>

#include "core/dbconn.h"
#include "core/vlx_query.h"
#include "security/security_user.h"

struct administrador_activo_t;

// The row of secure_vlx as read.
struct TSegParams {
    QString AliasName;
    QString UserName;
    QString Password;
};

// The data side of the security component: the bootstrap table of the
// operational database, the connection to the security database, the
// program's registration and the user's credentials. Windows reach it through
// the component (security/ui/security.h); nothing here shows a window or a
// message: a failure raises.
class TSeguridadDatos {
public:
    TSeguridadDatos();
    ~TSeguridadDatos();
    TSeguridadDatos(const TSeguridadDatos &) = delete;
    TSeguridadDatos &operator=(const TSeguridadDatos &) = delete;

    // ---- bootstrap (operational database)
    // The bootstrap query runs on the operational connection (not owned).
    void uso_base_operativa(DBConn *operativa);
    DBConn *base_operativa() const { return operativa_; }
    // Whether secure_vlx.activa is 1; creates the table (security off) when
    // missing. Throws DbError when the state can be neither read nor created.
    bool seguridad_esta_activada(const QString &alias);
    // The row of secure_vlx; ultima_act from its `act` (the column added at 0
    // when missing).
    TSegParams leo_parametros_seguridad();
    // Records a schema version reached.
    void grabo_version(int version);

    // ---- security database
    // Opens DbSec on the data source `alias`, every connection field set. The
    // operational database's own data source opens with its credentials;
    // any other with the security database's ("sysdba", the default password).
    bool conecto_seguridad(const QString &alias);
    bool hay_base_seguridad() const { return Cons != nullptr; }

    // ---- the program
    // The executable's full path and upper-case base name (tests set the path,
    // or the default of every new component: ruta_programa_defecto).
    QString ruta_programa;
    static QString ruta_programa_defecto;
    QString nombre_base() const;
    // Identifies the program in SEG_SISTEMAS (registering a known name when
    // missing); whether a login is required.
    bool Req_Sec();
    // Idle seconds of the program (0: no idle re-login).
    int segundos_inactividad();
    // The program's password length limits (0: none).
    void limites_clave(int &minimo, int &maximo);

    // ---- users
    // The login dialog: fills user and password and answers false when
    // cancelled. The component installs its window; tests install a script.
    std::function<bool(QString &usuario, QString &clave)> pido_credenciales;
    // Id of the user with that password, -1 when none. An empty password (or
    // one of blanks) never validates; the built-in administrator whose stored
    // password is empty logs in with the default one, and must change it.
    int valido_usuario(const QString &usuario, const QString &clave);
    // Whether the user still exists and may use this program (deleted or
    // taken out of its groups on another workstation).
    bool usuario_habilitado(int id);
    // Loads the user; `clave_vencida` tells whether the program asks for a
    // newer password than the user's.
    bool cargo_usuario(int id);
    bool clave_vencida = false;
    bool Loguea_Usuario();
    void salvo_clave(const QString &usuario, const QString &clave);
    // Stores a new password of the logged-in user with today's date and
    // loads the user again. Throws AppError("No se encontro usuario"),
    // storing nothing, when the user was deleted or renamed meanwhile.
    void cambio_clave_usuario(const QString &nueva);
    // Whether the logged-in user is the built-in administrator still holding
    // the default password, or an empty one.
    bool debe_cambiar_clave() const;

    // ---- the on/off switch: writes the choice (effective at the next start).
    // With `administrador`, the security database's unit first checks that it
    // still is one (throws AdministradorRevocado, writing nothing).
    void activo_seguridad(bool activar, administrador_activo_t *administrador = nullptr);

    std::unique_ptr<TVlxQuery> Cons_datos;
    DBConn DbSec;
    std::unique_ptr<TVlxQuery> Cons, Cons1;
    TSecurityUser User;
    int Sistema = 0;
    QString Nombre_Sistema;
    QString FProgram;
    int instancia = 0;
    int ultima_act = 0;
    bool activa_en_base = false;  // secure_vlx.activa as read at this start

private:
    // 0 when `usuario` is the built-in administrator and its stored password
    // is empty; -1 otherwise.
    int administrador_sin_clave(const QString &usuario);

    DBConn *operativa_ = nullptr;
};
