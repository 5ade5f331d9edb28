/*
 * Ties the main window's action names to the catalogue calls that delete or merge a record. A
 * caller finds its entry with baja_maestra() and runs whichever function the entry holds, passing
 * the codes. The calls go through the global catalogue objects, which therefore have to exist
 * before an entry is run.
 */
#include "masterdata/bajas_maestras.h"

#include <stdexcept>

#include "masterdata/aduanas.h"
#include "masterdata/bultos.h"
#include "masterdata/camiones.h"
#include "masterdata/chofer.h"
#include "masterdata/ciudades.h"
#include "masterdata/clientes.h"
#include "masterdata/propietarios.h"
#include "masterdata/representante.h"
#include "masterdata/semis.h"

namespace {
// Text that is not a whole number within the int range becomes 0 here and is passed on as code 0.
int n(const QString &codigo) { return codigo.toInt(); }
}  // namespace

const QList<BajaMaestra> &bajas_maestras()
{
    // Built once, at the first call. The lambdas capture nothing and read the global pointers when
    // they run, so the list may be built before those objects exist.
    static const QList<BajaMaestra> l{
        {"eliminar_ciudad", "la ciudad", Maestro::Ciudad,
         [](const QString &c) { Ciudades->elimino_con_referencias(n(c)); }},
        {"reasignar_ciudad", "la ciudad", Maestro::Ciudad, {}, [](int q, int c) { Ciudades->fusiono(q, c); }},
        {"eliminar_cliente", "el cliente", Maestro::Cliente,
         [](const QString &c) { clientes->elimino_con_referencias(n(c)); }},
        {"Eliminar_zezezi", "la Zezezi", Maestro::Aduana,
         [](const QString &c) { aduanas->elimino_con_referencias(n(c)); }},
        {"eliminar_representante", "el representante", std::nullopt,
         [](const QString &c) { representante->elimino(n(c)); }},
        {"eliminar_camion", "el camión", Maestro::Camion,
         [](const QString &c) { camiones->elimino_con_referencias(n(c)); }},
        {"eliminar_semi", "el semi", Maestro::Semi, [](const QString &c) { semis->elimino_con_referencias(n(c)); }},
        {"eliminar_chofer", "el chofer", Maestro::Chofer,
         [](const QString &c) { chofer->elimino_con_referencias(n(c)); }},
        {"eliminar_propietario", "el propietario", Maestro::Propietario,
         [](const QString &c) { propietarios->elimino_con_vehiculos(n(c)); }},
        {"tipBulEliminar", "el tipo de bulto", Maestro::Bulto,
         [](const QString &c) { bultos->elimino_con_referencias(c); }},
    };
    return l;
}

const BajaMaestra &baja_maestra(const QString &accion)
{
    // The comparison is case-sensitive, so the action must be spelled exactly as in the list.
    for (const BajaMaestra &b : bajas_maestras())
        if (b.accion == accion)
            return b;
    throw std::out_of_range(("no master delete for action " + accion).toStdString());
}
