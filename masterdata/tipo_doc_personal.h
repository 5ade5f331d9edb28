#pragma once
// Personal document types per country (TR600112 of the customs reference
// database, which brings the table): each type carries the customs authority's
// code of the document (`Cod_Doc`).
//
//     int c = Tipo_Doc_Personal->doy_codigo("R.U.T.", 858);
//     QStringList n = Tipo_Doc_Personal->nombres_por_pais(858);   // by name
#include <QHash>
#include <QString>
#include <QStringList>
#include <memory>

#include "core/descripcion_tabla.h"
#include "core/tabla_maestra.h"

class Tipo_Doc_Personal_t {
public:
    explicit Tipo_Doc_Personal_t(DBConn *db);

    int Id() const { return Codigo; }
    int Cod_Pais = 0;
    QString Cod_Doc;
    QString Nombre;

    void inicializo();
    bool Cargo(int codigo);
    // Reserves a key when new and writes the row, in one unit; gives the key.
    int salvo();
    // The names of the country's types, by name; empty names left out. The
    // pick lists show an empty item (no type) before them.
    QStringList nombres_por_pais(int pais);
    int doy_codigo(const QString &nombre, int pais);
    QString doy_nombre(int codigo);
    // Every type's name by code, with one statement (for a listing).
    QHash<int, QString> nombres();
    int doy_codigo_por_cod_doc(const QString &cod_doc);
    QString doy_cod_doc_por_codigo(int codigo);

    static const DescripcionTabla &descripcion();

private:
    TablaMaestra tabla;
    TVlxQuery &cons() { return tabla.cons(); }
    int Codigo = 0;
};

extern Tipo_Doc_Personal_t *Tipo_Doc_Personal;
