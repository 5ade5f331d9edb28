/*
 * Loads, saves and looks up the personal document types of each country in TR600112. Loading and
 * saving share the column mapping in campos(), while the lookups run their own statements. All of
 * them use the one query of tabla, so each reading is finished and closed before the next.
 */
#include "masterdata/tipo_doc_personal.h"

#include "core/campos.h"

Tipo_Doc_Personal_t *Tipo_Doc_Personal = nullptr;

const DescripcionTabla &Tipo_Doc_Personal_t::descripcion()
{
    static const DescripcionTabla d{"TR600112",
                                    "codigo",
                                    {{"codigo", TipoColumna::Entero},
                                     {"pais", TipoColumna::Entero},
                                     {"Cod_doc", TipoColumna::Texto, 20},
                                     {"Nombre", TipoColumna::Texto, 100}},
                                    {{"TR600112PX", "codigo", true}},
                                    {columna_version(85)}};
    return d;
}

// The record's columns in the order of its UPDATE.
static const Campos<Tipo_Doc_Personal_t> &campos()
{
    using T = Tipo_Doc_Personal_t;
    // The key is not listed here: it lives in Codigo and goes to tabla.salvo separately.
    static const Campos<T> c{T::descripcion(),
                             {{"nombre", &T::Nombre}, {"Pais", &T::Cod_Pais}, {"Cod_Doc", &T::Cod_Doc}}};
    return c;
}

Tipo_Doc_Personal_t::Tipo_Doc_Personal_t(DBConn *db) : tabla(db, descripcion()) {}

void Tipo_Doc_Personal_t::inicializo()
{
    Codigo = 0;
    campos().limpio(*this);
}

bool Tipo_Doc_Personal_t::Cargo(int codigo)
{
    TVlxQuery &q = cons();
    q.Open({"select * from TR600112", "where codigo = " + QString::number(codigo)});
    // A missing row leaves the object as it was, Codigo included, so the result must be checked
    // before the members are used or saved.
    if (q.Eof()) {
        q.Close();
        return false;
    }
    Codigo = q.FieldByName("codigo").AsInteger();
    // Taken while the query still stands on the row; after Close there would be no version to
    // read.
    tabla.anoto_version(Codigo, q);
    campos().cargo(*this, q);
    q.Close();
    return true;
}

int Tipo_Doc_Personal_t::salvo()
{
    // The key comes back into Codigo, so saving again concerns the same row and does not add
    // another.
    Codigo = tabla.salvo(Codigo, campos().valores(*this));
    return Codigo;
}

QStringList Tipo_Doc_Personal_t::nombres_por_pais(int pais)
{
    return textos_sql(cons(),
                      {"select nombre from TR600112", "where pais = " + QString::number(pais), "order by nombre"},
                      "nombre");
}

int Tipo_Doc_Personal_t::doy_codigo(const QString &nombre, int pais)
{
    // The country is part of the search because two countries may use the same name. Without a
    // match the result is 0.
    return primer_valor(cons(), {"select codigo from TR600112", "where nombre = " + cons().StrQuoted(nombre),
                                 "and pais = " + QString::number(pais)})
        .AsInteger();
}

QString Tipo_Doc_Personal_t::doy_nombre(int codigo)
{
    return primer_valor(cons(), {"select nombre from TR600112", "where codigo = " + QString::number(codigo)})
        .AsString();
}

QHash<int, QString> Tipo_Doc_Personal_t::nombres()
{
    // Unlike nombres_por_pais, this covers all countries and keeps the types whose name is empty.
    QHash<int, QString> r;
    TVlxQuery &q = cons();
    q.Open({"select codigo, nombre from TR600112"});
    for (; !q.Eof(); q.Next())
        r.insert(q.FieldByName("codigo").AsInteger(), q.FieldByName("nombre").AsString());
    q.Close();
    return r;
}

int Tipo_Doc_Personal_t::doy_codigo_por_cod_doc(const QString &cod_doc)
{
    // No country is asked for here: the code is sought among the types of all countries.
    return primer_valor(cons(), {"select codigo from TR600112", "where cod_doc=" + cons().StrQuoted(cod_doc)})
        .AsInteger();
}

QString Tipo_Doc_Personal_t::doy_cod_doc_por_codigo(int codigo)
{
    return primer_valor(cons(), {"select cod_doc from TR600112", "where codigo=" + QString::number(codigo)}).AsString();
}
