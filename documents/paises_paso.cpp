#include "documents/paises_paso.h"

#include "core/sql_registro.h"
#include "core/tabla_maestra.h"
#include "documents/mic_tablas.h"

void paises_paso_t::cargo(int mic, TVlxQuery &cons)
{
    cargo_por_orden(*this, cons, "TR600016", mic, [](pais_paso_t &p, const TVlxQuery &q) {
        p.pais = q.FieldByName("pais").AsInteger();
        p.ciudad_entrada = q.FieldByName("ciudad_entrada").AsInteger();
        p.zezezi_entrada = q.FieldByName("zezezi_entrada").AsInteger();
        p.lugar_entrada = q.FieldByName("lugar_entrada").AsInteger();
        p.ciudad_salida = q.FieldByName("ciudad_salida").AsInteger();
        p.zezezi_salida = q.FieldByName("zezezi_salida").AsInteger();
        p.lugar_salida = q.FieldByName("lugar_salida").AsInteger();
        p.operacion = q.FieldByName("operacion").AsString().trimmed();
        p.numerado = q.FieldByName("numerado").AsInteger() == 1;
    });
}

void paises_paso_t::salvo(int mic, TVlxQuery &cons) const
{
    QList<RegistroMaestro> filas;
    for (const pais_paso_t &p : *this) {
        RegistroMaestro r;
        r.entero("ciudad_entrada", p.ciudad_entrada)
            .entero("zezezi_entrada", p.zezezi_entrada)
            .entero("lugar_entrada", p.lugar_entrada)
            .entero("ciudad_salida", p.ciudad_salida)
            .entero("zezezi_salida", p.zezezi_salida)
            .entero("lugar_salida", p.lugar_salida)
            .texto("operacion", p.operacion)
            .bandera("numerado", p.numerado)
            .entero("pais", p.pais);
        filas << r;
    }
    reemplazo_hijos(cons, tablas_mic::paises_paso(), RegistroMaestro().entero("codigo", mic), filas, "orden", 0);
}
