/*
 * Turns a database driver's error text into a kind of failure and that kind into a Spanish
 * sentence. A text is classified by special marks first, then by the sentences written here, and
 * last by a table of SQLSTATEs and text pieces. For a DbError the SQL statement is examined too,
 * since it can show a cause the driver's message hides. The explaining functions return the
 * sentence to the caller and send the driver's detail to the diagnostic output. What is not
 * recognised comes back unchanged.
 */
#include "core/errores_motor.h"

#include <QDebug>
#include <QRegularExpression>
#include <algorithm>

#include "core/dberror.h"

namespace {

// One row of the table. Either half is enough for a match, and a null half is skipped, so a row
// may rest on the state alone or on the text alone.
struct Patron {
    FalloMotor fallo;
    const char *sqlstate;  // the class or code, as the ODBC drivers add it after the text
    // Must be written in lower case, because it is searched for in a lowered copy of the message;
    // a capital here would never match.
    const char *texto;     // a piece of the driver's text (lower case)
};

// PostgreSQL's driver ends its text with ", <SQLSTATE>"; SQLite's driver gives
// a general state (HY000) and the engine's own wording, so its texts count.
constexpr Patron kPatrones[] = {
    {FalloMotor::ClaveRepetida, "23505", "duplicate key value violates unique constraint"},
    {FalloMotor::ClaveRepetida, nullptr, "unique constraint failed"},
    {FalloMotor::ClaveRepetida, nullptr, "constraint failed: unique"},
    {FalloMotor::ClaveRepetida, nullptr, "is not unique"},
    {FalloMotor::BloqueoMutuo, "40P01", "deadlock detected"},
    {FalloMotor::BloqueoMutuo, "40001", "could not serialize access"},
    {FalloMotor::BloqueoMutuo, nullptr, "deadlock"},
    {FalloMotor::BaseOcupada, "55P03", "lock timeout"},
    {FalloMotor::BaseOcupada, nullptr, "could not obtain lock"},
    {FalloMotor::BaseOcupada, nullptr, "database is locked"},
    {FalloMotor::BaseOcupada, nullptr, "database table is locked"},
    {FalloMotor::BaseOcupada, nullptr, "database is busy"},
    {FalloMotor::BaseOcupada, "57014", "canceling statement due to statement timeout"},
    // Opening failures first: their SQLSTATEs share the class of a lost connection.
    {FalloMotor::SinServidor, "08001", "could not connect to server"},
    {FalloMotor::SinServidor, "08004", "connection refused"},
    {FalloMotor::SinServidor, nullptr, "timeout expired"},
    {FalloMotor::SinServidor, nullptr, "could not translate host name"},
    {FalloMotor::SinServidor, nullptr, "no route to host"},
    {FalloMotor::SinServidor, nullptr, "network is unreachable"},
    {FalloMotor::ConexionPerdida, "08", "server closed the connection unexpectedly"},
    {FalloMotor::ConexionPerdida, "57P01", "terminating connection"},
    {FalloMotor::ConexionPerdida, "57P02", nullptr},
    {FalloMotor::ConexionPerdida, "57P03", "the database system is starting up"},
    {FalloMotor::ConexionPerdida, nullptr, "the database system is shutting down"},
    {FalloMotor::ConexionPerdida, nullptr, "no connection to the server"},
    {FalloMotor::ConexionPerdida, nullptr, "could not receive data from server"},
    {FalloMotor::ConexionPerdida, nullptr, "could not send data to server"},
    {FalloMotor::ConexionPerdida, nullptr, "connection to server"},
    {FalloMotor::ConexionPerdida, nullptr, "could not connect to server"},
    {FalloMotor::ConexionPerdida, nullptr, "connection not open"},
    {FalloMotor::ConexionPerdida, nullptr, "communication link failure"},
    {FalloMotor::ConexionPerdida, nullptr, "connection has been lost"},
    {FalloMotor::ConexionPerdida, nullptr, "the connection was lost"},
    {FalloMotor::CaracterNulo, nullptr, "cannot contain nul"},
    {FalloMotor::CaracterNulo, nullptr, "0x00"},
    {FalloMotor::CaracterNulo, "22021", nullptr},
    {FalloMotor::TextoLargo, "22001", "value too long"},
    {FalloMotor::DiscoLleno, "53100", "database or disk is full"},
    {FalloMotor::DiscoLleno, nullptr, "could not extend file"},
    {FalloMotor::DiscoLleno, nullptr, "no space left on device"},
    {FalloMotor::ErrorDisco, "58030", "disk i/o error"},
    {FalloMotor::SoloLectura, "25006", "attempt to write a readonly database"},
    {FalloMotor::SoloLectura, nullptr, "read-only transaction"},
};

// The SQLSTATEs in the text: five characters of digits and capitals standing
// alone after a comma, a semicolon or a bracket, as the ODBC layer writes them.
QStringList estados_sql(const QString &texto)
{
    // The closing separator is only looked at, not consumed, so it can also open the next state:
    // ",40001,23505" yields both. A five-letter word in capitals, as in "(TABLE)", is captured
    // too, but it matches no row because the states in the table all begin with a digit.
    static const QRegularExpression re(R"((?:^|[,;\[(]\s*)([0-9A-Z]{5})(?=$|[\s;,)\]]))");
    QStringList r;
    for (auto it = re.globalMatch(texto); it.hasNext();)
        r << it.next().captured(1);
    return r;
}

bool coincide_estado(const QStringList &estados, const char *patron)
{
    if (!patron)
        return false;
    // Compared as a prefix, so a two-character pattern covers a whole class: "08" matches 08006
    // and 08003, while "23505" matches only itself.
    const QString p = QString::fromLatin1(patron);
    for (const QString &e : estados)
        if (e.startsWith(p))
            return true;
    return false;
}

}  // namespace

// The order of the checks decides the result: a NUL, then a literal cut short, then a sentence
// already put in front by the data layer, and only then the table. A text that none of them
// recognises is Otro.
FalloMotor clasifico_fallo_motor(const QString &texto, const QString &codigo)
{
    // A NUL that reached the driver cut its statement; the message then names
    // the text around it, so it is told apart first.
    if (texto.contains(QChar(0)))
        return FalloMotor::CaracterNulo;
    // SQLite's driver ends a statement's text at its first character beyond
    // U+FFFF, which it turns into "=": the literal is left open there.
    static const QRegularExpression cortado(R"(unrecognized token: "'[^"]*=")");
    // The pattern wants a token that opens with a single quote and ends in "=" right before the
    // closing double quote. Other unrecognized tokens go on to the checks below.
    if (cortado.match(texto).hasMatch())
        return FalloMotor::FueraDelPlano;
    // A text the data layer already explained keeps its kind.
    for (FalloMotor f :
         {FalloMotor::SoloLectura, FalloMotor::DiscoLleno, FalloMotor::ErrorDisco, FalloMotor::SinServidor,
          FalloMotor::ConexionPerdida, FalloMotor::BloqueoMutuo, FalloMotor::BaseOcupada, FalloMotor::ClaveRepetida})
        if (texto.startsWith(frase_fallo_motor(f)))
            return f;
    // Only the text search uses the lowered copy. The states are taken from the original text,
    // since estados_sql accepts capitals only and would miss 40P01 in lower case.
    const QString t = texto.toLower();
    // The semicolon gives the native code the separator that estados_sql needs in front of a
    // state. With an empty code it merely closes a state at the end of the text.
    const QStringList estados = estados_sql(texto + ";" + codigo);
    // The first matching row wins, so narrow rows must stay above wide ones. State 08001 stops at
    // SinServidor; 08006 passes those rows, unless the text matches one of them, and reaches "08",
    // ConexionPerdida. If "08" came first, it would take 08001 as well.
    for (const Patron &p : kPatrones)
        if (coincide_estado(estados, p.sqlstate) || (p.texto && t.contains(QLatin1String(p.texto))))
            return p.fallo;
    return FalloMotor::Otro;
}

// These sentences are also marks: clasifico_fallo_motor recognises an explained text by its
// beginning. Both sides call this function, so a reworded sentence stays in step, but none may be
// the beginning of another.
QString frase_fallo_motor(FalloMotor fallo)
{
    switch (fallo) {
    case FalloMotor::ClaveRepetida:
        return QStringLiteral(
            "Ya existe un registro con la misma clave (quizás otro puesto acaba de guardarlo). "
            "No se guardó nada.");
    case FalloMotor::BloqueoMutuo:
        return QStringLiteral(
            "Otro puesto estaba modificando los mismos datos al mismo tiempo y la base de datos "
            "canceló esta operación. No se guardó nada; vuelva a intentarlo.");
    case FalloMotor::BaseOcupada:
        return QStringLiteral(
            "La base de datos está ocupada por otro puesto y no respondió a tiempo. "
            "No se guardó nada; vuelva a intentarlo en unos momentos.");
    case FalloMotor::SinServidor:
        return QStringLiteral(
            "No se pudo conectar con la base de datos: su servidor no responde o no está en marcha. "
            "Revise la red o consulte al administrador, y vuelva a intentarlo.");
    case FalloMotor::ConexionPerdida:
        return QStringLiteral(
            "Se perdió la conexión con la base de datos; la operación no se completó. "
            "La conexión se restablece en la próxima operación: vuelva a intentarlo.");
    case FalloMotor::CaracterNulo:
        return QStringLiteral(
            "Un texto contiene un carácter nulo (código 0), que la base de datos no admite. "
            "Quítelo y vuelva a intentarlo.");
    case FalloMotor::FueraDelPlano:
        return QStringLiteral(
            "Un texto contiene caracteres que esta base de datos no puede guardar (emojis u otros "
            "símbolos especiales). Quítelos y vuelva a intentarlo.");
    case FalloMotor::DiscoLleno:
        return QStringLiteral(
            "El disco está lleno: la base de datos no pudo guardar y no se guardó nada. "
            "Libere espacio en el disco de la base de datos y vuelva a intentarlo.");
    case FalloMotor::ErrorDisco:
        return QStringLiteral(
            "El disco no pudo leer o escribir la base de datos: no se guardó nada. "
            "Revise el disco de la base de datos y vuelva a intentarlo.");
    case FalloMotor::SoloLectura:
        return QStringLiteral(
            "La base de datos es de solo lectura (su archivo o su carpeta no admiten escritura): "
            "no se guardó nada.");
    case FalloMotor::TextoLargo:
        return QStringLiteral("Un texto es más largo de lo que admite su campo en la base de datos.");
    // The empty result tells antepongo_frase_motor to leave the detail as it is. Otro must stay
    // out of the list of sentences that clasifico_fallo_motor compares, because every text begins
    // with an empty one.
    case FalloMotor::Otro:
        break;
    }
    return {};
}

// Returns the sentence alone, not joined to the detail, which goes to the warning output. A kind
// without a sentence returns the detail and logs nothing.
QString antepongo_frase_motor(FalloMotor fallo, const QString &detalle)
{
    const QString frase = frase_fallo_motor(fallo);
    if (frase.isEmpty())
        return detalle;
    // A detail that is just the sentence has nothing more to tell support, so it is not logged.
    if (detalle != frase) {
        QString d = detalle;
        // A NUL is written as a backslash and a zero, so that it can be seen in the log.
        d.replace(QChar(0), QStringLiteral("\\0"));
        qWarning().noquote() << "Falla de la base de datos:" << d;
    }
    return frase;
}

QString explico_texto_motor(const QString &texto, const QString &codigo)
{
    return antepongo_frase_motor(clasifico_fallo_motor(texto, codigo), texto);
}

// Prefer this to clasifico_fallo_motor when the DbError is at hand: the statement itself reveals a
// NUL or an emoji that the message may not show.
FalloMotor clasifico_error_motor(const DbError &e)
{
    // The drivers end a statement at a NUL, so the engine only sees a broken
    // literal ("unrecognized token", "unterminated quoted string").
    if (e.sql().contains(QChar(0)))
        return FalloMotor::CaracterNulo;
    // Only the driver's message is classified, not what(), which also holds the SQL: a stored text
    // such as "deadlock" would otherwise be taken for the failure.
    const FalloMotor f = clasifico_fallo_motor(e.driverMessage(), e.nativeCode());
    // Asked only when nothing else matched, so a recognised failure keeps its kind even if the
    // statement holds an emoji. A high surrogate is the first half of a character beyond U+FFFF.
    if (f == FalloMotor::Otro && e.driverMessage().contains("unrecognized token") &&
        std::any_of(e.sql().begin(), e.sql().end(), [](QChar c) { return c.isHighSurrogate(); }))
        return FalloMotor::FueraDelPlano;
    return f;
}

QString explico_error_motor(const DbError &e)
{
    // Without a driver's message the detail falls back to the full error text, which still carries
    // the SQL. The kind can then come from the native code or the statement.
    return antepongo_frase_motor(clasifico_error_motor(e),
                                 e.driverMessage().isEmpty() ? e.message() : e.driverMessage());
}
