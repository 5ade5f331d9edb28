#include "documents/precintos.h"

#include "core/sql_registro.h"
#include "core/tabla_maestra.h"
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
    cargo_por_orden(*this, cons, "TR600013", mic,
                    [](precinto_t &p, const TVlxQuery &q) { p.precinto = q.FieldByName("precinto").AsString(); });
}

void precintos_t::salvo(int mic, TVlxQuery &cons) const
{
    QList<RegistroMaestro> filas;
    for (const precinto_t &p : *this)
        filas << RegistroMaestro().texto("precinto", p.precinto);
    reemplazo_hijos(cons, tablas_mic::precintos(), RegistroMaestro().entero("codigo", mic), filas, "orden", 1);
}
