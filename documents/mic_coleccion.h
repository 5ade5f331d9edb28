#pragma once
// The ordered item lists of the manifest (CRTs, lines, seals, containers...):
// items keep their address while they are in the list, so a caller may hold
// one across appends; positions are the `orden` of the stored rows. Each item
// kind binds its columns once (a `Campos<>` list) and the stored rows are
// read and written through it.
#include <memory>
#include <vector>

#include "core/campos.h"
#include "core/tabla_maestra.h"
#include "core/vlx_query.h"

template <class T>
class ColeccionMic {
public:
    ColeccionMic() = default;
    ColeccionMic(const ColeccionMic &) = delete;
    ColeccionMic &operator=(const ColeccionMic &) = delete;

    // Appends a new item and gives it.
    T *add()
    {
        items_.push_back(std::make_unique<T>());
        return items_.back().get();
    }
    // The item at a position; null beyond the last one.
    T *get_item(int i) const { return i >= 0 && i < Count() ? items_[size_t(i)].get() : nullptr; }
    int Count() const { return int(items_.size()); }
    bool vacia() const { return items_.empty(); }
    void Clear()
    {
        items_.clear();
        en_posicion_ = true;
    }
    // Whether every row the last load read was stored under the order of its
    // position in the list (a repair or a migration may have left gaps or
    // another numbering); an in-place update by position is safe only then.
    bool en_posicion() const { return en_posicion_; }
    void marco_orden_leido(int orden, int primer_orden)
    {
        if (orden != primer_orden + Count() - 1)
            en_posicion_ = false;
    }
    void Delete(int i)
    {
        if (i >= 0 && i < Count())
            items_.erase(items_.begin() + i);
    }
    // Removes that item (by its address); false when it is not in the list.
    bool Quito(const T *item)
    {
        for (auto i = items_.begin(); i != items_.end(); ++i)
            if (i->get() == item) {
                items_.erase(i);
                return true;
            }
        return false;
    }
    // Swaps the items of two positions (ordering in place).
    void Exchange(int i, int j) { std::swap(items_[size_t(i)], items_[size_t(j)]); }
    // The first / the last item that `cumple`; null when none does.
    template <class F>
    T *primero_que(F cumple) const
    {
        for (const auto &i : items_)
            if (cumple(*i))
                return i.get();
        return nullptr;
    }
    template <class F>
    T *ultimo_que(F cumple) const
    {
        for (auto i = items_.rbegin(); i != items_.rend(); ++i)
            if (cumple(**i))
                return i->get();
        return nullptr;
    }

    class iterador {
    public:
        explicit iterador(typename std::vector<std::unique_ptr<T>>::const_iterator i) : i_(i) {}
        T &operator*() const { return **i_; }
        T *operator->() const { return i_->get(); }
        iterador &operator++()
        {
            ++i_;
            return *this;
        }
        bool operator!=(const iterador &o) const { return i_ != o.i_; }

    private:
        typename std::vector<std::unique_ptr<T>>::const_iterator i_;
    };
    iterador begin() const { return iterador(items_.begin()); }
    iterador end() const { return iterador(items_.end()); }

private:
    std::vector<std::unique_ptr<T>> items_;
    bool en_posicion_ = true;
};

// Empties the list and appends one item per row of `d` that belongs to
// manifest `mic` (its key column), in `orden` order, each read through
// `campos`; notes whether the rows were stored from `primer_orden` on, one
// after the other.
template <class T>
void cargo_por_orden(ColeccionMic<T> &lista, TVlxQuery &q, const DescripcionTabla &d, int mic, const Campos<T> &campos,
                     int primer_orden)
{
    lista.Clear();
    q.Open({"select * from " + d.tabla + " where " + d.clave + "=" + QString::number(mic), "order by orden"});
    while (!q.Eof()) {
        campos.cargo(*lista.add(), q);
        lista.marco_orden_leido(q.FieldByName("orden").AsInteger(), primer_orden);
        q.Next();
    }
    q.Close();
}

// The stored values of every item through `campos`, in list order.
template <class T>
QList<RegistroMaestro> filas_de(const ColeccionMic<T> &lista, const Campos<T> &campos)
{
    QList<RegistroMaestro> filas;
    for (const T &i : lista)
        filas << campos.valores(i);
    return filas;
}

// The rows of a manifest created in this unit, which has none to replace:
// the INSERTs of `reemplazo_hijos` without its delete, one per row (the
// parent's columns, the row's and, when `columna_orden` is not empty, the
// position from `primer_orden`), inside the caller's unit.
inline void inserto_hijos(TVlxQuery &q, const DescripcionTabla &hija, const RegistroMaestro &padre,
                          const QList<RegistroMaestro> &filas, const QString &columna_orden = "orden",
                          int primer_orden = 0)
{
    for (int i = 0; i < filas.size(); ++i) {
        RegistroMaestro r = padre;
        r.agrego(filas[i]);
        if (!columna_orden.isEmpty())
            r.entero(columna_orden, primer_orden + i);
        q.ExecSQL(
            {"insert into " + hija.tabla + " (" + sql_columnas(r) + ")", "values (" + sql_valores(r, q, &hija) + ")"});
    }
}

// Replaces the rows of `d` that belong to manifest `mic` (its key column) by
// the list's items, `orden` = position from `primer_orden`, inside the
// caller's unit (or its own). A manifest created in this unit (`nuevo`) has
// no rows to delete: the items are inserted.
template <class T>
void salvo_por_orden(const ColeccionMic<T> &lista, TVlxQuery &q, const DescripcionTabla &d, int mic,
                     const Campos<T> &campos, int primer_orden, bool nuevo = false)
{
    const RegistroMaestro padre = RegistroMaestro().entero(d.clave, mic);
    if (nuevo)
        inserto_hijos(q, d, padre, filas_de(lista, campos), "orden", primer_orden);
    else
        reemplazo_hijos(q, d, padre, filas_de(lista, campos), "orden", primer_orden);
}
