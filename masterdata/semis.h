#pragma once
#include <QString>

#include "core/descripcion_tabla.h"
#include "core/tabla_maestra.h"
#include "masterdata/vehiculos_comun.h"

// A semi-trailer or trailer, the towed unit of a trip (TR600011).
class semis_t : public DatosVehiculo {
public:
    explicit semis_t(DBConn *db);
    static const DescripcionTabla &tabla();

    // Kinds as the semi-trailer window stores them (-1 = none chosen).
    static QString nombre_tipo(int tipo);  // "SemiRemolque", "Acoplado", else empty

    int id() const { return codigo; }
    // matricula, propietario, marca, modelo, ano, chassis and the capacities: DatosVehiculo.
    int tipo = 0;
    bool se_creo_tabla = false;

    void inicializo();
    // Clears the object first; false (and cleared) when no row has the code.
    bool cargo(int cod);
    bool cargo_semi(const QString &plate);
    void salvo();
    // Every non-empty plate with its code, in the table's order.
    QList<OpcionClave> opciones();
    // 0 for a plate of blanks; else the code of exactly that plate.
    int doy_codigo(const QString &plate);
    QString doy_matricula(int cod);
    // Another semi-trailer (other code) has that plate.
    bool existe(int cod, const QString &plate);
    static bool verifica_matricula(const QString &plate);
    static QString arreglo_matricula(const QString &plate);
    void eliminar(int cod);
    // Deletes the semi-trailer and clears it from every truck and manifest, in one unit.
    void elimino_con_referencias(int cod);

    // Semi-trailers of an owner (exact name) and/or with a plate, by plate:
    // plate, owner, make, model, year, chassis, kind and the three capacities.
    QList<FilaRegistro> filas_por_propietario(const QString &nombre_propietario, const QString &plate);
    // Every semi-trailer for the export window, the same columns.
    QList<FilaRegistro> filasParaExportar();
    TablaMaestra t;
    int codigo = 0;
};

extern semis_t *semis;
