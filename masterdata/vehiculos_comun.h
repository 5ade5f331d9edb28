#pragma once
// Rules and look-ups shared by the vehicle and driver records: plates, the
// capacity text of windows and listings, the names of countries and personal
// document types and the columns they share.
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

#include "core/campos.h"
#include "core/consultas_sql.h"
#include "core/fechas.h"
#include "core/maestro.h"
#include "core/textos.h"
#include "masterdata/paises.h"

// es_alfanumerico (core/textos.h) tells whether a plate is digits and capitals only.
// Trims blanks and control characters, upper-cases a-z and drops every other
// character that is not a digit or a capital A-Z ("abc-12 " gives "ABC12").
QString normalizo_matricula(const QString &texto);

// The largest load capacity ("Cap. Carga") customs takes, in tonnes.
constexpr double kMaximaCapacidadCarga = 100;

// A capacity as the windows show it: three decimals with the decimal comma
// (numero_campo), 10 characters wide, padded with leading blanks.
QString texto_capacidad(double valor);
// A capacity as the listings show it: three decimals and a point.
QString capacidad_listado(double valor);
// A year of manufacture as the listings show it: empty when none was given.
QString ano_listado(int ano);
// A capacity typed in a window (blanks around it allowed); an empty text is 0.
double leo_capacidad(const QString &texto, bool *ok = nullptr);

// Date values as stored and as shown: core/fechas.h.

// Names of the reference catalogues the vehicle windows and listings show
// (countries by name and code: masterdata/paises.h).
// The countries of list type 1, upper case, by name; none before the
// countries' catalogue is built.
QStringList nombres_paises();
// Personal document types: see masterdata/empresas_referencias.h.

// Deletes a vehicle, driver or owner in one unit: the references to it are
// cleared through the registry (core/referencias.h: the trucks their
// semi-trailer, driver and owner, the semi-trailers their owner, the documents
// theirs, or the delete is refused), then `borro` deletes the row.
void elimino_con_documentos(DBConn *db, Maestro m, int codigo, const std::function<void()> &borro);

// What a truck and a semi-trailer both hold (TR600005 and TR600011 share
// these columns).
struct DatosVehiculo {
    QString matricula;
    int propietario = 0;
    QString marca;
    QString modelo;
    int ano = 0;
    QString chassis;
    double arrastre = 0, cap_carga = 0, vol_carga = 0;
};

// The owner's name a listing shows; empty without the owners' object.
QString nombre_propietario(int codigo);

// The columns of a vehicle record (its table described by `d`) in the order of
// its UPDATE: plate, owner, make, model and chassis, then the record's own
// `propios`, then the capacities and the year, then `finales`.
template <class R>
Campos<R> campos_vehiculo(const DescripcionTabla &d, std::initializer_list<Campo<R>> propios,
                          std::initializer_list<Campo<R>> finales = {})
{
    std::vector<Campo<R>> l{{"matricula", &R::matricula},
                            {"propietario", &R::propietario, nombre_propietario},
                            {"marca", &R::marca},
                            {"modelo", &R::modelo},
                            {"chassis", &R::chassis, Campo_Recorto}};
    l.insert(l.end(), propios);
    l.insert(l.end(), {{"arrastre", &R::arrastre, capacidad_listado},
                       {"cap_carga", &R::cap_carga, capacidad_listado},
                       {"vol_carga", &R::vol_carga, capacidad_listado},
                       {"ano", &R::ano, ano_listado}});
    l.insert(l.end(), finales);
    return Campos<R>(d, std::move(l));
}

// The columns of a vehicle listing row: plate, owner's name, make, model,
// year, chassis, then the record's own columns `propios`, then the three
// capacities, then `finales`.
QStringList columnas_vehiculo(const QStringList &propios, const QStringList &finales = {});

// A column of a vehicle listing that shows a code's text, joined as
// "left join (select codigo, max(<texto>) as <alias> from <tabla> group by
// codigo)" on the code of v.<columna> (one row per vehicle even where a code
// is stored twice).
struct TextoVehiculo {
    QString columna, tabla, texto, alias;
};
// The select of a vehicle listing of `tabla` (alias v): the key and the
// `columnas` shown, the texts joined, the owner's name always among them
// (alias nombre_propietario); those of an owner (exact name) and/or with a
// plate, by plate.
QStringList sql_vehiculos_por_propietario(const QString &tabla, const TVlxQuery &q, const QStringList &columnas,
                                          const QString &nombre_propietario, const QString &plate,
                                          const QList<TextoVehiculo> &textos = {});
// The listing texts of `textos` plus the owner's name.
TextosListado textos_vehiculo(const QList<TextoVehiculo> &textos);

// A row of a vehicle, driver or owner listing: the record's code (0 where
// the select reads none) and the texts the list shows, caption first.
struct FilaRegistro {
    int codigo = 0;
    QStringList fila;
};

// One row per row of `sql`: the texts of `columnas` of the binding `c`
// (caption first), each column's position and binding resolved once; with
// `con_clave` the row's codigo.
template <class R>
QList<FilaRegistro> filas_campos(TVlxQuery &q, const QStringList &sql, const Campos<R> &c, const QStringList &columnas,
                                 const TextosListado &t, bool con_clave)
{
    std::optional<ColumnasListado<R>> cols;
    int clave = -1;
    QList<int> codigos;
    const QList<QStringList> filas = filas_sql(q, sql, [&](const TVlxQuery &r) {
        if (!cols) {
            cols.emplace(c, r, columnas, t);
            clave = con_clave ? r.FieldIndex("codigo") : -1;
        }
        codigos << (clave >= 0 ? r.Field(clave).AsInteger() : 0);
        return cols->fila(r);
    });
    QList<FilaRegistro> res;
    res.reserve(filas.size());
    for (qsizetype i = 0; i < filas.size(); ++i)
        res.append({codigos[i], filas[i]});
    return res;
}
