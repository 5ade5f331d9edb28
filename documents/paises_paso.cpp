/*
 * Ties the members of pais_paso_t to their table columns in one list and hands it to the shared
 * helpers that load, store and list the rows. Load and save both pass 0 as the first position, so
 * the two have to change together.
 */
#include "documents/paises_paso.h"

#include "core/campos.h"
#include "documents/mic_tablas.h"

namespace {
// In the order the rows are written.
const Campos<pais_paso_t> &campos()
{
    using P = pais_paso_t;
    // Built on the first call and reused afterwards; a column added here reaches cargo, salvo and
    // filas() together.
    static const Campos<P> c{tablas_mic::paises_paso(),
                             {{"ciudad_entrada", &P::ciudad_entrada},
                              {"zezezi_entrada", &P::zezezi_entrada},
                              {"lugar_entrada", &P::lugar_entrada},
                              {"ciudad_salida", &P::ciudad_salida},
                              {"zezezi_salida", &P::zezezi_salida},
                              {"lugar_salida", &P::lugar_salida},
                              {"operacion", &P::operacion, Campo_Recorto},
                              {"numerado", &P::numerado},
                              {"pais", &P::pais}}};
    return c;
}
}  // namespace

void paises_paso_t::cargo(int mic, TVlxQuery &cons)
{
    cargo_por_orden(*this, cons, tablas_mic::paises_paso(), mic, campos(), 0);
}

void paises_paso_t::salvo(int mic, TVlxQuery &cons, bool nuevo) const
{
    salvo_por_orden(*this, cons, tablas_mic::paises_paso(), mic, campos(), 0, nuevo);
}

QList<RegistroMaestro> paises_paso_t::filas() const { return filas_de(*this, campos()); }
