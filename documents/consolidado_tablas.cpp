/*
 * Describes the four tables of a consolidation as data: their columns with types and text widths,
 * and for each either indices, later columns and a name column, or a query on codigo=0. Each
 * function builds its description once, in a function-local static on the first call, and hands
 * out the same constant reference from then on, so callers can keep it for the whole run. Only the
 * header declares an index and a version column; the three detail tables leave those lists empty.
 */
#include "documents/consolidado_tablas.h"

namespace tablas_consolidado {
namespace {
using T = TipoColumna;
}

// The unique index on codigo allows one row per consolidation. The version column stands apart
// from the ten base columns because it is tied to upgrade step kPasoVersionCabezal, 84.
const DescripcionTabla &cabezal()
{
    // Edited from several workstations and registered by the customs
    // answers: its version tells a save that the row changed meanwhile.
    static const DescripcionTabla d{"TR600121",
                                    "codigo",
                                    {{"codigo", T::Entero},
                                     {"nombre", T::Texto, 50},
                                     {"MatriculaTractora", T::Texto, 50},
                                     {"MatriculaRemolque", T::Texto, 50},
                                     {"MatriculaSemiRemolque", T::Texto, 50},
                                     {"InicioViaje", T::Texto, 8},
                                     {"Accion", T::Texto, 2},
                                     {"Operacion", T::Texto, 5},
                                     {"NumeroViaje", T::Texto, 50},
                                     {"numerado", T::Entero}},
                                    {{"TR600121PX", "codigo", true}},
                                    {{"version", T::Entero, 0, kPasoVersionCabezal, true}},
                                    "nombre"};
    return d;
}

const DescripcionTabla &duas()
{
    // The three empty braces hold the places of the indices, the later columns and the name column
    // that the header fills. They must stay, or the query would land in the wrong member.
    static const DescripcionTabla d{"TR600122",
                                    "codigo",
                                    {{"codigo", T::Entero},
                                     {"orden", T::Entero},
                                     {"dua", T::Entero},
                                     {"ano", T::Entero},
                                     {"zezezi", T::Entero},
                                     {"operacion", T::Texto, 3}},
                                    {},
                                    {},
                                    {},
                                    "select codigo from TR600122 where codigo=0"};
    return d;
}

const DescripcionTabla &depositos()
{
    // No index is listed, so nothing in this description keeps several deposits from sharing one
    // codigo.
    static const DescripcionTabla d{"TR600123",
                                    "codigo",
                                    {{"codigo", T::Entero}, {"orden", T::Entero}, {"deposito", T::Texto, 10}},
                                    {},
                                    {},
                                    {},
                                    "select codigo from TR600123 where codigo=0"};
    return d;
}

const DescripcionTabla &precintos()
{
    // The seal's numero is text, so letters and leading zeros can be stored, unlike the integer
    // dua.
    static const DescripcionTabla d{"TR600124",
                                    "codigo",
                                    {{"codigo", T::Entero},
                                     {"orden", T::Entero},
                                     {"item", T::Entero},
                                     {"tipo", T::Texto, 5},
                                     {"numero", T::Texto, 50}},
                                    {},
                                    {},
                                    {},
                                    "select codigo from TR600124 where codigo=0"};
    return d;
}
}  // namespace tablas_consolidado
