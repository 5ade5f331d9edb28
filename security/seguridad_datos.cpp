/*
 * Decides whether security is on, opens the security database, identifies the running program
 * there and checks, loads and updates the user. Control runs in that order: uso_base_operativa
 * supplies the query for secure_vlx, conecto_seguridad creates Cons on DbSec, Req_Sec sets
 * Sistema, and the later user and limit queries filter by it. valido_usuario only yields an id;
 * cargo_usuario turns that id into User and clave_vencida, which the remaining checks read. Cons
 * is shared by nearly all of these methods, so each one copies what it needs and closes the query
 * before the next statement.
 */
#include "security/seguridad_datos.h"

#include <QCoreApplication>
#include <QFileInfo>

#include "core/dberror.h"
#include "core/fechas.h"
#include "security/claves_seguridad.h"
#include "security/ob_usuario.h"
#include "security/programas_conocidos.h"
#include "security/registros_seguridad.h"
#include "security/tablas_seguridad.h"

QString TSeguridadDatos::ruta_programa_defecto;

// The default is copied at construction, so changing it later does not move an existing component.
// Without a default, a QCoreApplication must already exist to supply the path.
TSeguridadDatos::TSeguridadDatos()
    : ruta_programa(ruta_programa_defecto.isEmpty() ? QCoreApplication::applicationFilePath() : ruta_programa_defecto)
{}

TSeguridadDatos::~TSeguridadDatos() = default;

// Has to run before the other bootstrap methods, which use both the connection and the query made
// here.
void TSeguridadDatos::uso_base_operativa(DBConn *operativa)
{
    operativa_ = operativa;
    Cons_datos = std::make_unique<TVlxQuery>(operativa);
}

bool TSeguridadDatos::seguridad_esta_activada(const QString &alias)
{
    // A failed read is taken to mean that the table is missing. A table that exists but has no row
    // reads as off and gets no row here.
    bool existe = true;
    bool activa = false;
    try {
        Cons_datos->Open({"select * from secure_vlx"});
        activa = !Cons_datos->Eof() && Cons_datos->FieldByName("activa").AsInteger() == 1;
        Cons_datos->Close();
    } catch (const DbError &) {
        existe = false;
    }
    if (!existe) {
        // A new installation starts with security off. The table and its row
        // go together; a failure here reaches the caller.
        DBConn::Transaction tx(*operativa_);
        operativa_->exec(tabla_secure_vlx().sql_create(*Cons_datos));
        operativa_->exec("insert into secure_vlx (activa,alias,username,passwd) values (0," +
                         entrecomillo_sql(alias, true, true) + "," + entrecomillo_sql("sysdba", true, true) + "," +
                         entrecomillo_sql(clave_defecto_seguridad(), true, true) + ")");
        tx.commit();
    }
    activa_en_base = activa;
    return activa;
}

TSegParams TSeguridadDatos::leo_parametros_seguridad()
{
    TSegParams p;
    Cons_datos->Open({"select * from secure_vlx"});
    // Asked while the result is open, since it describes that result's columns; the table is
    // altered only after the query has been closed.
    const bool conAct = Cons_datos->HasField("act");
    if (!Cons_datos->Eof()) {
        p.AliasName = Cons_datos->FieldByName("alias").AsString().trimmed();
        p.UserName = Cons_datos->FieldByName("username").AsString();
        p.Password = Cons_datos->FieldByName("passwd").AsString();
        if (conAct)
            ultima_act = Cons_datos->FieldByName("act").AsInteger();
    }
    Cons_datos->Close();
    if (!conAct) {
        DBConn::Transaction tx(*operativa_);
        operativa_->exec(sql_agrego_columna(tabla_secure_vlx(), "act", *Cons_datos));
        Cons_datos->ExecSQL({"update secure_vlx set act=0", "where 1=1"});
        tx.commit();
        ultima_act = 0;
    }
    return p;
}

void TSeguridadDatos::grabo_version(int version)
{
    Cons_datos->ExecSQL({"update secure_vlx set act=" + QString::number(version), "where 1=1"});
    // Set after the update, so a statement that raises leaves the previous version in memory.
    ultima_act = version;
}

bool TSeguridadDatos::conecto_seguridad(const QString &alias)
{
    TDBParameters p;
    p.Alias = alias;
    p.Tipo = BDFireDac;
    p.Server.clear();
    p.Path.clear();
    p.UniDirectional = true;
    if (operativa_ && alias == operativa_->Alias) {
        p.Username = operativa_->Usuario;
        p.Password = operativa_->Password;
    } else {
        p.Username = QStringLiteral("sysdba");
        p.Password = clave_defecto_seguridad();
    }
    // An empty alias fails without trying to connect. On failure Cons is left alone, so before a
    // first success hay_base_seguridad stays false and valido_usuario answers -1.
    if (alias.isEmpty() || !DbSec.Connect(p, QStringLiteral("__SEGURIDAD")))
        return false;
    Cons = std::make_unique<TVlxQuery>(&DbSec);
    Cons1 = std::make_unique<TVlxQuery>(&DbSec);
    return true;
}

// Only the last suffix is dropped: "/opt/app/carvantfac.exe" gives "CARVANTFAC", the form in which
// the known programs are listed.
QString TSeguridadDatos::nombre_base() const { return QFileInfo(ruta_programa).completeBaseName().toUpper(); }

bool TSeguridadDatos::Req_Sec()
{
    const QString nombre = nombre_base();
    FProgram = nombre;
    // Name and path together identify an installation, so the same program in two folders has two
    // rows with the same id and a control value for each.
    Cons->Open({"select * from SEG_SISTEMAS", "where nombre=" + Cons->StrQuoted(nombre),
                "and path=" + Cons->StrQuoted(ruta_programa)});
    if (!Cons->Eof()) {
        Sistema = Cons->FieldByName("id").AsInteger();
        Nombre_Sistema = Cons->FieldByName("nombre").AsString();
        instancia = 0;
        const bool control = Cons->FieldByName("control").AsInteger() == 1;
        Cons->Close();
        return control;
    }
    Cons->Close();
    const TProgram prog = doy_programa(nombre);
    // An unknown name is not registered and asks for no login; Sistema keeps its earlier value, 0
    // in a new component.
    if (prog.id < 1)
        return false;
    registro_programa(*Cons, prog, ruta_programa);
    Sistema = prog.id;
    Nombre_Sistema = prog.nombre;
    instancia = 0;
    return true;
}

int TSeguridadDatos::segundos_inactividad()
{
    Cons->Open({"select * from SEG_SISTEMAS where id=" + QString::number(Sistema)});
    // A database whose upgrade step could not add the column has none.
    const int s = Cons->Eof() || !Cons->HasField("segundos") ? 0 : Cons->FieldByName("segundos").AsInteger();
    Cons->Close();
    return s;
}

void TSeguridadDatos::limites_clave(int &minimo, int &maximo)
{
    // Both limits are cleared first, so a missing row or column means no limit.
    minimo = maximo = 0;
    Cons->Open({"select * from SEG_SISTEMAS where id=" + QString::number(Sistema)});
    if (!Cons->Eof()) {
        if (Cons->HasField("minPass"))
            minimo = Cons->FieldByName("minPass").AsInteger();
        if (Cons->HasField("maxPass"))
            maximo = Cons->FieldByName("maxPass").AsInteger();
    }
    Cons->Close();
}

// Tries the encoded password first, then the older plain column, then the administrator's empty
// password. The first query's errors reach the caller, while a database error in the later steps
// counts as a failed login.
int TSeguridadDatos::valido_usuario(const QString &usuario, const QString &clave)
{
    if (!Cons || clave.trimmed().isEmpty())
        return -1;
    Cons->Open({"select * from SEG_USUARIOS", "where usuario=" + Cons->StrQuoted(usuario),
                "and passwrd=" + Cons->StrQuoted(codifico_clave(clave))});
    if (!Cons->Eof()) {
        const int id = Cons->FieldByName("id").AsInteger();
        Cons->Close();
        return id;
    }
    Cons->Close();
    // A row that still holds only its older plain password: accepted once,
    // and stored in its proper form at once. A row with a stored form never
    // takes its stored text as the password.
    try {
        Cons->Open({"select * from SEG_USUARIOS", "where usuario=" + Cons->StrQuoted(usuario),
                    "and passwd=" + Cons->StrQuoted(clave), "and (passwrd is null or passwrd='')"});
        if (Cons->Eof()) {
            Cons->Close();
            return clave == clave_defecto_seguridad() ? administrador_sin_clave(usuario) : -1;
        }
        // Name and id are taken before Close because salvo_clave runs its update on this same
        // query.
        const QString nombre = Cons->FieldByName("usuario").AsString();
        const int id = Cons->FieldByName("id").AsInteger();
        Cons->Close();
        salvo_clave(nombre, clave);
        return id;
    } catch (const DbError &) {
        return -1;
    }
}

int TSeguridadDatos::administrador_sin_clave(const QString &usuario)
{
    // Both columns empty, or holding only blanks (what an earlier build's
    // forced change could leave): the default password, as a new database.
    Cons->Open({"select * from SEG_USUARIOS", "where usuario=" + Cons->StrQuoted(usuario), "and id=0"});
    bool vacia = false;
    if (!Cons->Eof()) {
        const QString passwrd = Cons->FieldByName("passwrd").AsString();
        const QString passwd = Cons->FieldByName("passwd").AsString();
        // The main column must decode to blanks. The older one must be blank too or hold the very
        // same text, as salvo_clave writes one encoded value to both; any different text there is
        // a real older password, so the row is not empty.
        vacia = decodifico_clave(passwrd).trimmed().isEmpty() && (passwd.trimmed().isEmpty() || passwd == passwrd);
    }
    Cons->Close();
    // 0 is the administrator's id and a successful answer, so callers must test for -1 and not for
    // zero.
    return vacia ? 0 : -1;
}

bool TSeguridadDatos::usuario_habilitado(int id)
{
    const QString u = QString::number(id);
    // The left join keeps groups that have no row for this program, so membership of group 0 is
    // enough by itself. Any other group needs its SEG_GRUPO_PROG row: with Sistema 6, a user in
    // groups 3 and 5 passes if only group 5 is linked to program 6.
    Cons->Open({"select u.id from SEG_USUARIOS u", "where u.id=" + u, "and exists (select 1 from SEG_GRUPO_USER g",
                "left join SEG_GRUPO_PROG p on p.id_grupo=g.id_grupo", "and p.id_programa=" + QString::number(Sistema),
                "where g.id_usuario=u.id", "and (g.id_grupo=0 or p.id_grupo is not null))"});
    const bool hay = !Cons->Eof();
    Cons->Close();
    return hay;
}

bool TSeguridadDatos::cargo_usuario(int id)
{
    // Cleared before the lookup, so when the user is gone no group, and with it no administrator
    // right, remains from an earlier load. The other fields of User keep their old values.
    User.Grupos.clear();
    clave_vencida = false;
    Cons->Open({"select * from SEG_USUARIOS", "where id=" + QString::number(id)});
    if (Cons->Eof()) {
        Cons->Close();
        return false;
    }
    // Read as the administration reads it; a database without the date of
    // the last change never finds the password expired.
    fila_usuario_t fila;
    fila.ultimaFechaPass = QStringLiteral("20400101");
    leo_fila_usuario(fila, *Cons);
    Cons->Close();
    User.Name = fila.usuario;
    User.Id = id;
    User.LongName = fila.nombre;
    User.Mail = fila.mail;
    User.UltimaFechaPass = fila.ultimaFechaPass;
    User.Password = fila.password;
    Cons->Open({"select * from SEG_GRUPO_USER", "where id_usuario=" + QString::number(id), "order by id_grupo"});
    for (; !Cons->Eof(); Cons->Next())
        User.Grupos << Cons->FieldByName("id_grupo").AsInteger();
    Cons->Close();
    // Administrators leave before the expiry test, so clave_vencida stays false for them.
    if (User.es_administrador())
        return true;

    Cons->Open({"select * from SEG_SISTEMAS", "where id=" + QString::number(Sistema)});
    bool vencida = false;
    if (!Cons->Eof() && Cons->HasField("cambiarPass") && Cons->HasField("diasParaCambioPass")) {
        const int dias = Cons->FieldByName("diasParaCambioPass").AsInteger();
        // With 30 days the password expires on the 30th day after its last change, not the day
        // after that. Zero or negative days switch expiry off.
        vencida = Cons->FieldByName("cambiarPass").AsInteger() == 1 && dias > 0 &&
                  hoy() >= convierto_fecha(User.UltimaFechaPass) + dias;
    }
    Cons->Close();
    clave_vencida = vencida;
    return true;
}

// Answers from the groups cargo_usuario loaded, so a membership changed since then is not seen;
// usuario_habilitado asks the database again.
bool TSeguridadDatos::Loguea_Usuario()
{
    if (User.es_administrador())
        return true;
    Cons->Open({"select * from SEG_GRUPO_PROG", "where id_programa=" + QString::number(Sistema)});
    bool puede = false;
    for (; !Cons->Eof() && !puede; Cons->Next())
        puede = User.pertenece_grupo(Cons->FieldByName("id_grupo").AsInteger());
    Cons->Close();
    return puede;
}

void TSeguridadDatos::salvo_clave(const QString &usuario, const QString &clave)
{
    // Both columns get the same encoded text, and a filled passwrd shuts the plain-password branch
    // of valido_usuario for this user. The date of the last change is not touched here;
    // cambio_clave_usuario writes it.
    const QString b64 = Cons->StrQuoted(codifico_clave(clave));
    Cons->ExecSQL({"update SEG_USUARIOS", "set passwrd=" + b64 + ",", "passwd=" + b64,
                   "where usuario=" + Cons->StrQuoted(usuario)});
}

void TSeguridadDatos::cambio_clave_usuario(const QString &nueva)
{
    {
        DBConn::Transaction tx(DbSec);
        // Deleted, or renamed, on another workstation: its name may now be
        // someone else's.
        QStringList busco{"select id from SEG_USUARIOS", "where id=" + QString::number(User.Id),
                          "and usuario=" + Cons->StrQuoted(User.Name)};
        // Holds the row until the commit, so a rename or delete elsewhere cannot slip in between
        // this check and the update by name.
        if (DbSec.isPostgres())
            busco << "for update";
        Cons->Open(busco);
        const bool hay = !Cons->Eof();
        Cons->Close();
        if (!hay)
            throw AppError(kNoSeEncontroUsuario);
        salvo_clave(User.Name, nueva);
        Cons->ExecSQL({"update SEG_USUARIOS", "set ultimaFechaPass=" + Cons->StrQuoted(fecha_a_yyyymmdd(hoy())),
                       "where id=" + QString::number(User.Id)});
        tx.commit();
    }
    // Runs once the unit has ended, so User holds the new password and date, and
    // debe_cambiar_clave and clave_vencida no longer judge by the old ones.
    cargo_usuario(User.Id);
}

bool TSeguridadDatos::debe_cambiar_clave() const
{
    return User.Id == 0 && (User.Password == clave_defecto_seguridad() || User.Password.trimmed().isEmpty());
}

void TSeguridadDatos::activo_seguridad(bool activar, administrador_activo_t *administrador)
{
    // The security database's unit ends before the operational database is
    // written: on SQLite both may be one file, which one writer holds at a time.
    if (Cons) {
        DBConn::Transaction tx(DbSec);
        // Comes before the first write; its throw leaves the block without a commit and also skips
        // the operational update below.
        compruebo_administrador(*Cons, administrador);
        // Selected by name alone, so every path where this program is registered is switched
        // together.
        Cons->ExecSQL({"update SEG_SISTEMAS", activar ? "set control=1" : "set control=0",
                       "where nombre=" + Cons->StrQuoted(nombre_base())});
        tx.commit();
    }
    // Written even without a security connection. activa_en_base is not updated, so it goes on
    // telling how this run started.
    Cons_datos->ExecSQL({"update secure_vlx", activar ? "set activa=1" : "set activa=0", "where 1=1"});
}
