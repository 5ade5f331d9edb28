/*
 * Holds the table descriptions of messaging as constant data: columns with their types and widths,
 * indexes and the statement that goes with each table. Each function builds its description on the
 * first call and then returns the same object, so callers may keep the reference.
 */
#include "messaging/descripciones_mensajeria.h"

namespace {
using T = TipoColumna;
}  // namespace

const DescripcionTabla &tabla_destinos()
{
    // A name takes up to 30 characters and an address up to 100. No index is described, so the
    // check for a name already taken is made in destinos_t::renombro.
    static const DescripcionTabla d{"carga037",
                                    "nombre",
                                    {{"nombre", T::Texto, 30}, {"casilla", T::Texto, 100}, {"frontera", T::Entero}},
                                    {},
                                    {},
                                    "nombre",
                                    "select nombre from carga037",
                                    true};
    return d;
}

const DescripcionTabla &tabla_origenes()
{
    static const DescripcionTabla d{"carga038",
                                    "nombre",
                                    {{"nombre", T::Texto, 30},
                                     {"usuario", T::Texto, 100},
                                     {"servidor", T::Texto, 100},
                                     {"casilla", T::Texto, 100},
                                     {"def", T::Entero}},
                                    {},
                                    {},
                                    "nombre",
                                    "select nombre from carga038",
                                    true};
    return d;
}

const DescripcionTabla &tabla_numeros_mensajes()
{
    // The index is unique, so one number cannot be stored twice. On an empty table max(numero)
    // still gives one row, holding null.
    static const DescripcionTabla d{
        "TR600002",
        "numero",
        {{"numero", T::Entero}, {"fecha", T::Fecha}, {"hora", T::Texto, 8}, {"empresa", T::Entero}},
        {{"TR600002PX", "numero", true}},
        {},
        "nombre",
        "select max(numero) from TR600002",
        true};
    return d;
}

// The index is not unique, unlike the other two described here: it covers kind and line order
// together, and many rows share a kind.
const DescripcionTabla &tabla_voucher()
{
    // Kind (1 the page, 2 the row of a manifest line), line order, text.
    static const DescripcionTabla d{"TR600114",
                                    "codigo",
                                    {{"codigo", T::Entero}, {"orden", T::Entero}, {"texto", T::Texto, 240}},
                                    {{"TR600114PX", "codigo,orden", false}},
                                    {},
                                    "texto",
                                    "select codigo from TR600114",
                                    true};
    return d;
}

// The workstation and the process number are both stored, so two programs on one workstation can
// be told apart.
const DescripcionTabla &tabla_envios_en_curso()
{
    // One claim per manifest: the unique key lets one of two programs in.
    static const DescripcionTabla d{
        "envios_en_curso",
        "codigo",
        {{"codigo", T::Entero}, {"puesto", T::Texto, 100}, {"proceso", T::Entero}, {"hasta", T::Texto, 14}},
        {{"envios_en_cursoPX", "codigo", true}},
        {},
        "puesto",
        "select count(*) from envios_en_curso",
        true};
    return d;
}
