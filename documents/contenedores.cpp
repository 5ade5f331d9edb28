#include "documents/contenedores.h"

#include "core/sql_registro.h"
#include "core/tabla_maestra.h"
#include "documents/mic_tablas.h"

Contenedor_t *contenedores_t::Get_Contenedor(const QString &num) const
{
    return ultimo_que([&](const Contenedor_t &c) { return c.numero == num; });
}

void contenedores_t::cargo(int mic, TVlxQuery &cons)
{
    cargo_por_orden(*this, cons, "TR600015", mic, [](Contenedor_t &c, const TVlxQuery &q) {
        c.numero = q.FieldByName("numero").AsString();
        c.calificador = q.FieldByName("calificador").AsString();
        c.operacion = q.FieldByName("operacion").AsString();
        c.tamano = q.FieldByName("tamano").AsString();
        c.Peso_Bruto = q.FieldByName("peso").AsFloat();
        c.lleno = q.FieldByName("lleno").AsInteger() == 1;
        for (int i = 0; i < 9; ++i)
            c.precinto[i] = q.FieldByName("precinto" + QString::number(i + 1)).AsString();
    });
}

void contenedores_t::salvo(int mic, TVlxQuery &cons) const
{
    QList<RegistroMaestro> filas;
    for (const Contenedor_t &c : *this) {
        RegistroMaestro r;
        r.texto("numero", c.numero)
            .texto("calificador", c.calificador)
            .real("peso", c.Peso_Bruto)
            .texto("tamano", c.tamano)
            .bandera("lleno", c.lleno);
        for (int i = 0; i < 9; ++i)
            r.texto("precinto" + QString::number(i + 1), c.precinto[i]);
        r.texto("operacion", c.operacion);
        filas << r;
    }
    reemplazo_hijos(cons, tablas_mic::contenedores(), RegistroMaestro().entero("codigo", mic), filas, "orden", 1);
}
