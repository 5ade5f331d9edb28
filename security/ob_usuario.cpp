/*
 * Loads, saves, deletes and queries one user together with the groups it belongs to. The
 * constructor makes sure the passwd column is there and leaves the object as a blank new user;
 * cargo starts from that same blank state and then reads the row and the groups. salvo uses id to
 * tell a new user from a loaded one and guardo_clave to decide whether the password columns are
 * written, then replaces the stored groups with the list in memory. The whole save is one
 * transaction, repeated after a deadlock.
 */
#include "security/ob_usuario.h"

#include "core/campos.h"
#include "core/fechas.h"
#include "security/claves_seguridad.h"
#include "security/registros_seguridad.h"
#include "security/tablas_seguridad.h"

namespace {
QString sin_blanco(const QString &s) { return s == QLatin1String(" ") ? QString() : s; }
QString con_blanco(const QString &s) { return s.isEmpty() ? QStringLiteral(" ") : s; }

// The user's columns in the order its UPDATE writes them. An empty name or
// mail is stored as one blank; the password is stored coded, in both columns.
const Campos<fila_usuario_t> &campos_usuario()
{
    // The password is loaded from passwrd alone; passwd has no member behind it and is only
    // written. The last password date is left out of clearing, so it keeps its value when limpio
    // runs, and inicializar sets it by itself.
    static const Campos<fila_usuario_t> c{
        tabla_seg_usuarios(),
        {{"descripcion", &fila_usuario_t::nombre,
          [](const fila_usuario_t &u) { return QVariant(con_blanco(u.nombre)); }},
         {"usuario", &fila_usuario_t::usuario},
         {"ultimaFechaPass", &fila_usuario_t::ultimaFechaPass, Campo_SinLimpiar},
         {"mail", &fila_usuario_t::mail, [](const fila_usuario_t &u) { return QVariant(con_blanco(u.mail)); },
          Campo_Recorto},
         {"passwd", [](const fila_usuario_t &u) { return QVariant(codifico_clave(u.password)); }},
         {"passwrd", &fila_usuario_t::password,
          [](const fila_usuario_t &u) { return QVariant(codifico_clave(u.password)); }}}};
    return c;
}

// A group of the user, from SEG_GRUPO_USER.
const Campos<grupo_usuario_t> &campos_grupo_usuario()
{
    static const Campos<grupo_usuario_t> c{tabla_seg_grupo_user(), {{"id_grupo", &grupo_usuario_t::grupo}}};
    return c;
}
}  // namespace

void leo_fila_usuario(fila_usuario_t &f, const TVlxQuery &q)
{
    campos_usuario().cargo(f, q);
    // The blank that stands for an empty name is turned back into an empty string. The mail needs
    // no such step, since its column is trimmed on loading.
    f.nombre = sin_blanco(f.nombre);
    // A password keeps its edge blanks.
    f.password = decodifico_clave(f.password);
}

usuario_t::usuario_t(DBConn *db)
    : db_(db), cons(std::make_unique<TVlxQuery>(db)), cons1(std::make_unique<TVlxQuery>(db))
{
    verifico_columna_passwd();
    inicializar();
}

bool usuario_t::existe_columna_passwd()
{
    // Naming the column in the select is the whole test: a database without it raises DbError, and
    // whether rows match does not matter.
    try {
        cons->Open({"select passwd from SEG_USUARIOS", "where passwd = " + cons->StrQuoted({})});
        cons->Close();
        return true;
    } catch (const DbError &) {
        return false;
    }
}

void usuario_t::verifico_columna_passwd()
{
    if (existe_columna_passwd())
        return;
    // An error while adding the column is dropped, so the constructor still completes, for
    // instance when another program has added it in between.
    try {
        db_->exec(sql_agrego_columna(tabla_seg_usuarios(), "passwd", *cons));
    } catch (const DbError &) {
    }
}

void usuario_t::inicializar()
{
    id = 0;
    campos_usuario().limpio(*this);
    // Set after limpio, which leaves the date alone, so a new user starts with today's date. The
    // administrador pointer is not reset here and survives both inicializar and cargo.
    ultimaFechaPass = fecha_a_yyyymmdd(hoy());
    grupos.clear();
    guardo_clave = true;
}

bool usuario_t::cargo(int i)
{
    // Clearing comes before the select, so a failed load leaves a blank user with id 0 instead of
    // the previous one. Callers must check the result: a save after a failed load would go down
    // the path of a new user.
    inicializar();
    cons->Open({"select * from SEG_USUARIOS where id=" + QString::number(i)});
    if (cons->Eof()) {
        cons->Close();
        return false;
    }
    id = cons->FieldByName("id").AsInteger();
    leo_fila_usuario(*this, *cons);
    // Must follow inicializar, which sets it to true; otherwise the next save would write the
    // password columns of a user whose password nobody changed.
    guardo_clave = false;
    cons->Close();
    cons->Open({"select * from SEG_GRUPO_USER where id_usuario=" + QString::number(id)});
    for (; !cons->Eof(); cons->Next())
        campos_grupo_usuario().cargo(grupos.emplace_back(), *cons);
    cons->Close();
    return true;
}

void usuario_t::salvo()
{
    const int id_cargado = id;
    try {
        // A deadlock victim (two workstations giving two users each other's
        // names) runs the whole unit again.
        db_->reintento_bloqueo([&] {
            // Each run starts from the id the caller had. A new user whose first run reserved 15
            // and was undone goes back to 0 and reserves again, instead of trying to lock row 15.
            id = id_cargado;
            DBConn::Transaction tx(*db_);
            compruebo_administrador(*cons, administrador);
            if (id == 0)
                id = reservo_id_seguridad(*cons, "SEG_USUARIOS");
            else
                bloqueo_registro(*cons, "SEG_USUARIOS", id, kNoSeEncontroUsuario);
            // A group deleted elsewhere since the window was loaded is not
            // written back.
            QList<int> ids_grupos;
            for (const grupo_usuario_t &g : grupos)
                ids_grupos << g.grupo;
            compruebo_existentes(*cons, "SEG_GRUPOS", ids_grupos, kNoSeEncontroGrupo);
            // A loaded user keeps its stored password unless a new one was set.
            RegistroMaestro valores = campos_usuario().valores(*this);
            // The shorter list leaves out passwd and passwrd. A caller that assigns password on a
            // loaded user must also set guardo_clave, or the new password is not stored.
            if (!guardo_clave)
                valores = valores.solo({"descripcion", "usuario", "ultimaFechaPass", "mail"});
            QStringList sql{"update SEG_USUARIOS set "};
            sql << lineas_asignacion(valores, *cons, &tabla_seg_usuarios(), "=", false)
                << "where id=" + QString::number(id);
            try {
                // Kept in a try of its own so that only an error of the statement writing the user
                // name can be reported as a repeated name.
                cons->ExecSQL(sql);
            } catch (const DbError &e) {
                traduzco_nombre_repetido(e, kUsuarioYaExiste);
            }
            // The groups in memory replace the stored ones, so a user saved with an empty list
            // belongs to no group.
            cons->ExecSQL({"delete from SEG_GRUPO_USER where id_usuario=" + QString::number(id)});
            for (const grupo_usuario_t &g : grupos)
                cons->ExecSQL({"insert into SEG_GRUPO_USER (id_usuario,id_grupo) values (", QString::number(id) + ",",
                               QString::number(g.grupo) + ")"});
            tx.commit();
        });
    } catch (...) {
        // Nothing was stored: a new user gets its id again at the next save.
        id = id_cargado;
        throw;
    }
}

void usuario_t::elimino(int i)
{
    DBConn::Transaction tx(*db_);
    compruebo_administrador(*cons, administrador);
    cons->ExecSQL({"delete from SEG_USUARIOS where id=" + QString::number(i)});
    // Without this delete, Grupo_t::CargarPorID would still load the id as a member, because it
    // reads the membership rows without looking at SEG_USUARIOS.
    cons->ExecSQL({"delete from SEG_GRUPO_USER where id_usuario=" + QString::number(i)});
    tx.commit();
}

// Group 0 holds the administrators, and membership is read from the database on each call, not
// from the grupos list in memory.
bool usuario_t::es_administrador(int i) { return pertenece_al_grupo(i, 0); }

bool usuario_t::pertenece_al_grupo(int i, int grupo)
{
    cons->Open({"select * from SEG_GRUPO_USER where id_usuario=" + QString::number(i),
                "and id_grupo=" + QString::number(grupo)});
    const bool hay = !cons->Eof();
    cons->Close();
    return hay;
}

listas_miembros_t usuario_t::cargo_grupos_usuario(int grupo)
{
    // One statement for the whole list: every user with whether it belongs.
    listas_miembros_t l;
    // The group condition is part of the join, so users outside the group are still listed, with a
    // count of 0. For a group not yet saved, the test on grupo below sends every user to otros
    // whatever the count says.
    cons1->Open({"select u.id, u.usuario, count(gu.id_grupo) as miembro from SEG_USUARIOS u",
                 "left join SEG_GRUPO_USER gu on gu.id_usuario=u.id and gu.id_grupo=" + QString::number(grupo),
                 "group by u.id, u.usuario", "order by u.id"});
    for (; !cons1->Eof(); cons1->Next()) {
        const item_lista_t item{cons1->FieldByName("usuario").AsString(), cons1->FieldByName("id").AsInteger()};
        (grupo >= 0 && cons1->FieldByName("miembro").AsInteger() > 0 ? l.miembros : l.otros) << item;
    }
    cons1->Close();
    return l;
}

int usuario_t::doy_codigo_usuario(const QString &n)
{
    cons->Open({"select * from SEG_USUARIOS where usuario=" + cons->StrQuoted(n)});
    // No match gives -1 and not 0, because 0 is the id of a user not yet saved. The name is
    // compared as given, without the trimming that Grupo_t::ExisteGrupo does.
    const int r = cons->Eof() ? -1 : cons->FieldByName("id").AsInteger();
    cons->Close();
    return r;
}
