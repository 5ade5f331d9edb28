#pragma once
// Rules and look-ups shared by the vehicle and driver records: plates, the
// capacity text of windows and listings, the names of countries and personal
// document types, and the manifests' references to a deleted record.
#include <QString>

class DBConn;
class QComboBox;

// True when every character is a digit 0-9 or a capital A-Z (empty is true).
bool es_alfanumerico(const QString &texto);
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

// Names of the reference catalogues the vehicle windows and listings show.
QString nombre_pais(int codigo);
int codigo_pais(const QString &nombre);
void combo_paises(QComboBox *combo);  // the countries of list type 1, upper case, by name
QString nombre_tipo_doc(int codigo);
int codigo_tipo_doc(const QString &nombre, int pais);
void combo_tipos_doc(QComboBox *combo, int pais);  // an empty item, then the country's types

// Clears `columna` on every manifest that holds `codigo` there. A database
// without manifests (or without that column yet) has nothing to clear.
void anulo_en_manifiestos(DBConn *db, const QString &columna, int codigo);
