#include "documents/precintos.h"

#include "core/tabla_descripcion.h"
#include "documents/mic_tablas.h"

bool precintos_t::Precinto_Existe(const QString &num) const
{
    for (const precinto_t &p : *this)
        if (p.precinto == num)
            return true;
    return false;
}

void precintos_t::cargo(int mic, TVlxQuery &cons)
{
    Clear();
    cons.Open({"select * from TR600013 where codigo=" + QString::number(mic), "order by orden"});
    while (!cons.Eof()) {
        add()->precinto = cons.FieldByName("precinto").AsString();
        cons.Next();
    }
    cons.Close();
}

void precintos_t::salvo(int mic, TVlxQuery &cons) const
{
    QList<RegistroMaestro> filas;
    for (const precinto_t &p : *this)
        filas << RegistroMaestro().texto("precinto", p.precinto);
    reemplazo_hijos(cons, tablas_mic::precintos(), RegistroMaestro().entero("codigo", mic), filas, "orden", 1);
}
