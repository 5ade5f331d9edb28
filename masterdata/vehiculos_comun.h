#pragma once
// Rules and look-ups shared by the vehicle and driver records: plates, the
// capacity text of windows and listings, the names of countries and personal
// document types, the columns they share and the document references to a
// deleted record.
#include <QString>
#include <QStringList>
#include <functional>

#include "core/fechas.h"
#include "core/maestro.h"
#include "core/campos.h"
#include "core/textos.h"
#include "masterdata/paises.h"

class QComboBox;

// es_alfanumerico (core/textos.h) tells whether a plate is digits and capitals only.
// Trims blanks and control characters, upper-cases a-z and drops every other
// character that is not a digit or a capital A-Z ("abc-12 " gives "ABC12").
QString normalizo_matricula(const QString &texto);

// A capacity as the windows show it: three decimals, 10 characters wide,
// padded with leading blanks.
QString texto_capacidad(double valor);
// A capacity as the listings show it: three decimals and a point.
QString capacidad_listado(double valor);
// A capacity typed in a window (blanks around it allowed); an empty text is 0.
double leo_capacidad(const QString &texto, bool *ok = nullptr);

// Date values as stored and as shown: core/fechas.h.

// Names of the reference catalogues the vehicle windows and listings show
// (countries by name and code: masterdata/paises.h).
void combo_paises(QComboBox *combo);  // the countries of list type 1, upper case, by name
// Personal document types: see masterdata/empresas_referencias.h.

// The document references to a deleted vehicle or driver, as the subsystems
// that own those tables registered them (core/referencias.h). A database
// without such a table (or without one of the columns yet) has nothing to
// clear there. The columns are probed when the object is built, before the
// caller opens its transaction (a failing probe must not run inside the unit).
class AnuloEnDocumentos {
public:
    AnuloEnDocumentos(DBConn *db, Maestro m);
    // Sets each existing column to 0 where it holds `codigo`.
    void anulo(int codigo);

private:
    DBConn *db_;
    QList<QPair<QString, QString>> existentes_;  // (table, column)
};

// Deletes a record in one unit: `borro` deletes the row (and clears the other
// master-data references to it), then the document columns registered for
// `m` that hold `codigo` are set to 0.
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

// The columns of a vehicle record in the order of its UPDATE: plate, owner,
// make, model and chassis, then the record's own `propios`, then the
// capacities and the year, then `finales`.
template <class R>
Campos<R> campos_vehiculo(std::initializer_list<Campo<R>> propios, std::initializer_list<Campo<R>> finales = {})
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
                       {"ano", &R::ano}});
    l.insert(l.end(), finales);
    return Campos<R>(std::move(l));
}

// A listing row of the current vehicle: plate, owner's name, make, model,
// year, chassis, then the record's own columns `propios` (whose look-ups run
// first), then the three capacities.
template <class R>
QStringList fila_vehiculo(const Campos<R> &c, const TVlxQuery &q, const QStringList &propios,
                          const TextosListado &t = {})
{
    const QStringList p = c.fila(q, propios, t);
    return c.fila(q, {"matricula", "propietario", "marca", "modelo", "ano", "chassis"}, t)
           << p << c.fila(q, {"arrastre", "cap_carga", "vol_carga"}, t);
}

// A column of a vehicle listing's select that shows a code's text: the
// subquery "(select max(<texto>) from <tabla> where codigo = v.<columna>) as
// <alias>" (one row per vehicle even where a code is stored twice).
struct TextoVehiculo {
    QString columna, tabla, texto, alias;
};
// The select of a vehicle listing of `tabla` (alias v) with the texts: those
// of an owner (exact name) and/or with a plate, by plate. The owner's name is
// always one of the texts (alias nombre_propietario).
QStringList sql_vehiculos_por_propietario(const QString &tabla, const TVlxQuery &q, const QString &nombre_propietario,
                                          const QString &plate, const QList<TextoVehiculo> &textos = {});
// The listing texts of `textos` plus the owner's name.
TextosListado textos_vehiculo(const QList<TextoVehiculo> &textos);
