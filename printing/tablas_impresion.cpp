/*
 * Holds the descriptions of the six template tables: columns, keys, indexes and the columns added
 * later. Each function builds its description on the first call, passes it through describo to be
 * registered, and returns that same object from then on. A table that nobody has asked for is
 * therefore not registered yet; tablas_plantilla asks for all six.
 */
#include "printing/tablas_impresion.h"

namespace {
using T = TipoColumna;

// The late columns keep the number of the upgrade step that adds them; the
// template object never adds them itself.
DescripcionTabla describo(DescripcionTabla d)
{
    // Runs inside the initialiser of each static below, hence once per table.
    registro_descripcion(d);
    return d;
}
}  // namespace

// The returned reference stays valid for the whole run, as the description is a function static.
// Imagen stands apart in the last list because it is a late column, added by upgrade step 50.
const DescripcionTabla &tabla_plantillas()
{
    static const DescripcionTabla d = describo({"IMPTE001",
                                                "codigo",
                                                {{"codigo", T::Entero},
                                                 {"Nombre", T::Texto, 100},
                                                 {"Ancho", T::Real},
                                                 {"Alto", T::Real},
                                                 {"TamanoPapel", T::Entero},
                                                 {"MargenIZQ", T::Real},
                                                 {"MargenDER", T::Real},
                                                 {"MargenARR", T::Real},
                                                 {"MargenABA", T::Real},
                                                 {"AnchoColumnas", T::Real},
                                                 {"TextoColumnas", T::Texto, 100},
                                                 {"GuiasH", T::Texto, 100},
                                                 {"GuiasV", T::Texto, 100}},
                                                {{"IMPTE001_PK", "codigo", true}, {"IMPTE001_X01", "Nombre", false}},
                                                {{"Imagen", T::Entero, 0, 50}}});
    return d;
}

const DescripcionTabla &tabla_objetos_plantilla()
{
    // Orden numbers the objects within one template, so the key needs both columns. FrameWidth and
    // FrameColor are text columns; the page drawing parses them into a number and a colour. Of the
    // late columns, FontSize belongs to step 68, Oculto and SinAjuste both to step 80.
    static const DescripcionTabla d =
        describo({"IMPTE002",
                  "IDPlantilla",
                  {{"IDPlantilla", T::Entero},
                   {"Orden", T::Entero},
                   {"TipoCampo", T::Texto, 20},
                   {"Nombre", T::Texto, 100},
                   {"CTop", T::Real},
                   {"CLeft", T::Real},
                   {"Height", T::Real},
                   {"Width", T::Real},
                   {"Diagonal", T::Bandera},
                   {"FontCharset", T::Entero},
                   {"FontColor", T::Entero},
                   {"FontHeight", T::Entero},
                   {"FontName", T::Texto, 20},
                   {"FontStyle", T::Entero},
                   {"ParentFont", T::Bandera},
                   {"HAlign", T::Texto, 50},
                   {"FrameWidth", T::Texto, 50},
                   {"FrameColor", T::Texto, 50},
                   {"Shape", T::Texto, 50},
                   {"DataField", T::Texto, 50},
                   {"DataSetName", T::Texto, 50},
                   {"DataSet", T::Texto, 50},
                   {"CampoDocumento", T::Entero}},
                  {{"IMPTE002_PK", "IDPlantilla, orden", true}, {"IMPTE002_01", "nombre", false}},
                  {{"FontSize", T::Entero, 0, 68}, {"Oculto", T::Entero, 0, 80}, {"SinAjuste", T::Entero, 0, 80}}});
    return d;
}

const DescripcionTabla &tabla_textos_plantilla()
{
    // One row holds one piece of text of up to 250 characters; Ordinal tells apart the rows that
    // share a template and an Orden. The empty last list means no late columns.
    static const DescripcionTabla d =
        describo({"IMPTE003",
                  "IDPlantilla",
                  {{"IDPlantilla", T::Entero}, {"Orden", T::Entero}, {"Ordinal", T::Entero}, {"Texto", T::Texto, 250}},
                  {{"IMPTE003_PK", "IDPlantilla, orden, ordinal", true}, {"IMPTE003_01", "texto", false}},
                  {}});
    return d;
}

const DescripcionTabla &tabla_juegos_datos()
{
    // The key is the code; the name has only an index of its own, outside the key.
    static const DescripcionTabla d =
        describo({"IMPTE004",
                  "codigo",
                  {{"codigo", T::Entero}, {"Nombre", T::Texto, 100}, {"Lineas", T::Bandera}},
                  {{"IMPTE004_PK", "codigo", true}, {"IMPTE004_X01", "Nombre", false}},
                  {}});
    return d;
}

const DescripcionTabla &tabla_campos_juego()
{
    // The key pairs the data set's code with orden, so field positions are counted separately in
    // each set.
    static const DescripcionTabla d =
        describo({"IMPTE005",
                  "codigoJuego",
                  {{"codigoJuego", T::Entero},
                   {"orden", T::Entero},
                   {"Nombre", T::Texto, 100},
                   {"Tipo", T::Texto, 100},
                   {"largo", T::Entero},
                   {"TipoDato", T::Entero}},
                  {{"IMPTE005_PK", "codigoJuego, orden", true}, {"IMPTE005_X01", "Nombre", false}},
                  {}});
    return d;
}

const DescripcionTabla &tabla_asignaciones()
{
    // All four columns form the key, so one company, country and type may have several templates;
    // the lookup by country then takes the highest code. The column tipo holds the type's
    // description, at most 10 characters, which the selection queries compare as text.
    static const DescripcionTabla d =
        describo({"IMPTE006",
                  "CodigoPlantilla",
                  {{"CodigoPlantilla", T::Entero}, {"Empresa", T::Entero}, {"Pais", T::Entero}, {"tipo", T::Texto, 10}},
                  {{"IMPTE006_PK", "CodigoPlantilla, Empresa, Pais, tipo", true}},
                  {{"solodatos", T::Entero, 0, 23}}});
    return d;
}

// The pointers refer to the function statics, so they stay valid and must not be deleted.
QList<const DescripcionTabla *> tablas_plantilla()
{
    // clang-format off
    return {&tabla_plantillas(),  &tabla_objetos_plantilla(), &tabla_textos_plantilla(),
            &tabla_juegos_datos(), &tabla_campos_juego(),      &tabla_asignaciones()};
    // clang-format on
}
