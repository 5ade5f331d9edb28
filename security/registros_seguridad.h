#pragma once
// What a security record's save says when its row is gone or its name taken.
#include <QList>
#include <QString>

#include "core/dberror.h"

class TVlxQuery;

// What a save of the security administration says when its record is gone
// or its name is taken (another workstation got there first).
inline const QString kNoSeEncontroUsuario = QStringLiteral("No se encontro usuario");
inline const QString kNoSeEncontroGrupo = QStringLiteral("No se encontro Grupo");
inline const QString kNoSeEncontroPrograma = QStringLiteral("No se encontro Programa");
inline const QString kUsuarioYaExiste = QStringLiteral("Usuario ya existe");
inline const QString kGrupoYaExiste = QStringLiteral("Grupo ya existe");
inline const QString kYaNoEsAdministrador = QStringLiteral(
    "El usuario activo ya no es administrador de la Seguridad: no se hizo ningún cambio.\r"
    "Ingrese nuevamente con su usuario y contraseña.");

// The user acting in an administration window. Every save and delete made
// there checks, in its own unit, that this user still exists and still is an
// administrator (deleted, or taken out of the administrators, on another
// workstation); `revocado` records a refusal, so the window can close and
// ask for the login.
struct administrador_activo_t {
    int id = -1;
    bool revocado = false;
};

inline bool revocado(const administrador_activo_t *a) { return a && a->revocado; }

// A save refused because the acting user no longer is an administrator.
class AdministradorRevocado : public AppError {
public:
    AdministradorRevocado() : AppError(kYaNoEsAdministrador) {}
};

// Inside a save's transaction: locks the administrators' group and the acting
// user (on PostgreSQL; SQLite's transaction already holds the whole
// database), so every administration save runs after the one before it, and
// throws AdministradorRevocado (marking `a` revoked) unless `a`'s user is
// still a member of the administrators. Nothing is checked without `a`
// (saves made outside the administration windows).
void compruebo_administrador(TVlxQuery &q, administrador_activo_t *a);

// Inside a save's transaction: locks the rows of `tabla` with id `id` (on
// PostgreSQL; SQLite's transaction already holds the whole database), so a
// delete on another workstation waits for the save or the save finds the
// record gone; throws AppError(`no_existe`) when there is none.
void bloqueo_registro(TVlxQuery &q, const QString &tabla, int id, const QString &no_existe);

// Inside a save's transaction: reserves a new id of `tabla` (SEG_USUARIOS or
// SEG_GRUPOS) and inserts its row with only the key. The id is one above the
// highest ever given, kept in SEG_ULTIMOS_IDS, so an id deleted on another
// workstation never comes back naming someone else. The row of the table
// there serialises the reservations.
int reservo_id_seguridad(TVlxQuery &q, const QString &tabla);

// Throws AppError(`no_existe`) unless every id in `ids` is a row of `tabla`
// (a member deleted on another workstation since the window was loaded).
void compruebo_existentes(TVlxQuery &q, const QString &tabla, const QList<int> &ids, const QString &no_existe);

// Throws AppError(`ya_existe`) when `e` is a unique index refusing a
// repeated name; otherwise rethrows `e`.
[[noreturn]] void traduzco_nombre_repetido(const DbError &e, const QString &ya_existe);
