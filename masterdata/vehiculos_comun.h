#pragma once
// Rules and look-ups shared by the vehicle and driver records: plates, the
// capacity text of windows and listings, the names of countries and personal
// document types, and the manifests' references to a deleted record.
#include <QString>
#include <QStringList>
#include <functional>

#include "core/fechas.h"
#include "core/textos.h"
#include "masterdata/paises.h"

class DBConn;
class QComboBox;
class RegistroMaestro;
class TVlxQuery;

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

// The manifests' references to a deleted record. A database without
// manifests (or without one of the columns yet) has nothing to clear there.
// The columns are probed when the object is built, before the caller opens its
// transaction (a failing probe must not run inside the unit).
class AnuloEnManifiestos {
public:
    AnuloEnManifiestos(DBConn *db, const QStringList &columnas);
    // Sets each existing column to 0 where it holds `codigo`.
    void anulo(int codigo);

private:
    DBConn *db_;
    QStringList existentes_;
};

// Deletes a record in one unit: `borro` deletes the row (and clears the other
// master-data references to it), then the manifests' `columnas` holding
// `codigo` are set to 0.
void elimino_con_manifiestos(DBConn *db, const QStringList &columnas, int codigo, const std::function<void()> &borro);

// What a truck and a semi-trailer both hold (TR600005 and TR600011 share
// these columns), with how it is read, written and listed.
struct DatosVehiculo {
    QString matricula;
    int propietario = 0;
    QString marca;
    QString modelo;
    int ano = 0;
    QString chassis;
    double arrastre = 0, cap_carga = 0, vol_carga = 0;

    void limpio_vehiculo();
    // The shared columns of the current row (the chassis trimmed).
    void leo_vehiculo(const TVlxQuery &q);
    // Plate, owner, make, model and chassis, then the record's own `propios`,
    // then the capacities and the year.
    RegistroMaestro registro_vehiculo(const RegistroMaestro &propios) const;
};

// A listing row of the current vehicle: plate, owner's name, make, model,
// year, chassis, then the record's own `propios`, then the three capacities.
QStringList fila_vehiculo(const TVlxQuery &q, const QStringList &propios);

// The select of a vehicle listing of `tabla`: those of an owner (exact name)
// and/or with a plate, by plate.
QStringList sql_vehiculos_por_propietario(const QString &tabla, const TVlxQuery &q,
                                          const QString &nombre_propietario, const QString &plate);
