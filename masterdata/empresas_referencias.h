#pragma once
#include <QString>

#include "core/campos.h"

class QComboBox;

// The reference catalogues the company and city windows read from the
// customs reference database: countries, personal-document types, the tax
// authority's document types, customs places and offices. Each goes through
// its catalogue object (built on the connection start-up gives it); before
// that object exists the look-ups give nothing (0, empty, an empty list).
namespace referencias {

// Countries (DUA00007).
void cargo_paises_tipo_1(QComboBox *combo);        // upper-cased names of tipo 1, by name, no codes
void cargo_paises_sin_eleccion(QComboBox *combo);  // the same, with no country chosen
int codigo_pais(const QString &nombre);            // ::codigo_pais
QString nombre_pais(int codigo);                   // ::nombre_pais, upper-cased as the lists show it
QString prefijo_pais(int codigo);

// Personal-document types of a country (TR600112): an empty item, then the names.
void cargo_tipos_doc(QComboBox *combo, int pais);
int codigo_tipo_doc(const QString &nombre, int pais);
QString nombre_tipo_doc(int codigo);
// Every type's name by code, read once (a listing's texts of `columnas`).
TextosListado textos_tipos_doc(const QStringList &columnas);

// The tax authority's document types (DGI00018).
void cargo_tipos_doc_dgi(QComboBox *combo);
int codigo_tipo_doc_dgi(const QString &nombre);
QString nombre_tipo_doc_dgi(int codigo);

// Customs places of a country prefix (DUA00132).
void cargo_lugares(QComboBox *combo, const QString &prefijo);
// The place's location code: prefix, a blank and the place code; empty when none.
QString iso_lugar(const QString &prefijo, const QString &nombre);

// Customs offices of a country (DUA00002): an empty item first, then the names.
void cargo_aduanas(QComboBox *combo, int pais);
int codigo_aduana(const QString &nombre, int pais);

}  // namespace referencias
