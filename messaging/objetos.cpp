#include "messaging/objetos.h"

#include "messaging/te_tipos_mensajes.h"

void creo_te_tipos_mensajes(DBConn *dbDNA) { te_tipos_mensajes = new te_tipos_mensajes_t(dbDNA); }
