#pragma once
// One statement with its values bound, never spliced into its text, run as
// the data layer runs every statement.
#include <QSqlQuery>
#include <QString>
#include <QVariantList>

class DBConn;

// Runs `sql` with `ligados` bound in order (none: the text as it is), the
// connection readied and the statement noted as every statement is; the
// query, before its first row. DbError when it fails.
QSqlQuery ejecuto_ligado(DBConn &db, const QString &sql, const QVariantList &ligados);
