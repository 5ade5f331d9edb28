/*
 * Keeps the image entries of a CRT line in memory, maps their fields to the table's columns and
 * makes the table's look-up index. The list owns its entries and hands out plain pointers: they
 * stay valid while it grows and dangle once it is emptied or destroyed.
 */
#include "documents/crt_imagenes.h"

#include "core/descripcion_tabla.h"
#include "core/tabla_maestra.h"
#include "documents/crt_descripciones.h"

imagen_lin_crt_t *imagenes_lin_crt_t::add()
{
    items_.push_back(std::make_unique<imagen_lin_crt_t>());
    return items_.back().get();
}

imagen_lin_crt_t *imagenes_lin_crt_t::get_item(int i) const
{
    return i >= 0 && i < Count() ? items_[size_t(i)].get() : nullptr;
}

imagen_lin_crt_t *imagenes_lin_crt_t::get_item_por_imagen(int num) const
{
    for (const auto &i : items_)
        if (i->imagen == num)
            return i.get();
    return nullptr;
}

imagen_lin_crt_t *imagenes_lin_crt_t::get_item_por_ult_alta(int num) const
{
    for (const auto &i : items_)
        if (i->imagen == num && i->operacion == "A")
            return i.get();
    return nullptr;
}

imagen_lin_crt_t *imagenes_lin_crt_t::nueva(int num)
{
    imagen_lin_crt_t *i = add();
    i->imagen = num;
    // Count() already includes the entry just added, so numbering starts at 1: with two entries
    // present, the new one gets 3. The fields crt, linea and orden stay 0 for the caller to fill.
    i->secuencial = Count();
    i->estado = 0;
    i->operacion = "A";
    i->numerado = 0;
    return i;
}

imagen_lin_crt_t *imagenes_lin_crt_t::add_img_por_ult_alta(int num)
{
    // Asking again for the same image returns the same entry; one with another operacion doesn't
    // count, so a second entry is added beside it.
    if (imagen_lin_crt_t *i = get_item_por_ult_alta(num))
        return i;
    return nueva(num);
}

const Campos<imagen_lin_crt_t> &campos_crt_imagenes()
{
    using I = imagen_lin_crt_t;
    static const Campos<I> c{tabla_crt_imagenes(),
                             {{"linea", &I::linea},
                              {"orden", &I::orden},
                              {"imagen", &I::imagen},
                              {"secuencial", &I::secuencial},
                              {"estado", &I::estado},
                              {"operacion", &I::operacion},
                              {"codcrt", &I::crt},
                              {"numerado", &I::numerado}}};
    return c;
}

void completo_indice_imagenes(TVlxQuery &q)
{
    // Only the index: the table's own description creates it without codcrt.
    static const DescripcionTabla d{"TR600126", "codcrt", {}, {{"TR600126X01", "codcrt,linea", false}}, {}};
    completo_indices(q, d);
}
