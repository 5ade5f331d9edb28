#pragma once
#include <QString>

// Points unixODBC at a private folder with its own odbcinst.ini (SQLite3 and
// PostgreSQL Unicode drivers) and an odbc.ini the tests may add data sources
// to. Call once, before the first ODBC call.
void preparo_odbc_pruebas();
// The folder holding the two ini files.
QString carpeta_odbc_pruebas();
// Adds (or replaces) a data source in the private odbc.ini.
void agrego_dsn_prueba(const QString &nombre, const QString &driver, const QStringList &lineas);
