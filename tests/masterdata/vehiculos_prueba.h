#pragma once
// The vehicle objects on a fresh database, as the start-up creates them, and
// released at the end of the test.
#include <memory>

#include "core/referencias.h"
#include "documents/referencias_documentos.h"
#include "masterdata/camiones.h"
#include "masterdata/chofer.h"
#include "masterdata/propietarios.h"
#include "masterdata/semis.h"
#include "support/base_prueba.h"

struct ObjetosVehiculos {
    explicit ObjetosVehiculos(DBConn *db)
    {
        chofer = new chofer_t(db);
        camiones = new camiones_t(db);
        semis = new semis_t(db);
        propietarios = new propietarios_t(db);
    }
    ~ObjetosVehiculos()
    {
        delete chofer;
        delete camiones;
        delete semis;
        delete propietarios;
        chofer = nullptr;
        camiones = nullptr;
        semis = nullptr;
        propietarios = nullptr;
        olvido_referencias();
    }
};

// A manifest table with the columns that point at vehicles and drivers,
// registered as the documents register them at start-up.
inline void creo_manifiestos(DBConn *db)
{
    ejecuto(db,
            "create table TR600007 (codigo integer, camion integer, semi integer, chofer integer, "
            "segundoChofer integer)");
    registro_referencias_documentos();
    // Without the documents' protectors, which need their whole tables.
    for (const char *t : {"TR600004", "TR600007", "TR600016"})
        registro_protector_referencias(t, {});
}
