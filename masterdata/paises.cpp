/*
 * Answers questions about countries from two sources: an in-memory copy for the frequent name and
 * code translations and the country lists, and one select per call for the rest. The constructor
 * sets up the copy, then prepares the reference table and the late column. Numbers enter the SQL
 * through QString::number and texts through literal, which every new look-up must keep to. The
 * free functions at the end wrap the global object so that callers need not test it for null.
 */
#include "masterdata/paises.h"

#include <QLineEdit>
#include <algorithm>

#include "core/cache_datos.h"
#include "core/descripcion_tabla.h"
#include "core/tabla_maestra.h"

TPaises *paises = nullptr;

namespace {

// The unique index on codigo allows one reference per country, which is why salvo_referencia
// deletes before it inserts.
const DescripcionTabla &tabla_referencias()
{
    static const DescripcionTabla d{"DUA00007R",
                                    "codigo",
                                    {{"codigo", TipoColumna::Entero}, {"referencia", TipoColumna::Texto, 100}},
                                    {{"DUA00007RPX", "codigo", true}},
                                    {},
                                    "nombre",
                                    {},
                                    true};
    return d;
}

// DUA00007 is the authority's table: the program never creates it, it only
// adds the late column.
const DescripcionTabla &tabla_paises()
{
    // The column and index lists stay empty on purpose; only codigo_pais, a text of two
    // characters, is described as a late column.
    static const DescripcionTabla d{"DUA00007", "codigo", {}, {}, {{"codigo_pais", TipoColumna::Texto, 2}}};
    return d;
}

}  // namespace

TPaises::TPaises(DBConn *db, const QString &where) : CatalogoCache(db)
{
    construyo_copia("DUA00007", "nombre", where);

    TablaMaestra referencias(db, tabla_referencias());
    referencias.preparo();

    TablaMaestra tabla(db, tabla_paises());
    // Without the authority's table there is nothing to extend (the copy is
    // inactive and the look-ups answer 0 or empty).
    if (tabla.existe_tabla())
        tabla.agrego_columnas_tardias();
}

// ---- on the copy ----

QString TPaises::doy_nombre(int codigo) const { return CatalogoCache::doy_nombre(codigo); }

int TPaises::doy_codigo(const QString &nombre) const { return CatalogoCache::doy_codigo(nombre); }

QStringList TPaises::nombres_tipo_1() const
{
    QStringList r;
    // The copy's state is tested before its row count, so an inactive copy ends the loop at once
    // and gives an empty list.
    for (int f = 0; Data->activa() && f < Data->RecordCount(); ++f)
        if (Data->valor(f, "TIPO").AsInteger() == 1) {
            // The name is upper-cased for display, while doy_codigo compares exactly: a chosen
            // name translates back to its code only while the table holds it in upper case.
            const QString n = Data->valor(f, "NOMBRE").AsString().toUpper();
            if (!n.isEmpty())
                r << n;
        }
    return r;
}

QList<QStringList> TPaises::filas_codigo_nombre() const
{
    QList<QStringList> r;
    for (int f = 0; Data->activa() && f < Data->RecordCount(); ++f)
        r << QStringList{Data->valor(f, Data->CodigoField).AsString(), Data->valor(f, "NOMBRE").AsString()};
    return r;
}

// ---- on the database ----

QString TPaises::doy_nombre_latu(int codigo_latu)
{
    return texto({"select nombre from DUA00007 where codigo_latu=" + QString::number(codigo_latu)});
}

int TPaises::doy_codigo_latu(const QString &n)
{
    return entero({"select codigo_latu from DUA00007 where nombre=" + literal(n)});
}

int TPaises::doy_cod_latu_por_cod(int codigo)
{
    return entero({"select codigo_latu from DUA00007 where codigo=" + QString::number(codigo)});
}

QStringList TPaises::nombres_latu()
{
    // The condition also drops rows whose codigo_latu is null, since a comparison with null is not
    // true in SQL.
    return textos_sql(cons(), {"select nombre from DUA00007", "where codigo_latu>0"}, "nombre");
}

QStringList TPaises::nombres_region(int region)
{
    QStringList l{"select nombre from DUA00007"};
    // Zero or a negative region adds no condition, so every region's names are listed.
    if (region > 0)
        l << "where region=" + QString::number(region);
    QStringList r = textos_sql(cons(), l, "nombre");
    for (QString &n : r)
        n = n.toUpper();
    return r;
}

bool TPaises::es_mercosur(int codigo)
{
    // Region 1 is the group tested here and region 2 the one in es_oriente, so no country belongs
    // to both.
    return entero({"select region from DUA00007 where codigo=" + QString::number(codigo)}) == 1;
}

bool TPaises::es_oriente(int codigo)
{
    return entero({"select region from DUA00007 where codigo=" + QString::number(codigo)}) == 2;
}

QString TPaises::doy_codigo_pais(int codigo)
{
    // Some reference databases carry the two letters in `pais`, others only in
    // the late column: a missing column answers through the second statement.
    const QString cod = QString::number(codigo);
    // The first statement that runs decides, even when its answer is empty: codigo_pais is tried
    // only when reading `pais` raises an error, not when `pais` is blank.
    for (const QString &columna : {QString("pais"), QString("codigo_pais")}) {
        DBConn *db = cons_->Database();
        // On engines where a failed statement spoils the whole transaction, the caller's earlier
        // work would be lost with the first attempt; the savepoint confines the failure to this
        // select. Outside a transaction there is nothing to protect and the name stays empty.
        const QString sp = db->inTransaction() ? db->savepoint() : QString();
        try {
            const QString r = texto({"select " + columna + " from DUA00007 where codigo=" + cod});
            if (!sp.isEmpty())
                db->releaseSavepoint(sp);
            return r;
        } catch (const DbError &) {
            // Going back to the savepoint makes the transaction usable again for the second
            // column.
            if (!sp.isEmpty())
                db->rollbackToSavepoint(sp);
        }
    }
    // Reached when both columns failed.
    return {};
}

QString TPaises::doy_codigo_pais_DGI(int codigo)
{
    return texto({"select codigo_pais from DUA00007 where codigo=" + QString::number(codigo)});
}

int TPaises::doy_codigo_por_pais(const QString &n)
{
    return entero({"select codigo from DUA00007 where nombre=" + literal(n)});
}

int TPaises::doy_codigo_por_Codigo_Pais(const QString &letras)
{
    return entero({"select codigo from DUA00007 where codigo_pais=" + literal(letras)});
}

int TPaises::doy_codigo_por_Codigo_Pais_ISO(const QString &letras)
{
    // The ISO letters are looked up in their own table, pais_iso_cod, not in DUA00007.
    return entero({"select codpais from pais_iso_cod where pais=" + literal(letras)});
}

int TPaises::doy_codigo_por_prefijo(const QString &prefijo)
{
    return entero({"select codigo from DUA00007 where prefijo=" + literal(prefijo)});
}

QString TPaises::doy_prefijo(int codigo)
{
    return texto({"select prefijo from DUA00007 where codigo=" + QString::number(codigo)});
}

QString TPaises::doy_referencia(int codigo)
{
    return texto({"select referencia from DUA00007R", "where codigo=" + QString::number(codigo)});
}

int TPaises::doy_referencia(const QString &referencia)
{
    // Only codigo is unique in this table, so when two countries share a reference the engine
    // chooses which code comes back.
    return entero({"select codigo from DUA00007R", "where referencia=" + literal(referencia)});
}

void TPaises::salvo_referencia(int codigo, const QString &referencia)
{
    // The delete and the insert make one unit: a failed insert keeps the old reference.
    DBConn::Transaction tx(*cons_->Database());
    // With an empty reference this delete is the whole operation, and the country ends up with no
    // row.
    cons_->ExecSQL({"delete from DUA00007R", "where codigo=" + QString::number(codigo)});
    if (!referencia.isEmpty())
        cons_->ExecSQL({"insert into DUA00007R (codigo,referencia) values (" + QString::number(codigo) + "," +
                        literal(tabla_referencias().ajusto("referencia", referencia)) + ")"});
    tx.commit();
}

void TPaises::Pais(QLineEdit *edit)
{
    if (!edit || edit->text().isEmpty())
        return;
    const QString tecleado = edit->text();
    // The statement has no order, so with several matches the engine decides which name completes
    // the text.
    const QString n = texto({"select nombre from DUA00007 where nombre like " + literal(tecleado + "%")});
    if (n.isEmpty())
        return;
    edit->setText(n);
    // Typing "URU" with "URUGUAY" found selects 4 characters from position 3, so the next key
    // replaces "GUAY" and the user can go on typing.
    edit->setSelection(tecleado.size(), n.size() - tecleado.size());
}

// ---- name <-> code ----

int codigo_pais(const QString &nombre) { return paises && !nombre.isEmpty() ? paises->doy_codigo(nombre) : 0; }

// Code 0 stands for no country and is answered without asking the catalogue.
QString nombre_pais(int codigo) { return paises && codigo != 0 ? paises->doy_nombre(codigo) : QString(); }
