/*
 * Loads, saves and searches the containers of a manifest. One list of bound columns serves the
 * save, the listing of rows and most of the load. The nine seals are the exception: they sit in an
 * array, so the list writes them through small functions and the load fills them by hand. Load and
 * save must agree that orden starts at 1.
 */
#include "documents/contenedores.h"

#include "core/campos.h"
#include "documents/mic_tablas.h"

Contenedor_t *contenedores_t::Get_Contenedor(const QString &num) const
{
    return ultimo_que([&](const Contenedor_t &c) { return c.numero == num; });
}

namespace {
// The seal of position `i` (0-8) of a container, as its row stores it.
template <int i>
QVariant precinto(const Contenedor_t &c)
{
    // The position is a template argument because the list takes a function of the container
    // alone: precinto<0> gives column precinto1.
    return c.precinto[i];
}

// In the order the rows are written. The seals live in an array: the list
// writes them, and the load reads them by their column names.
const Campos<Contenedor_t> &campos()
{
    using C = Contenedor_t;
    static const Campos<C> c{tablas_mic::contenedores(),
                             {{"numero", &C::numero},
                              {"calificador", &C::calificador},
                              {"peso", &C::Peso_Bruto},
                              {"tamano", &C::tamano},
                              {"lleno", &C::lleno},
                              {"precinto1", precinto<0>},
                              {"precinto2", precinto<1>},
                              {"precinto3", precinto<2>},
                              {"precinto4", precinto<3>},
                              {"precinto5", precinto<4>},
                              {"precinto6", precinto<5>},
                              {"precinto7", precinto<6>},
                              {"precinto8", precinto<7>},
                              {"precinto9", precinto<8>},
                              {"operacion", &C::operacion}}};
    return c;
}
}  // namespace

void contenedores_t::cargo(int mic, TVlxQuery &cons)
{
    const DescripcionTabla &d = tablas_mic::contenedores();
    // Without this, a second load would append to the containers of the first.
    Clear();
    cons.Open({"select * from " + d.tabla + " where " + d.clave + "=" + QString::number(mic), "order by orden"});
    for (; !cons.Eof(); cons.Next()) {
        Contenedor_t &c = *add();
        campos().cargo(c, cons);
        // The base 1 is the one salvo hands to salvo_por_orden; change both together.
        marco_orden_leido(cons.FieldByName("orden").AsInteger(), 1);
        // The array counts from 0 and the columns from 1: i=0 reads precinto1 and i=8 reads
        // precinto9.
        for (int i = 0; i < 9; ++i)
            c.precinto[i] = cons.FieldByName("precinto" + QString::number(i + 1)).AsString();
    }
    cons.Close();
}

void contenedores_t::salvo(int mic, TVlxQuery &cons, bool nuevo) const
{
    salvo_por_orden(*this, cons, tablas_mic::contenedores(), mic, campos(), 1, nuevo);
}

QList<RegistroMaestro> contenedores_t::filas() const { return filas_de(*this, campos()); }
