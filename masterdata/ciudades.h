#pragma once
#include <QString>
#include <QStringList>

#include "core/descripcion_tabla.h"
#include "core/tabla_maestra.h"

// The installation's cities per country (TR600098), each with its location
// code (country prefix, a blank and the customs place code), and the
// distances between two cities through a border office (TR600113).
class ciudades_t {
public:
    explicit ciudades_t(DBConn *db);

    // Description of TR600098 (the windows take the widths from it).
    static const DescripcionTabla &tabla();

    int id() const { return Codigo; }
    int Pais = 0;
    QString Nombre;
    QString Codigo_ISO;
    bool se_creo_tabla = false;
    // The repeated rows that kept an older table from its unique index
    // (completo_indices); the records' window shows it once.
    QString informe_indices;

    void inicializo();
    bool CargoCiudad(int codigo);
    // Reserves the key of a new city and writes it, in one unit; the key.
    int SalvoCiudad();
    void Eliminar(int codigo);
    QString Doy_nombre(int codigo);
    int doy_Codigo_Por_Pais_y_Nombre(int pais, const QString &nombre);
    QString doy_Codigo_ISO(int codigo);
    // The names of a country's cities (every city's with 0), by name.
    QStringList nombres(int pais);
    // Another city of that country has that name.
    bool ciudad_existe(const QString &nombre, int pais, int codigo);

    void GuardoDistanciaDosPuntos(int origen, int frontera, double distancia, int destino);
    // -1 when the pair is not stored (only the direction stored matches).
    double DoyDistanciaDosPuntos(int origen, int frontera, int destino);

    // Merges city `quitar` into `conservar`: the references the documents
    // registered for cities (core/referencias.h), such as a manifest's
    // departure city or a CRT's destination, move and `quitar` is deleted, in
    // one unit. False (nothing done) unless both are different
    // existing codes. `movidas`, when given, takes the number of references moved.
    bool fusiono(int quitar, int conservar, int *movidas = nullptr);
    // Deletes a city after clearing every reference to it, in one unit.
    void elimino_con_referencias(int codigo);

private:
    TablaMaestra t;
    int Codigo = 0;
};

extern ciudades_t *Ciudades;
