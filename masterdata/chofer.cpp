/*
 * Keeps the drivers' master table: the description of TR600028, the mapping between its columns
 * and the object's members, and the listings. The object holds one driver at a time, and Codigo
 * says which row it stands for, with 0 for a new one. Loading, saving and listing share the query
 * inside t, so a result has to be read out before another call uses it.
 */
#include "masterdata/chofer.h"

#include "masterdata/empresas_referencias.h"
#include "masterdata/vehiculos_comun.h"

chofer_t *chofer = nullptr;

const DescripcionTabla &chofer_t::tabla()
{
    using T = TipoColumna;
    // The code index is unique, so two workstations saving a new driver at the
    // same moment get different codes (the key reservation retries). Older
    // builds made it plain: it is made unique where the stored codes allow it.
    static const DescripcionTabla d{"TR600028",
                                    "codigo",
                                    {{"codigo", T::Entero},
                                     {"nombre", T::Texto, 240},
                                     {"direccion", T::Texto, 240},
                                     {"telefono1", T::Texto, 100},
                                     {"nro_doc", T::Texto, 15},
                                     {"pais", T::Entero},
                                     {"tipo_doc", T::Entero}},
                                    {{"TR600028PX", "codigo", true}, {"TR600028X01", "nombre", false}},
                                    {columna_version()},
                                    "nombre",
                                    "select codigo from TR600028"};
    return d;
}

// The record's columns in the order of its UPDATE.
static const Campos<chofer_t> &campos()
{
    static const Campos<chofer_t> c{chofer_t::tabla(),
                                    {{"nombre", &chofer_t::nombre},
                                     {"direccion", &chofer_t::direccion, Campo_Recorto},
                                     {"tipo_doc", &chofer_t::tipo_doc, referencias::nombre_tipo_doc},
                                     {"nro_doc", &chofer_t::nro_doc, Campo_Recorto},
                                     {"telefono1", &chofer_t::telefono1},
                                     {"pais", &chofer_t::pais, nombre_pais}}};
    return c;
}

chofer_t::chofer_t(DBConn *db) : t(db, tabla())
{
    // preparo tells whether the table was created just now. The index check is for a table that
    // already existed; its report stays in informe_indices for a window to show.
    se_creo_tabla = t.preparo();
    if (!se_creo_tabla)
        informe_indices = completo_indices(t.cons(), tabla());
}

void chofer_t::inicializo()
{
    Codigo = 0;
    campos().limpio(*this);
}

bool chofer_t::cargo(int cod)
{
    if (!t.cargo(cod))
        return false;
    // Set only once the row is found, so a failed load keeps the previous driver and its code
    // together. The members are then read from the row t.cargo left open, which is why Close comes
    // last.
    Codigo = cod;
    campos().cargo(*this, t.cons());
    t.cons().Close();
    return true;
}

bool chofer_t::CargoPorNombre(const QString &nom)
{
    // The name is searched as given, without the trimming and upper-casing of
    // chofer_t::doy_codigo. Code 0 means no match and stops before cargo.
    const int cod = t.doy_codigo(nom);
    return cod != 0 && cargo(cod);
}

// The returned code is kept, so after a new driver is saved a second salvo works on that same row.
void chofer_t::salvo() { Codigo = t.salvo(Codigo, campos().valores(*this)); }

QStringList chofer_t::nombres()
{
    return textos_sql(t.cons(), {"select nombre from TR600028", "order by nombre"}, "nombre");
}

int chofer_t::doy_codigo(const QString &nom) { return t.doy_codigo(nom.trimmed().toUpper()); }

QString chofer_t::doy_nombre(int cod) { return t.doy_nombre(cod); }

void chofer_t::elimino(int cod) { t.elimino(cod); }

void chofer_t::elimino_con_referencias(int cod)
{
    // The plain elimino is passed as the last step, leaving the references to be dealt with by the
    // shared helper.
    elimino_con_documentos(t.db(), Maestro::Chofer, cod, [&] { elimino(cod); });
}

namespace {
// What the drivers' listings show, in order.
const QStringList &columnas_listado()
{
    static const QStringList c{"nombre", "direccion", "pais", "tipo_doc", "nro_doc", "telefono1"};
    return c;
}
// Built during static initialisation; the column list sits in a function static, so it is ready
// when this line asks for it.
const QString kSelectListado = "select codigo, " + columnas_listado().join(", ") + " from TR600028";
}  // namespace

QList<FilaRegistro> chofer_t::filas(const QStringList &sql)
{
    return filas_campos(t.cons(), sql, campos(), columnas_listado(), referencias::textos_tipos_doc({"tipo_doc"}), true);
}

QList<FilaRegistro> chofer_t::filasParaExportar() { return filas({kSelectListado, "order by nombre"}); }

QList<FilaRegistro> chofer_t::filas_por_nombre_documento(const QString &nom, const QString &documento)
{
    TVlxQuery &q = t.cons();
    // The condition that is true for any row lets both filters start with "and", whichever is
    // present. With nom "PEREZ" and no document the statement gets one filter, nombre like
    // %PEREZ%; with both empty it lists all drivers.
    QStringList sql{kSelectListado, "where 1 = 1"};
    if (!nom.isEmpty())
        sql << "and nombre like " + q.StrQuoted("%" + nom + "%");
    if (!documento.isEmpty())
        sql << "and nro_doc like " + q.StrQuoted("%" + documento + "%");
    sql << "order by nombre";
    return filas(sql);
}
