#pragma once
#include <memory>

class DBConn;
class TVlxQuery;

// The message numbers of the operational database (TR600002: numero, fecha
// yyyyMMdd, hora hh:nn:ss, empresa; unique on numero). The constructor
// creates the table when missing.
class numeros_mensajes_t {
public:
    explicit numeros_mensajes_t(DBConn *db);
    ~numeros_mensajes_t();

    // Stores and gives the next number for the company (1 on an empty
    // table); a number taken meanwhile by another workstation is skipped.
    int doy_numero(int empresa);
    // The company that drew the number; 0 when there is no such number.
    int doy_empresa_por_nro_mensaje(int numero);

private:
    std::unique_ptr<TVlxQuery> cons_;
};

extern numeros_mensajes_t *numeros_mensajes;
