#include "documents/asos_linea_conten.h"

#include "core/sql_registro.h"

aso_linea_conten_t *asos_Linea_conten_t::get_contenedor(const QString &contenedor) const
{
    aso_linea_conten_t *r = nullptr;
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

void asos_Linea_conten_t::filas(int cod_crt, int linea, QList<RegistroMaestro> &destino) const
{
    for (const aso_linea_conten_t &a : *this) {
        RegistroMaestro r;
        r.entero("conocimiento", cod_crt)
            .entero("linea", linea)
            .texto("contenedor", a.contenedor)
            .texto("operacion", a.operacion)
            .real("bultos", a.bultos)
            .bandera("numerado", a.numerado);
        destino << r;
    }
}
