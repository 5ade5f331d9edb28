/*
 * Keeps the owners of trucks and semi-trailers in TR600006, with the object itself acting as the
 * current record. One descriptor gives the table's shape and one field list ties its columns to
 * the members, and clearing, loading, saving and exporting all go through that list. The
 * TablaMaestra member runs the statements, and its query is shared by the loading and listing
 * methods. A new column therefore needs the descriptor, the field list and, to be exported, the
 * export's column list.
 */
#include "masterdata/propietarios.h"

#include "masterdata/empresas_referencias.h"
#include "masterdata/vehiculos_comun.h"

propietarios_t *propietarios = nullptr;

const DescripcionTabla &propietarios_t::tabla()
{
    using T = TipoColumna;
    // Only the key index is unique; the name index is not, so the database accepts two owners with
    // the same name.
    static const DescripcionTabla d{"TR600006",
                                    "codigo",
                                    {{"codigo", T::Entero},
                                     {"nombre", T::Texto, 240},
                                     {"direccion", T::Texto, 240},
                                     {"pais", T::Entero},
                                     {"tipo_doc", T::Entero},
                                     {"nro_doc", T::Texto, 50},
                                     {"tipo_doc_rep", T::Entero},
                                     {"nro_doc_rep", T::Texto, 50},
                                     {"telefono1", T::Texto, 50},
                                     {"telefono2", T::Texto, 50},
                                     {"fax", T::Texto, 50},
                                     {"rol", T::Texto, 50, 20},
                                     {"email", T::Texto, 240},
                                     {"contacto", T::Texto, 240}},
                                    {{"TR600006PX", "codigo", true}, {"TR600006X01", "nombre", false}},
                                    {columna_version()}};
    return d;
}

// The record's columns in the order of its UPDATE.
static const Campos<propietarios_t> &campos()
{
    using P = propietarios_t;
    // The code is left out of this list because inicializo, cargo and salvo handle it apart. The
    // function beside `pais` turns the stored code into the country's name.
    static const Campos<P> c{P::tabla(),
                             {{"direccion", &P::direccion},
                              {"nombre", &P::nombre},
                              {"pais", &P::pais, nombre_pais},
                              {"tipo_doc", &P::tipo_doc, referencias::nombre_tipo_doc},
                              {"nro_doc", &P::nro_doc},
                              {"tipo_doc_rep", &P::tipo_doc_rep, referencias::nombre_tipo_doc},
                              {"nro_doc_rep", &P::nro_doc_rep},
                              {"telefono1", &P::telefono1},
                              {"telefono2", &P::telefono2},
                              {"fax", &P::fax},
                              {"email", &P::email},
                              {"rol", &P::rol},
                              {"contacto", &P::contacto}}};
    return c;
}

propietarios_t::propietarios_t(DBConn *db) : t(db, tabla()) { se_creo_tabla = t.preparo(); }

void propietarios_t::inicializo()
{
    // The code must be reset along with the fields: with 0 the next salvo stores a new owner
    // instead of overwriting the one loaded before.
    codigo = 0;
    campos().limpio(*this);
}

bool propietarios_t::cargo(int cod)
{
    // Testing first keeps the object untouched when the row is missing. When found, the row waits
    // in the shared query, so no other statement may use that query before the fields are read.
    if (!t.cargo(cod))
        return false;
    codigo = cod;
    campos().cargo(*this, t.cons());
    return true;
}

QList<OpcionClave> propietarios_t::opciones()
{
    return QList<OpcionClave>{OpcionClave{}} +
           opciones_sql(t.cons(), {"select nombre,codigo from TR600006", "order by nombre"}, "nombre", "codigo");
}

// The code returned is kept, so a second salvo on the same object writes to the same owner.
void propietarios_t::salvo() { codigo = t.salvo(codigo, campos().valores(*this)); }

bool propietarios_t::existe_nombre(const QString &nom, int cod) { return t.existe_nombre(nom, cod); }

int propietarios_t::doy_codigo(const QString &nom) { return t.doy_codigo(nom); }

QString propietarios_t::doy_nombre(int cod) { return t.doy_nombre(cod); }

void propietarios_t::eliminar(int cod) { t.elimino(cod); }

void propietarios_t::elimino_con_vehiculos(int cod)
{
    // The delete is handed over as a function, so that it runs within the work that clears the
    // vehicles; eliminar alone asks only for the owner's row to be deleted.
    elimino_con_documentos(t.db(), Maestro::Propietario, cod, [&] { eliminar(cod); });
}

// The column list fixes the order of the exported cells, which differs from the order of the
// UPDATE in campos: name comes before address here, and contact, e-mail and role close the row.
QList<QStringList> propietarios_t::filasParaExportar()
{
    // clang-format off
    static const QStringList columnas{"nombre",      "direccion", "pais",      "tipo_doc", "nro_doc",
                                      "tipo_doc_rep", "nro_doc_rep", "telefono1", "telefono2", "fax",
                                      "contacto",    "email",     "rol"};
    // clang-format on
    static const QString select = "select " + columnas.join(", ") + " from TR600006";
    QList<QStringList> r;
    // Only the texts of each row are passed on to the caller.
    for (const FilaRegistro &f : filas_campos(t.cons(), {select, "order by nombre"}, campos(), columnas,
                                              referencias::textos_tipos_doc({"tipo_doc", "tipo_doc_rep"}), false))
        r << f.fila;
    return r;
}
