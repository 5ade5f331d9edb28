/*
 * Describes, as constant data, the tables a manifest is stored in: its header and the rows that
 * hang from it, such as CRTs, allocated lines, seals and containers. Each function builds one
 * description on its first call and returns a reference to that same object afterwards, so callers
 * share it and cannot alter it. No SQL runs here and no description reads another, so the
 * functions can be called in any order. The child rows carry the manifest's code in their first
 * column, and the balance queries name some of these tables and columns literally in their SQL, so
 * a rename here has to be made there too.
 */
#include "documents/mic_tablas.h"

namespace tablas_mic {
namespace {
using T = TipoColumna;
}

// The braces fill the description by position: table, key column, columns, indexes, later columns
// and a last text, here "numero", which the other tables leave empty. A value moved or dropped
// shifts the meaning of those after it. A later column also gives its upgrade step fourth, so an
// integer must write its width as 0 to reach that place: {"lastre", T::Entero, 0, 76} is step 76.
// X03 read backwards for one company gives the finder's order, newest crossing first and highest
// code first within a date.
const DescripcionTabla &cabezal()
{
    // clang-format off
    static const DescripcionTabla d{
        "TR600007",
        "codigo",
        {{"codigo", T::Entero},          {"numero", T::Texto, 50},         {"tipo", T::Entero},
         {"tipo_transp", T::Entero},     {"estado", T::Entero},            {"empresa", T::Entero},
         {"numero_dna", T::Texto, 50},   {"deposito", T::Texto, 4},        {"fecha_manif", T::Texto, 8},
         {"fecha_cruce", T::Texto, 8},   {"fecha_llegada", T::Texto, 8},   {"dias", T::Entero},
         {"tipo_reg", T::Texto, 1},      {"observaciones", T::Texto, 240}, {"camion", T::Entero},
         {"semi", T::Entero},            {"numerado", T::Entero},          {"transito", T::Entero},
         {"ciudad_partida", T::Entero},  {"ciudad_destino", T::Entero},    {"ciudad_salida", T::Entero},
         {"ciudad_entrada", T::Entero},  {"zezezi_ingreso", T::Entero},    {"zezezi_partida", T::Entero},
         {"zezezi_entrada", T::Entero},  {"zezezi_destino", T::Entero},    {"pais_origen", T::Entero},
         {"pais_destino", T::Entero},    {"lugar_op_entrada", T::Entero},  {"lugar_op_destino", T::Entero},
         {"ruta1", T::Texto, 240},       {"ruta2", T::Texto, 240},         {"ruta3", T::Texto, 240},
         {"chofer", T::Entero},          {"modificado", T::Entero}},
        {{"TR600007PX", "codigo", true},
         {"TR600007X01", "numero,empresa", false},
         {"TR600007fx02", "fecha_cruce,estado,numero,numero_dna,empresa,camion", false},
         // A company's manifests newest first (step 86 on older databases).
         {"TR600007X03", "empresa,fecha_cruce,codigo", false}},
        // Columns that older databases got from the upgrade steps (or from this
        // object's own earlier additions, step 0).
        {{"mic_aut", T::Entero, 0, 19},
         {"lastre_aut", T::Entero, 0, 19},
         {"fecha_emision", T::Texto, 8, 41},
         {"celular", T::Texto, 20, 49},
         {"tipo_doc_pre", T::Texto, 2, 49},
         {"tipo_transp_doc_pre", T::Texto, 3, 49},
         {"tipo_mic_doc_pre", T::Texto, 2, 49},
         {"nro_mic_doc_pre", T::Texto, 20, 49},
         {"depo_mic_doc_pre", T::Texto, 4, 49},
         {"fecha_mic_doc_pre", T::Texto, 8, 49},
         {"gex_doc_pre", T::Texto, 16, 49},
         {"segundoChofer", T::Entero, 0, 73},
         {"cantidadPasajeros", T::Entero, 0, 73},
         {"lastre", T::Entero, 0, 76},
         {"oficializacion", T::Texto, 14, 76},
         {"oficializaweb", T::Entero, 0, 76},
         columna_version()},
        "numero"};
    // clang-format on
    return d;
}

// One row for each CRT of a manifest, placed by orden. The un-registration resets the fields of
// the same names in memory: numero_dna, imagen_num and sec_imagen to 0, sec_imagen_num to 1 and
// operacion to "A". Here numero_dna is an integer, while the header's is a text of 50, so
// PostgreSQL refuses to compare the two without a cast.
const DescripcionTabla &crts()
{
    // X01 begins with codigo, so it cannot seek by cod_crt alone; that is why X02 repeats the
    // column by itself.
    static const DescripcionTabla d{"TR600008",
                                    "codigo",
                                    {{"codigo", T::Entero},
                                     {"orden", T::Entero},
                                     {"cod_crt", T::Entero},
                                     {"numero_dna", T::Entero},
                                     {"operacion", T::Texto, 1},
                                     {"imagen", T::Entero},
                                     {"sec_imagen", T::Entero},
                                     {"imagen_num", T::Entero},
                                     {"sec_imagen_num", T::Entero},
                                     {"despachante", T::Entero}},
                                    // The second index serves the look-ups by CRT (balances, other manifests).
                                    {{"TR600008PX", "CODIGO,orden", false},
                                     {"TR600008X01", "codigo,cod_crt", false},
                                     {"TR600008X02", "cod_crt", false}},
                                    {{"linea", T::Entero}, {"valor", T::Real}, {"pesobruto", T::Real}},
                                    {}};
    return d;
}

// The balance check sums bultos here by cod_crt and linea, and takes apart the share whose codigo
// is the manifest being saved. With 10 packages on a line, 4 allocated by manifest 7 and 5 by
// manifest 9, saving manifest 7 finds 9 in all, 4 of its own and 5 of others, so 5 are left: 5
// pass and 6 are refused.
const DescripcionTabla &lineas()
{
    // bultos is a real, so sums can carry rounding residue; the check compares them with a margin
    // of 1e-9. X03 starts with the same two columns as X02 and adds codigo and bultos, so both
    // sums can be answered from the index without visiting the rows.
    static const DescripcionTabla d{"TR600009",
                                    "codigo",
                                    {{"codigo", T::Entero},
                                     {"orden", T::Entero},
                                     {"cod_crt", T::Entero},
                                     {"linea", T::Entero},
                                     {"numerado", T::Entero},
                                     {"operacion", T::Texto, 1},
                                     {"valor", T::Real},
                                     {"bultos", T::Real},
                                     {"monto_flete", T::Real},
                                     {"monto_seguro", T::Real},
                                     {"pesobruto", T::Real}},
                                    // X02: the allocations of one CRT line over every manifest (balances);
                                    // X03 holds what the balance check sums (step 86 on older databases).
                                    {{"TR600009PX", "CODIGO,orden,cod_crt", false},
                                     {"TR600009X01", "codigo,cod_crt,linea", false},
                                     {"TR600009X02", "cod_crt,linea", false},
                                     {"TR600009X03", "cod_crt,linea,codigo,bultos", false}},
                                    {{"tipobulto", T::Texto, 5}},
                                    {}};
    return d;
}

// The only index is on codigo, without orden: it finds a manifest's rows but promises no sequence,
// so a reader that needs one has to order by orden itself.
const DescripcionTabla &errores()
{
    // texto: 240 since step 79 widened it; a new table starts at that width.
    static const DescripcionTabla d{"TR600012",
                                    "codigo",
                                    {{"codigo", T::Entero},
                                     {"orden", T::Entero},
                                     {"tipo", T::Texto, 1},
                                     {"texto", T::Texto, 240},
                                     {"error", T::Entero}},
                                    {{"TR600012X01", "codigo", false}},
                                    {},
                                    {}};
    return d;
}

const DescripcionTabla &precintos()
{
    // operacion gives its step, 82, inside the base column list, not in the separate list of later
    // columns that the header uses.
    static const DescripcionTabla d{
        "TR600013",
        "codigo",
        {{"codigo", T::Entero}, {"orden", T::Entero}, {"precinto", T::Texto, 25}, {"operacion", T::Texto, 1, 82}},
        {{"TR600013X01", "codigo", false}, {"TR600013px", "codigo,orden", true}},
        {},
        {}};
    return d;
}

// Each container is one row with its seals in columns of their own, so a row has room for nine and
// no more. Those columns hold 15 characters, against 25 for precinto in TR600013.
const DescripcionTabla &contenedores()
{
    // The lambda runs once, on the first call. It lets the description be completed while still
    // modifiable, before it becomes the constant object.
    static const DescripcionTabla d = [] {
        DescripcionTabla t{"TR600015",
                           "codigo",
                           {{"codigo", T::Entero},
                            {"orden", T::Entero},
                            {"numero", T::Texto, 17},
                            {"operacion", T::Texto, 1},
                            {"calificador", T::Texto, 3},
                            {"tamano", T::Texto, 10},
                            {"lleno", T::Entero},
                            {"peso", T::Real}},
                           {{"TR600015px", "codigo,orden", true}},
                           {},
                           {}};
        // Appends precinto1 to precinto9 after peso, which takes the table from 8 columns to 17.
        for (int i = 1; i <= 9; ++i)
            t.columnas.append({"precinto" + QString::number(i), T::Texto, 15});
        // Set by name because the positional values above stop before it; TR600019 and DUA00207
        // set it too, and the other tables keep the default.
        t.ddl_minusculas = true;
        return t;
    }();
    return d;
}

// One row per country, with entry and exit each given by three integer codes: ciudad, zezezi and
// lugar. The index follows codigo with orden, so it can return a manifest's countries already in
// sequence.
const DescripcionTabla &paises_paso()
{
    static const DescripcionTabla d{"TR600016",
                                    "codigo",
                                    {{"codigo", T::Entero},
                                     {"orden", T::Entero},
                                     {"pais", T::Entero},
                                     {"ciudad_entrada", T::Entero},
                                     {"zezezi_entrada", T::Entero},
                                     {"lugar_entrada", T::Entero},
                                     {"ciudad_salida", T::Entero},
                                     {"zezezi_salida", T::Entero},
                                     {"lugar_salida", T::Entero},
                                     {"operacion", T::Texto, 1},
                                     {"numerado", T::Entero}},
                                    {{"TR600016PX", "codigo,orden", true}},
                                    {},
                                    {}};
    return d;
}

// There is no orden here: a row is told apart by CRT, line and container together. A line of 15
// packages split over two containers takes two rows, say 10 and 5, each with its own bultos.
// contenedor has the same width, 17, as numero in TR600015, and the two should change together.
const DescripcionTabla &asociaciones()
{
    static const DescripcionTabla d = [] {
        DescripcionTabla t{"TR600019",
                           "codigo",
                           {{"codigo", T::Entero},
                            {"conocimiento", T::Entero},
                            {"linea", T::Entero},
                            {"contenedor", T::Texto, 17},
                            {"operacion", T::Texto, 1},
                            {"bultos", T::Real},
                            {"numerado", T::Entero}},
                           {{"TR600019px", "codigo,conocimiento,linea,contenedor", true}},
                           {},
                           {}};
        t.ddl_minusculas = true;
        return t;
    }();
    return d;
}

// The key column is mic, not codigo, so SQL written for the other child tables does not fit this
// one. orden comes after crt in the index, which keeps the images of one CRT together and in
// sequence; X01 finds them by CRT whatever the manifest.
const DescripcionTabla &imagenes()
{
    static const DescripcionTabla d{"TR600128",
                                    "mic",
                                    {{"mic", T::Entero},
                                     {"crt", T::Entero},
                                     {"orden", T::Entero},
                                     {"imagen", T::Entero},
                                     {"secuencial", T::Entero},
                                     {"operacion", T::Texto, 1}},
                                    {{"TR600128PX", "mic,crt,orden", true}, {"TR600128X01", "crt", false}},
                                    {},
                                    {}};
    return d;
}

// The key column is called cod here, and orden places the rows within it.
const DescripcionTabla &operadores()
{
    static const DescripcionTabla d = [] {
        DescripcionTabla t{"DUA00207",
                           "cod",
                           {{"cod", T::Entero},
                            {"orden", T::Entero},
                            {"pais", T::Entero},
                            {"idfiscal", T::Texto, 100},
                            {"rol", T::Texto, 3},
                            {"operacion", T::Texto, 1},
                            {"numerado", T::Entero}},
                           {{"DUA00207PX", "cod,orden", true}},
                           {},
                           {}};
        t.ddl_minusculas = true;
        return t;
    }();
    return d;
}

}  // namespace tablas_mic
