#pragma once
#include <QString>

#include "core/descripcion_tabla.h"
#include "core/tabla_maestra.h"
#include "masterdata/vehiculos_comun.h"

// A truck, the tractor unit of a trip (TR600005).
class camiones_t : public DatosVehiculo {
public:
    explicit camiones_t(DBConn *db);
    static const DescripcionTabla &tabla();

    int id() const { return codigo; }
    // matricula, propietario, marca, modelo, ano, chassis and the capacities: DatosVehiculo.
    QString bse, mtop;  // kept in memory only
    int acoplado = 0;   // usual semi-trailer
    int chofer = 0;     // usual driver
    QString nroSeguro;
    double vencimientoSeguro = 0;  // days since 1899-12-30; 0 = none

    void inicializo();
    // False when no row has the code (the object keeps what it held).
    bool cargo(int cod);
    // Reserves the key of a new truck and writes it, in one unit.
    void salvo();
    // Every non-empty plate with its code, in the table's order.
    QList<OpcionClave> opciones();
    int doy_codigo(const QString &plate);
    QString doy_matricula(int cod);
    // Another truck (other code) has exactly that plate.
    bool matricula_existe(const QString &plate, int cod);
    void eliminar(int cod);
    // Deletes the truck and clears it from every manifest, in one unit.
    void elimino_con_referencias(int cod);

    // Trucks of an owner (exact name) and/or with a plate, by plate: plate,
    // owner, make, model, year, chassis, semi-trailer, driver, the three
    // capacities, insurance number and expiry.
    QList<FilaRegistro> filas_por_propietario(const QString &nombre_propietario, const QString &plate);
    // Every truck for the export window: the same columns without the expiry.
    QList<FilaRegistro> filasParaExportar();

private:
    QList<FilaRegistro> filas(const QString &nombre_propietario, const QString &plate, bool con_vencimiento);
    TablaMaestra t;
    int codigo = 0;
};

extern camiones_t *camiones;
