#include "documents/contenedores.h"

#include "core/tabla_descripcion.h"
#include "documents/mic_tablas.h"

Contenedor_t *contenedores_t::Get_Contenedor(const QString &num) const
{
    return ultimo_que([&](const Contenedor_t &c) { return c.numero == num; });
}

void contenedores_t::cargo(int mic, TVlxQuery &cons)
{
    Clear();
    cons.Open({"select * from TR600015 where codigo=" + QString::number(mic), "order by orden"});
    while (!cons.Eof()) {
        Contenedor_t *c = add();
        c->numero = cons.FieldByName("numero").AsString();
        c->calificador = cons.FieldByName("calificador").AsString();
        c->operacion = cons.FieldByName("operacion").AsString();
        c->tamano = cons.FieldByName("tamano").AsString();
        c->Peso_Bruto = cons.FieldByName("peso").AsFloat();
        c->lleno = cons.FieldByName("lleno").AsInteger() == 1;
        for (int i = 0; i < 9; ++i)
            c->precinto[i] = cons.FieldByName("precinto" + QString::number(i + 1)).AsString();
        cons.Next();
    }
    cons.Close();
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
