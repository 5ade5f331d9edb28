/*
 * Searches a manifest's seals, settles their operations and moves them to and from the database.
 * Load, save and filas() work from the same column list, and both load and save pass 1 as the
 * first position.
 */
#include "documents/precintos.h"

#include "core/campos.h"
#include "documents/mic_tablas.h"

bool precintos_t::Precinto_Existe(const QString &num) const
{
    for (const precinto_t &p : *this)
        if (p.precinto == num)
            return true;
    return false;
}

bool precintos_t::tiene_pendientes() const
{
    for (const precinto_t &p : *this)
        if (!p.operacion.isEmpty())
            return true;
    return false;
}

void precintos_t::aceptados()
{
    // Runs from the last seal to the first so that a removal can't shift one not visited yet: with
    // "B" on index 1 of three, deleting it leaves index 0 in place.
    for (int i = Count() - 1; i >= 0; --i) {
        precinto_t *p = get_item(i);
        if (p->operacion == "B")
            Delete(i);
        else
            p->operacion.clear();
    }
}

namespace {
const Campos<precinto_t> &campos()
{
    static const Campos<precinto_t> c{tablas_mic::precintos(),
                                      {{"precinto", &precinto_t::precinto}, {"operacion", &precinto_t::operacion}}};
    return c;
}
}  // namespace

void precintos_t::cargo(int mic, TVlxQuery &cons)
{
    cargo_por_orden(*this, cons, tablas_mic::precintos(), mic, campos(), 1);
}

void precintos_t::salvo(int mic, TVlxQuery &cons, bool nuevo) const
{
    salvo_por_orden(*this, cons, tablas_mic::precintos(), mic, campos(), 1, nuevo);
}

QList<RegistroMaestro> precintos_t::filas() const { return filas_de(*this, campos()); }
