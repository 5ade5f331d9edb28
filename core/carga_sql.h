#pragma once
#include <QString>
#include <QStringList>

class DBConn;

// Splits an SQL script into statements: a statement ends with ";" at the end of
// a line (outside quotes); lines starting with "--" are comments.
QStringList separo_sentencias_sql(const QString &script);

// Runs every script file (*.sql, in name order) of a folder on a connection,
// each file in one transaction. Scripts are written to run twice without
// changing anything (CREATE ... IF NOT EXISTS, INSERT ... ON CONFLICT DO NOTHING).
// Throws DbError on the first failing statement.
void cargo_carpeta_sql(DBConn *db, const QString &carpeta);
void cargo_script_sql(DBConn *db, const QString &script);
