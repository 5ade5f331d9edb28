/*
 * Loads, saves, lists and deletes trucks. The column map in campos() links the table's columns to
 * the object's fields and serves loading, saving and listing alike, while the member t carries the
 * table description, the connection and the shared query. Call cargo() or inicializo() before
 * filling the fields and calling salvo(), since the code held in the object decides which truck is
 * written.
 */
#include "masterdata/camiones.h"

#include "core/referencias.h"
#include "masterdata/chofer.h"
#include "masterdata/propietarios.h"
#include "masterdata/semis.h"
#include "masterdata/vehiculos_comun.h"

camiones_t *camiones = nullptr;

const DescripcionTabla &camiones_t::tabla()
{
    using T = TipoColumna;
    // The insurance columns belong to a later version of the table: upgrade
    // step 60 adds them, and an older database gets them here when the step
    // has not run yet.
    static const DescripcionTabla d{"TR600005",
                                    "codigo",
                                    {{"codigo", T::Entero},
                                     {"matricula", T::Texto, 10},
                                     {"propietario", T::Entero},
                                     {"marca", T::Texto, 50},
                                     {"modelo", T::Texto, 50},
                                     {"ano", T::Entero},
                                     {"chassis", T::Texto, 50},
                                     {"acoplado", T::Entero},
                                     {"chofer", T::Entero},
                                     {"arrastre", T::Real},
                                     {"cap_carga", T::Real},
                                     {"vol_carga", T::Real}},
                                    {{"TR600005PX", "codigo", true}, {"TR600005X01", "matricula", false}},
                                    {{"nro_seguro", T::Texto, 50, 60},
                                     {"vencimiento_seguro", T::Fecha, 0, 60},
                                     columna_version()},
                                    "matricula",
                                    "select matricula from TR600005"};
    return d;
}

// The record's columns in the order of its UPDATE.
static const Campos<camiones_t> &campos()
{
    // The two lambdas turn a stored code into the text shown for it. They test the global objects
    // when called, so a semi-trailer or driver catalogue that has not been created gives an empty
    // text instead of a null access.
    static const Campos<camiones_t> c = campos_vehiculo<camiones_t>(
        camiones_t::tabla(),
        {{"acoplado", &camiones_t::acoplado, [](int cod) { return semis ? semis->doy_matricula(cod) : QString(); }},
         {"chofer", &camiones_t::chofer, [](int cod) { return ::chofer ? ::chofer->doy_nombre(cod) : QString(); }}},
        {{"nro_seguro", &camiones_t::nroSeguro}, {"vencimiento_seguro", &camiones_t::vencimientoSeguro}});
    return c;
}

camiones_t::camiones_t(DBConn *db) : t(db, tabla())
{
    t.preparo();
    // A deleted semi-trailer, driver or owner leaves no truck pointing at it.
    registro_referencia(Maestro::Semi, "TR600005", "acoplado");
    registro_referencia(Maestro::Chofer, "TR600005", "chofer");
    registro_referencia(Maestro::Propietario, "TR600005", "propietario", Maestro::Camion);
}

void camiones_t::inicializo()
{
    // Code 0 marks a truck not yet stored; salvo() then reserves a key for it.
    codigo = 0;
    campos().limpio(*this);
    // These two have no column in the table, so the column map does not clear them.
    bse.clear();
    mtop.clear();
}

bool camiones_t::cargo(int cod)
{
    if (!t.cargo(cod))
        return false;
    // Set only once the row is found, so a failed load leaves the previous truck whole. The map
    // reads the row from the shared query, which is closed afterwards for the next statement.
    codigo = cod;
    campos().cargo(*this, t.cons());
    t.cons().Close();
    return true;
}

// Keeping the returned code makes a second call update the same truck instead of adding another.
void camiones_t::salvo() { codigo = t.salvo(codigo, campos().valores(*this)); }

QList<OpcionClave> camiones_t::opciones()
{
    return opciones_sql(t.cons(), {"select codigo, matricula from TR600005"}, "matricula", "codigo");
}

int camiones_t::doy_codigo(const QString &plate)
{
    TVlxQuery &q = t.cons();
    // The index on matricula is not unique, so two trucks may share a plate; the first row
    // returned then gives the code.
    return primer_valor(q, {"select codigo from TR600005 where matricula=" + q.StrQuoted(plate)}).AsInteger();
}

QString camiones_t::doy_matricula(int cod)
{
    return primer_valor(t.cons(), {"select matricula from TR600005 where codigo=" + QString::number(cod)}).AsString();
}

bool camiones_t::matricula_existe(const QString &plate, int cod)
{
    TVlxQuery &q = t.cons();
    // The truck's own code is excluded, so an unchanged plate is not taken for a duplicate. With
    // one plate on trucks 4 and 7, asking with code 4 finds 7 and gives true.
    return !primer_valor(q, {"select codigo from TR600005", "where matricula=" + q.StrQuoted(plate),
                             "and codigo<>" + QString::number(cod)})
                .IsNull();
}

// Removes the row alone; manifests that name the truck are cleared only through
// elimino_con_referencias().
void camiones_t::eliminar(int cod) { t.elimino(cod); }

void camiones_t::elimino_con_referencias(int cod)
{
    elimino_con_documentos(t.db(), Maestro::Camion, cod, [&] { eliminar(cod); });
}

namespace {
// The semi-trailer's plate and the driver's name, read by the listing's select.
const QList<TextoVehiculo> &textos_camion()
{
    // An entry gives the truck's column, the table its code points to, the column to read there
    // and the alias of the result: acoplado is looked up in TR600011, whose matricula comes back
    // as matricula_acoplado.
    static const QList<TextoVehiculo> t{{"acoplado", "TR600011", "matricula", "matricula_acoplado"},
                                        {"chofer", "TR600028", "nombre", "nombre_chofer"}};
    return t;
}
}  // namespace

QList<FilaRegistro> camiones_t::filas(const QString &nombre_propietario, const QString &plate, bool con_vencimiento)
{
    const QStringList finales =
        con_vencimiento ? QStringList{"nro_seguro", "vencimiento_seguro"} : QStringList{"nro_seguro"};
    // The same list goes to the select and to filas_campos(), so both work on the same columns in
    // the same order.
    const QStringList columnas = columnas_vehiculo({"acoplado", "chofer"}, finales);
    const QStringList sql =
        sql_vehiculos_por_propietario("TR600005", t.cons(), columnas, nombre_propietario, plate, textos_camion());
    return filas_campos(t.cons(), sql, campos(), columnas, textos_vehiculo(textos_camion()), true);
}

QList<FilaRegistro> camiones_t::filas_por_propietario(const QString &nombre_propietario, const QString &plate)
{
    return filas(nombre_propietario, plate, true);
}

// An empty owner and plate set no filter, so every truck is listed.
QList<FilaRegistro> camiones_t::filasParaExportar() { return filas({}, {}, false); }
