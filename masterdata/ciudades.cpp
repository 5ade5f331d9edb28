/*
 * Keeps the cities of each country in TR600098 and the distances between pairs of them, through a
 * border office, in TR600113. City records go through the table helper t and the column mapping in
 * campos(), while distances are handled with direct statements on the same query. Codigo ties the
 * object to its row, 0 being a new city. Merging and deleting with references hand Eliminar to the
 * shared reference helpers as the closing step.
 */
#include "masterdata/ciudades.h"

#include "core/campos.h"
#include "core/consultas_sql.h"
#include "core/referencias.h"

ciudades_t *Ciudades = nullptr;

const DescripcionTabla &ciudades_t::tabla()
{
    static const DescripcionTabla d{"TR600098",
                                    "codigo",
                                    {{"codigo", TipoColumna::Entero},
                                     {"pais", TipoColumna::Entero},
                                     {"codigo_iso", TipoColumna::Texto, 6},
                                     {"nombre", TipoColumna::Texto, 50}},
                                    // Unique (the older plain one is made unique where the
                                    // stored codes allow it): two workstations adding a
                                    // city at once cannot take one code.
                                    {{"TR600098PX", "codigo", true}},
                                    {columna_version()},
                                    "nombre",
                                    {},
                                    true};
    return d;
}

// The record's columns in the order of its UPDATE.
static const Campos<ciudades_t> &campos()
{
    static const Campos<ciudades_t> c{ciudades_t::tabla(),
                                      {{"pais", &ciudades_t::Pais},
                                       {"codigo_iso", &ciudades_t::Codigo_ISO, Campo_Recorto},
                                       {"nombre", &ciudades_t::Nombre}}};
    return c;
}

ciudades_t::ciudades_t(DBConn *db) : t(db, tabla())
{
    // The distances table is created together with the cities.
    TVlxQuery &q = t.cons();
    // The extra statements go to preparo along with the city table. The type of distancia comes
    // from DoubleDef, so the query must be at hand before the table is prepared.
    se_creo_tabla = t.preparo(
        {"create table TR600113 (destino integer,origen integer,frontera integer,distancia " + q.DoubleDef() + ")",
         "create index TR600113PX on TR600113 (destino,origen)"});
    // An existing table may still have the plain index, so its indexes are completed here and what
    // stood in the way is kept in informe_indices.
    if (!se_creo_tabla)
        informe_indices = completo_indices(q, tabla());
}

void ciudades_t::inicializo()
{
    Codigo = 0;
    campos().limpio(*this);
}

bool ciudades_t::CargoCiudad(int codigo)
{
    // Clearing first means a failed load leaves an empty city with Codigo 0, not the previous one.
    // A SalvoCiudad after that would therefore be for a new city.
    inicializo();
    if (!t.cargo(codigo))
        return false;
    Codigo = t.cons().FieldByName("codigo").AsInteger();
    campos().cargo(*this, t.cons());
    return true;
}

int ciudades_t::SalvoCiudad()
{
    // Codigo takes the key that was written, so saving the same object again updates the row
    // instead of adding another.
    Codigo = t.salvo(Codigo, campos().valores(*this));
    return Codigo;
}

void ciudades_t::Eliminar(int codigo) { t.elimino(codigo); }

QString ciudades_t::Doy_nombre(int codigo) { return t.doy_nombre(codigo); }

int ciudades_t::doy_Codigo_Por_Pais_y_Nombre(int pais, const QString &nombre)
{
    TVlxQuery &q = t.cons();
    // The match on the name is exact, with no trimming or change of case here. Without a match the
    // result is 0.
    return primer_valor(q, {"select codigo from TR600098", "where pais = " + QString::number(pais),
                            "and nombre = " + q.StrQuoted(nombre)})
        .AsInteger();
}

QString ciudades_t::doy_Codigo_ISO(int codigo)
{
    return primer_valor(t.cons(), {"select codigo_iso from TR600098", "where codigo = " + QString::number(codigo)})
        .AsString();
}

QStringList ciudades_t::nombres(int pais)
{
    QStringList l{"select nombre from TR600098"};
    // Zero or a negative country leaves the filter out and lists the cities of all countries.
    if (pais > 0)
        l << "where pais = " + QString::number(pais);
    l << "order by nombre";
    return textos_sql(t.cons(), l, "nombre");
}

bool ciudades_t::ciudad_existe(const QString &nombre, int pais, int codigo)
{
    // The extra condition limits the search to one country, so two countries may each have a city
    // of the same name.
    return t.existe_nombre(nombre, codigo, "pais=" + QString::number(pais));
}

void ciudades_t::GuardoDistanciaDosPuntos(int origen, int frontera, double distancia, int destino)
{
    const QString o = QString::number(origen), d = QString::number(destino), f = QString::number(frontera);
    TVlxQuery &q = t.cons();
    DBConn::Transaction tr(*t.db());
    // The condition covers the pair in both directions for one border office. For origin 5,
    // destination 9 and border 2 it matches 5 to 9 and 9 to 5 through 2, while the same pair
    // through border 3 is not touched.
    q.ExecSQL({"delete from TR600113", "where (destino = " + d + " and origen = " + o + " and frontera = " + f + ")",
               " or ", "(destino = " + o + " and origen = " + d + " and frontera = " + f + ")"});
    q.ExecSQL({"insert into TR600113 (origen,destino,frontera,distancia) values (" + o + "," + d + "," + f + "," +
               q.FloatToStr(distancia) + ")"});
}

double ciudades_t::DoyDistanciaDosPuntos(int origen, int frontera, int destino)
{
    TVlxQuery &q = t.cons();
    q.Open({"select distancia from TR600113", "where origen = " + QString::number(origen),
            "and destino = " + QString::number(destino), "and frontera = " + QString::number(frontera)});
    // -1 marks a pair without a row, which keeps it apart from a stored distance of 0.
    const double r = q.Eof() ? -1 : q.FieldByName("distancia").AsFloat();
    q.Close();
    return r;
}

bool ciudades_t::fusiono(int quitar, int conservar, int *movidas)
{
    // Equal codes must stop here: merging 7 into 7 would point the references at 7 and then delete
    // city 7. Zero and negative codes are no city.
    if (quitar <= 0 || conservar <= 0 || quitar == conservar)
        return false;
    const int n = reescribo_referencias(t.db(), Maestro::Ciudad, QString::number(quitar), Reescritura::Reasigno,
                                        QString::number(conservar), [&] { Eliminar(quitar); });
    // Written only after the merge has gone through; when the call returns false or throws, the
    // caller's variable keeps its value.
    if (movidas)
        *movidas = n;
    return true;
}

void ciudades_t::elimino_con_referencias(int codigo)
{
    anulo_referencias(t.db(), Maestro::Ciudad, codigo, [&] { Eliminar(codigo); });
}
