#pragma once
// What a database failure means for the user. The drivers of both engines
// (PostgreSQL and SQLite through ODBC) report in English, with the SQLSTATE
// after the text; the failures a user can meet in daily work (another
// workstation holding the same data, a lost server, a key already stored, a
// character the database refuses) are recognised here, by SQLSTATE or by the
// driver's text, and told in Spanish, each in one sentence whoever reports it
// (the data layer's own errors carry the same sentence before the driver's text).
#include <QString>

class DbError;

enum class FalloMotor {
    Otro,             // not one of those below: the driver's text as it is
    ClaveRepetida,    // unique index or primary key
    BloqueoMutuo,     // deadlock, or a transaction the server could not serialise
    BaseOcupada,      // another connection holds the database or the rows too long
    SinServidor,      // the server cannot be reached: refused, not answering, unknown host
    ConexionPerdida,  // the server went away from an open connection
    CaracterNulo,     // a NUL character in a text
    TextoLargo,       // a text longer than its column
    FueraDelPlano,    // a character beyond U+FFFF (an emoji) the SQLite driver cannot pass in a statement
    DiscoLleno,       // the disk (or the database's size limit) is full
    ErrorDisco,       // the disk failed to read or write the database file
    SoloLectura,      // the database file (or its folder) cannot be written
};

// The kind of failure in a driver's text (and its native code, when known).
FalloMotor clasifico_fallo_motor(const QString &texto, const QString &codigo = {});

// The Spanish sentence of a kind; empty for FalloMotor::Otro.
QString frase_fallo_motor(FalloMotor fallo);

// A text for the user: a recognised failure as its sentence alone (the
// driver's text, in English, goes to the program's diagnostic output, for
// support); anything else unchanged.
QString explico_texto_motor(const QString &texto, const QString &codigo = {});
QString antepongo_frase_motor(FalloMotor fallo, const QString &detalle);

// The same for a failed statement, which also knows its SQL text.
FalloMotor clasifico_error_motor(const DbError &e);
// Its driver's text, explained.
QString explico_error_motor(const DbError &e);
