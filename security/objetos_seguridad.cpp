/*
 * Holds the shared user, group and program objects, null until creo_objetos_seguridad builds them
 * on one connection; a further call replaces and destroys the earlier ones.
 */
#include "security/objetos_seguridad.h"

#include "security/ob_grupos.h"
#include "security/ob_programas.h"
#include "security/ob_usuario.h"

std::unique_ptr<usuario_t> usuario_seg;
std::unique_ptr<Grupo_t> grupo_seg;
std::unique_ptr<Programa_t> programa_seg;

void creo_objetos_seguridad(DBConn *db)
{
    usuario_seg = std::make_unique<usuario_t>(db);
    grupo_seg = std::make_unique<Grupo_t>(db);
    programa_seg = std::make_unique<Programa_t>(db);
}
