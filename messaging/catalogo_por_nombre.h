#pragma once
// The shape the mail catalogues share: records of a described table keyed by
// their `nombre`, their columns bound once (a Campos<R> over the table's
// description, the name left out of the UPDATE). A name not stored yet is
// inserted first; the other columns are written by one UPDATE under the name.
//
//     static const Campos<destinos_t> c{tabla_destinos(),
//         {{"nombre", &destinos_t::nombre, Campo_SinEscribir}, {"casilla", &destinos_t::casilla}, ...}};
//     CatalogoPorNombre<destinos_t> catalogo(db, c);   // creates the table when missing
//     catalogo.cargo(*this, "ANA");  catalogo.salvo(*this);  catalogo.filas({"nombre", "casilla"});
#include <QList>
#include <QStringList>

#include "core/campos.h"
#include "core/tabla_maestra.h"

template <class R>
class CatalogoPorNombre {
public:
    CatalogoPorNombre(DBConn *db, const Campos<R> &campos) : tabla_(db, *campos.descripcion()), campos_(campos)
    {
        tabla_.preparo();
    }

    TVlxQuery &cons() { return tabla_.cons(); }
    DBConn *db() const { return tabla_.db(); }

    // Loads `r` from the row of that name; false (`r` untouched) when none.
    bool cargo(R &r, const QString &nom)
    {
        TVlxQuery &q = cons();
        q.Open({"select * from " + tabla() + " where nombre=" + q.StrQuoted(nom)});
        const bool hay = !q.Eof();
        if (hay)
            campos_.cargo(r, q);
        q.Close();
        return hay;
    }
    bool existe(const QString &nom)
    {
        TVlxQuery &q = cons();
        q.Open({" select * from " + tabla() + " where nombre=" + q.StrQuoted(nom)});
        const bool hay = !q.Eof();
        q.Close();
        return hay;
    }
    // Writes `r` under its name, inserting the name first when new.
    void salvo(const R &r)
    {
        TVlxQuery &q = cons();
        if (!existe(r.nombre))
            q.ExecSQL({" insert into " + tabla() + " (nombre) values(" + q.StrQuoted(r.nombre) + ")"});
        QStringList l{"update " + tabla() + " set "};
        for (const QString &a : lineas_asignacion(campos_.valores(r), q, campos_.descripcion(), "=", false))
            l << " " + a;
        l << " where nombre=" + q.StrQuoted(r.nombre);
        q.ExecSQL(l);
    }
    // The row `anterior` takes the name `nuevo` (no check).
    void cambio_nombre(const QString &anterior, const QString &nuevo)
    {
        TVlxQuery &q = cons();
        q.ExecSQL(
            {"update " + tabla() + " set nombre=" + q.StrQuoted(nuevo), " where nombre=" + q.StrQuoted(anterior)});
    }
    void bajo(const QString &nom)
    {
        TVlxQuery &q = cons();
        q.ExecSQL({"delete from " + tabla() + " where nombre=" + q.StrQuoted(nom)});
    }
    // The texts of the named columns of every row, by name.
    QList<QStringList> filas(const QStringList &columnas)
    {
        TVlxQuery &q = cons();
        QList<QStringList> r;
        for (q.Open({"select * from " + tabla() + " order by nombre"}); !q.Eof(); q.Next())
            r.append(campos_.fila(q, columnas));
        q.Close();
        return r;
    }

private:
    const QString &tabla() const { return campos_.tabla(); }

    TablaMaestra tabla_;
    const Campos<R> &campos_;
};
