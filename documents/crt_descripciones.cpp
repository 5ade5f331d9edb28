#include "documents/crt_descripciones.h"

namespace {
using T = TipoColumna;
}

const DescripcionTabla &tabla_crt()
{
    static const DescripcionTabla d{
        "TR600004",
        "codigo",
        {{"codigo", T::Entero},           {"numero", T::Texto, 25},
         {"empresa", T::Entero},          {"numero_dna", T::Entero},
         {"operacion", T::Texto, 3},      {"Consignatario", T::Entero},
         {"remitente", T::Entero},        {"destinatario", T::Entero},
         {"peligrosa", T::Bandera},       {"Monto_Flete", T::Real},
         {"Monto_Seguro", T::Real},       {"Prorrateo_Flete", T::Entero},
         {"Prorrateo_Seguro", T::Entero}, {"PaisDestino", T::Entero},
         {"PaisOrigen", T::Entero},       {"imagen", T::Entero},
         {"notificar", T::Entero},        {"lugar_emision", T::Texto, 100},
         {"lugar_carga", T::Texto, 100},  {"fecha_carga", T::Fecha},
         {"porc_nacional", T::Real},      {"porc_lim", T::Real},
         {"porc_cruce", T::Real},         {"condicion", T::Texto, 3},
         {"decl_valor", T::Real},         {"decl_condicion", T::Texto, 3},
         {"incl_flete", T::Real},         {"flete_externo", T::Real},
         {"reembolso", T::Real},          {"factura", T::Texto, 100},
         {"pagorigennac", T::Bandera},    {"pagorigenlim", T::Bandera},
         {"pagorigencru", T::Bandera},    {"destinatario_transito", T::Entero},
         {"transito", T::Bandera},        {"destino", T::Entero}},
        // X01: the look-ups by number (and company); the unique index on
        // (empresa, numero) leaves out CRTs without number and SQLite uses it
        // only for statements that repeat its condition. X02: a company's CRTs
        // newest first (the CRT chooser).
        {{"TR600004PX", "codigo", true},
         {"TR600004fx", "codigo", false},
         {"TR600004X01", "numero,empresa", false},
         {"TR600004X02", "empresa,codigo", false}},
        {{"origen_mercaderia", T::Entero, 0, 16},
         {"zezezi_destino", T::Entero, 0, 16},
         {"pagdestinonac", T::Bandera, 0, 16},
         {"pagdestinolim", T::Bandera, 0, 16},
         {"pagdestinocru", T::Bandera, 0, 16},
         {"imagen_numerada", T::Entero, 0, 21},
         {"fechacarga", T::Fecha, 0, 36},
         {"fechaemision", T::Fecha, 0, 36},
         {"zezezi_origen", T::Entero, 0, 37},
         {"lugar_flete", T::Texto, 100, 38},
         {"val_nac_or", T::Real, 0, 40},
         {"val_nac_dest", T::Real, 0, 40},
         {"val_cru_or", T::Real, 0, 40},
         {"val_cru_dest", T::Real, 0, 40},
         {"val_int_or", T::Real, 0, 40},
         {"val_int_dest", T::Real, 0, 40},
         {"fecha_creado", T::Fecha, 0, 63},
         {"monedaFlete", T::Entero, 0, 65},
         {"monedaSeguro", T::Entero, 0, 65},
         columna_version(),
         // Some line keeps a balance: kept with the lines' flags (step 88
         // fills it on older databases).
         {"saldo", T::Bandera, 0, 88}},
    };
    return d;
}

const DescripcionTabla &tabla_crt_lineas()
{
    static const DescripcionTabla d{
        "TR600003",
        "numero",
        {{"numero", T::Entero},
         {"valor", T::Real},
         {"bultos", T::Real},
         {"descripcion", T::Texto, 240},
         {"pesobruto", T::Real},
         {"pesoneto", T::Real},
         {"moneda", T::Entero},
         {"codorigen", T::Entero},
         {"linea", T::Entero},
         {"linea_dna", T::Entero},
         {"tipobulto", T::Texto, 3},
         {"saldo", T::Entero},
         {"posicion", T::Texto, 240}},
        {{"TR600003PX", "numero,linea", true}, {"TR600003fx01", "numero,saldo", false}},
        {{"volumen", T::Real, 0, 55}, {"valorDeclarado", T::Real, 0, 74}},
    };
    return d;
}

const DescripcionTabla &tabla_crt_descripciones()
{
    static const DescripcionTabla d{
        "TR600127",
        "cod_crt",
        {{"cod_crt", T::Entero}, {"linea", T::Entero}, {"orden", T::Entero}, {"texto", T::Texto, 250}},
        {{"TR600127_PX", "cod_crt, linea, orden", true}},
        {},
    };
    return d;
}

const DescripcionTabla &tabla_crt_imagenes()
{
    // Rows go in without a column list: the column order is part of the format.
    // Its index on (codcrt, linea) is made by completo_indice_imagenes: codcrt
    // is a late column, missing when the table is created.
    static const DescripcionTabla d{
        "TR600126",
        "linea",
        {{"linea", T::Entero},
         {"orden", T::Entero},
         {"imagen", T::Entero},
         {"secuencial", T::Entero},
         {"estado", T::Entero},
         {"operacion", T::Texto, 1}},
        {},
        {{"codcrt", T::Entero, 0, 54}, {"numerado", T::Entero, 0, 59}},
    };
    return d;
}
