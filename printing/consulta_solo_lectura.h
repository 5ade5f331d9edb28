#pragma once
// A query the user typed, run so that it can change nothing: read-only,
// inside a transaction that is always rolled back, with a statement time-out
// on PostgreSQL, one statement only.
//
//     const ResultadoConsulta r = ejecuto_solo_lectura(db, {"select ..."}, 30, 5000);
//     ... r.columnas, r.filas (at most 5000), r.leidas ...
#include <QList>
#include <QString>
#include <QStringList>

class DBConn;

struct ResultadoConsulta {
    QStringList columnas;
    QList<QStringList> filas;  // the first `maximo` rows, each cell as text
    int leidas = 0;            // every row the query gave
};

// Throws AppError "Error al ejecutar la consulta. Error: " + the reason (the
// database's message, a second statement, a transaction already open).
ResultadoConsulta ejecuto_solo_lectura(DBConn &db, const QStringList &query, int segundos, int maximo);
