#pragma once
#include <QList>
#include <QString>
#include <QStringList>

class DBConn;

// Splits an SQL script into statements: a statement ends with ";" at the end of
// a line (outside quotes); lines starting with "--" are comments.
QStringList separo_sentencias_sql(const QString &script);

// What running one script did: its statements and the rows they added or
// changed (a row a script already held counts nothing).
struct CargaScript {
    QString archivo;
    int sentencias = 0;
    int filas = 0;
};

// Runs every script file (*.sql, in name order) of a folder on a connection,
// each file in one transaction. Scripts are written to run twice without
// changing anything (CREATE ... IF NOT EXISTS, INSERT ... ON CONFLICT DO NOTHING).
// Scripts are UTF-8 text. Throws DbError on the first failing statement, on a
// script that is not valid UTF-8 (before anything of it runs), and when the
// folder holds no script. Gives what each file loaded.
QList<CargaScript> cargo_carpeta_sql(DBConn *db, const QString &carpeta);
CargaScript cargo_script_sql(DBConn *db, const QString &script);

// The report of a load: a line per file, then the totals.
QString resumen_carga(const QList<CargaScript> &carga);
