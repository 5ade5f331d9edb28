/*
 * Keeps the container associations of one CRT line in memory and turns them to and from TR600019
 * rows. One column table, campos(), serves both directions, so a column added there is loaded and
 * stored alike.
 */
#include "documents/asos_linea_conten.h"

#include "core/campos.h"
#include "core/sql_registro.h"
#include "documents/mic_tablas.h"

namespace {
// In the order the rows are written, after the CRT and the line.
const Campos<aso_linea_conten_t> &campos()
{
    using A = aso_linea_conten_t;
    static const Campos<A> c{tablas_mic::asociaciones(),
                             {{"contenedor", &A::contenedor},
                              {"operacion", &A::operacion},
                              {"bultos", &A::bultos},
                              {"numerado", &A::numerado}}};
    return c;
}
}  // namespace

aso_linea_conten_t *asos_Linea_conten_t::get_contenedor(const QString &contenedor) const
{
    aso_linea_conten_t *r = nullptr;
    // The search does not stop at a match, so the last of several equal containers wins; the
    // pointer leads to the stored element itself, not to a copy.
    for (aso_linea_conten_t &a : *this)
        if (a.contenedor == contenedor)
            r = &a;
    return r;
}

void asos_Linea_conten_t::agregar_aso(const QString &contenedor, double bultos)
{
    if (get_contenedor(contenedor))
        return;
    aso_linea_conten_t *a = add();
    a->contenedor = contenedor;
    a->bultos = bultos;
    a->operacion = "A";
    a->numerado = false;
}

void asos_Linea_conten_t::agrego_fila(const TVlxQuery &q) { campos().cargo(*add(), q); }

void asos_Linea_conten_t::filas(int cod_crt, int linea, QList<RegistroMaestro> &destino) const
{
    // Rows are appended after whatever destino already holds; an empty collection adds none.
    for (const aso_linea_conten_t &a : *this)
        destino << RegistroMaestro().entero("conocimiento", cod_crt).entero("linea", linea).agrego(campos().valores(a));
}
