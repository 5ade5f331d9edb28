#pragma once
// The statements one connection runs, recorded text by text, and their check
// against the expected texts.
#include <QString>
#include <QStringList>
#include <functional>

#include "core/dbconn.h"

// Records the statements run on one connection (and those on the reference
// connection `dna`, when given, apart) while it lives, leaving out
// savepoints and the statement that opens a transaction on PostgreSQL. Line
// breaks are shown as "\n" (a lone line feed as "<LF>", a lone carriage
// return as "<CR>").
class Grabador {
public:
    explicit Grabador(DBConn *db, DBConn *dna = nullptr);
    ~Grabador();
    Grabador(const Grabador &) = delete;
    Grabador &operator=(const Grabador &) = delete;
    QStringList sentencias, sentencias_dna;
};

// The recorded statements of `paso` against the expected texts; on a mismatch
// the recorded list is printed in the form of the expected one.
void compruebo(DBConn *db, const std::function<void()> &paso, const QStringList &esperadas);
// The same on the operational connection `db` and the reference one `dna`, each against its own list.
void compruebo(DBConn *db, DBConn *dna, const std::function<void()> &paso, const QStringList &esperadas,
               const QStringList &esperadas_dna);

// The reservation of a new record's key as each engine runs it: SQLite reads
// the maximum and then inserts the key-only row; PostgreSQL takes the key in
// the one INSERT that stores it.
QStringList reserva(DBConn *db, const QString &tabla, int codigo, const QString &clave = "CODIGO");
