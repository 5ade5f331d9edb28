#pragma once
// What a database holds, read back for comparison: rows of a statement, a
// table's contents and a table's schema as the engine reports it.
#include <QList>
#include <QStringList>

#include "support/base_prueba.h"

// Every row of a statement, columns joined by "|", each value as the driver
// gives it (a NULL number reads "0"); a failing statement fails the test.
QStringList filas(DBConn *db, const QString &sql);
// Every row of a table, columns joined by "|", sorted: a table's contents to compare.
QStringList contenido(DBConn *db, const QString &tabla);

// A column as the engine reports it: the declared type (SQLite) or the data
// type and character length (PostgreSQL; length 0 where the type has none).
struct ColumnaLeida {
    QString nombre, tipo;
    int largo = 0;
    bool no_nula = false;
};
// An index of the table's own (SQLite: not one a constraint brings), its
// columns in order joined by ",".
struct IndiceLeido {
    QString nombre;
    bool unico = false;
    QString columnas;
};
// A table's columns in order, and its indexes.
QList<ColumnaLeida> columnas_leidas(DBConn *db, const QString &tabla);
QList<IndiceLeido> indices_leidos(DBConn *db, const QString &tabla);

// A table's schema in lower case: its name; its columns in order (name, type
// and, on PostgreSQL, length); its indexes sorted (name, 1 when unique,
// columns). The parts of a line are joined by `separador`.
QStringList esquema(DBConn *db, const QString &tabla, QChar separador = u' ');
