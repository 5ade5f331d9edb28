/*
 * Keeps the semi-trailer records of TR600011: loading, saving, deleting, looking up by plate and
 * listing. The mapping in campos() links columns to members and serves clearing, loading, saving
 * and listing alike, so a new column has to be known there. Row access goes through t, whose query
 * t.cons() is shared by the lookups and by cargo.
 */
#include "masterdata/semis.h"

#include "core/referencias.h"
#include "masterdata/propietarios.h"
#include "masterdata/vehiculos_comun.h"

semis_t *semis = nullptr;

const DescripcionTabla &semis_t::tabla()
{
    using T = TipoColumna;
    static const DescripcionTabla d{"TR600011",
                                    "codigo",
                                    {{"codigo", T::Entero},
                                     {"matricula", T::Texto, 10},
                                     {"propietario", T::Entero},
                                     {"marca", T::Texto, 50},
                                     {"modelo", T::Texto, 50},
                                     {"ano", T::Entero},
                                     {"chassis", T::Texto, 50},
                                     {"tipo", T::Entero},
                                     {"arrastre", T::Real},
                                     {"cap_carga", T::Real},
                                     {"vol_carga", T::Real}},
                                    {{"TR600011PX", "codigo", true}, {"TR600011X01", "matricula", false}},
                                    {columna_version()},
                                    "matricula",
                                    "select matricula from TR600011"};
    return d;
}

QString semis_t::nombre_tipo(int tipo)
{
    switch (tipo) {
    case 0:
        return "SemiRemolque";
    case 1:
        return "Acoplado";
    default:
        return {};
    }
}

// The record's columns in the order of its UPDATE.
static const Campos<semis_t> &campos()
{
    static const Campos<semis_t> c =
        campos_vehiculo<semis_t>(semis_t::tabla(), {{"tipo", &semis_t::tipo, semis_t::nombre_tipo}});
    return c;
}

semis_t::semis_t(DBConn *db) : t(db, tabla())
{
    se_creo_tabla = t.preparo();
    // A deleted owner leaves no semi-trailer pointing at it.
    registro_referencia(Maestro::Propietario, "TR600011", "propietario", Maestro::Semi);
}

void semis_t::inicializo()
{
    // Zero stands for a record without a stored row; salvo hands this code to t.salvo.
    codigo = 0;
    campos().limpio(*this);
}

bool semis_t::cargo(int cod)
{
    inicializo();
    if (!t.cargo(cod))
        return false;
    // Set only once the row is found, so a failed load leaves 0 and not the code of the record
    // held before.
    codigo = cod;
    // t.cons() still stands on the row t.cargo found, so the members are filled before it is
    // closed.
    campos().cargo(*this, t.cons());
    t.cons().Close();
    return true;
}

bool semis_t::cargo_semi(const QString &plate)
{
    const int cod = doy_codigo(plate);
    // For an unknown plate cargo is not called, and the object keeps its former contents, unlike
    // after a failed cargo.
    return cod != 0 && cargo(cod);
}

// Keeping the returned key makes a second salvo work on the same row.
void semis_t::salvo() { codigo = t.salvo(codigo, campos().valores(*this)); }

QList<OpcionClave> semis_t::opciones()
{
    return opciones_sql(t.cons(), {"select codigo,matricula from TR600011"}, "matricula", "codigo");
}

int semis_t::doy_codigo(const QString &plate)
{
    // Only this test trims; the statement below compares the plate exactly as given.
    if (plate.trimmed().isEmpty())
        return 0;
    TVlxQuery &q = t.cons();
    return primer_valor(q, {"select codigo from TR600011 where matricula=" + q.StrQuoted(plate)}).AsInteger();
}

QString semis_t::doy_matricula(int cod)
{
    return primer_valor(t.cons(), {"select matricula from TR600011 where codigo=" + QString::number(cod)}).AsString();
}

bool semis_t::existe(int cod, const QString &plate)
{
    TVlxQuery &q = t.cons();
    // The record's own code is left out, so that saving it with its plate unchanged is no clash.
    return !primer_valor(q, {"select codigo from TR600011", "where codigo <> " + QString::number(cod),
                             "and matricula = " + q.StrQuoted(plate)})
                .IsNull();
}

bool semis_t::verifica_matricula(const QString &plate) { return es_alfanumerico(plate); }

QString semis_t::arreglo_matricula(const QString &plate) { return normalizo_matricula(plate); }

void semis_t::eliminar(int cod) { t.elimino(cod); }

void semis_t::elimino_con_referencias(int cod)
{
    // The deletion is passed in as a function so that it runs in the same unit that clears the
    // references.
    elimino_con_documentos(t.db(), Maestro::Semi, cod, [&] { eliminar(cod); });
}

QList<FilaRegistro> semis_t::filas_por_propietario(const QString &nombre_propietario, const QString &plate)
{
    // One list serves both the statement and the reading of its rows, which keeps their columns in
    // step.
    static const QStringList columnas = columnas_vehiculo({"tipo"});
    return filas_campos(t.cons(),
                        sql_vehiculos_por_propietario("TR600011", t.cons(), columnas, nombre_propietario, plate),
                        campos(), columnas, textos_vehiculo({}), true);
}

// Empty owner and plate mean no filter.
QList<FilaRegistro> semis_t::filasParaExportar() { return filas_por_propietario({}, {}); }
