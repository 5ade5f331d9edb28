#pragma once
// The authorized economic operators named by a manifest (DUA00207): country,
// fiscal identifier and role, `orden` from 0 under the manifest's code.
#include <QString>
#include <memory>

#include "documents/mic_coleccion.h"

class DBConn;
class TVlxQuery;

class TOperadorEconomicoAutorizado {
public:
    int Pais = 0;
    QString IdFiscal;
    QString Rol;
    QString operacion;
    int numerado = 0;
};

class TOperadoresEconomicosAutorizados : public ColeccionMic<TOperadorEconomicoAutorizado> {
public:
    // The manifest creates DUA00207 (with its other tables) before using the list.
    explicit TOperadoresEconomicosAutorizados(DBConn *db);
    ~TOperadoresEconomicosAutorizados();

    bool Modificado = false;

    TOperadorEconomicoAutorizado *Get_Item(int i) const { return get_item(i); }
    void Cargo(int cod);
    // `nuevo`: the manifest was created in this unit (it has no rows yet).
    void Salvo(int cod, bool nuevo = false);
    // The fragment of the customs message; every value escaped.
    QString Xml() const;
    // The rows Salvo writes, in order, without the manifest's key.
    QList<RegistroMaestro> filas() const;

private:
    std::unique_ptr<TVlxQuery> cons;
};
