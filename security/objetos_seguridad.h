#pragma once
// The edit objects of the security administration.
#include <memory>

class DBConn;
class usuario_t;
class Grupo_t;
class Programa_t;

// The edit objects of the security administration, created anew on the
// security connection each time the administration opens.
extern std::unique_ptr<usuario_t> usuario_seg;
extern std::unique_ptr<Grupo_t> grupo_seg;
extern std::unique_ptr<Programa_t> programa_seg;

void creo_objetos_seguridad(DBConn *db);
