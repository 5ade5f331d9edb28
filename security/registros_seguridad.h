#pragma once
// What a security record's save says when its row is gone or its name taken.
#include <QList>
#include <QString>

class DbError;
class TVlxQuery;

// What a save of the security administration says when its record is gone
// or its name is taken (another workstation got there first).
inline const QString kNoSeEncontroUsuario = QStringLiteral("No se encontro usuario");
inline const QString kNoSeEncontroGrupo = QStringLiteral("No se encontro Grupo");
inline const QString kNoSeEncontroPrograma = QStringLiteral("No se encontro Programa");
inline const QString kUsuarioYaExiste = QStringLiteral("Usuario ya existe");
inline const QString kGrupoYaExiste = QStringLiteral("Grupo ya existe");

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
