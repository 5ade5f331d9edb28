#pragma once
#include <QString>
#include <QStringList>
#include <memory>

#include "core/vlx_query.h"

struct DescripcionTabla;

// Customs offices under one code space split by sign: above 0 the customs
// authority's offices (DUA00002, reference database), 0 and below the own
// offices (TR600118, operational database), numbered downwards from -1.
class aduanas_t {
public:
    aduanas_t(DBConn *dna, DBConn *mic);
    ~aduanas_t();

    int id() const { return codigo; }
    QString Codigo_DNA;
    int Pais = 0;
    QString Nombre;

    void inicializo();
    // Loads an own office; false (object untouched) when none has the code.
    bool Cargo(int codigo);
    // Saves the loaded own office; a new one takes the lowest code minus 1.
    // An office changed or deleted by another workstation since it was
    // loaded is refused (AppError) and nothing is written.
    void salvo();
    void eliminar(int codigo);
    // Deletes an own office after clearing the references the documents
    // registered for offices (a manifest's destination office, ...;
    // core/referencias.h), in one unit.
    void elimino_con_referencias(int codigo);
    // Another own office of that country has exactly that name.
    bool existe_nombre(const QString &nombre, int pais, int codigo);
    // The names of the authority's offices of the country, then of the own
    // ones, each in the engine's order; empty names left out.
    QStringList nombres(int pais);
    // The names of the country's own offices alone.
    QStringList nombres_propias(int pais);
    QString doy_Nombre(int codigo);
    QString doy_CodigoDNA(int codigo);
    // The authority's office first, then an own one; 0 when neither.
    int Doy_Codigo_Por_Nombre_y_Pais(const QString &nombre, int pais);

    // The own offices' table.
    static const DescripcionTabla &tabla_propias();

    // Bound of the attempts to take a new own code.
    static constexpr int kMaxIntentos = 20;

private:
    int reservo_codigo();
    void aseguro_indice();

    std::unique_ptr<TVlxQuery> cons;    // DUA00002
    std::unique_ptr<TVlxQuery> consBD;  // TR600118
    int codigo = 0;
    int version = -1;  // of the loaded own office; -1: none (a new one, or a table without it)
    bool indice_probado = false;
};

extern aduanas_t *aduanas;
