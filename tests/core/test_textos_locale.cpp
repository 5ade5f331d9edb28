// Text is stored as typed whatever locale the program inherits: with LANG
// unset, with a LANG that names a locale the system has not generated, under
// "C", and under C.UTF-8, on both engines. Each case puts that environment in
// place, applies it as the application object does at start, runs the
// program's own set-up of the character type and only then connects, as the
// program does.
#include <gtest/gtest.h>
#include <QProcessEnvironment>
#include <QTemporaryDir>

#include <clocale>

#include "core/caracteres_utf8.h"
#include "core/vlx_query.h"
#include "support/tablas_prueba.h"

namespace {

struct Entorno {
    const char *caso;
    const char *variable;  // nullptr: no locale variable at all
    const char *valor;
};

const Entorno kEntornos[] = {
    {"LANG unset", nullptr, nullptr},
    {"LANG not generated", "LANG", "es_UY.UTF-8"},
    {"LC_ALL C", "LC_ALL", "C"},
    {"C.UTF-8", "LANG", "C.UTF-8"},
};

const char *const kTextos[] = {"Ñandú", "李", "عربي", "😀", "Ñandú 李 عربي 😀"};

// The locale variables of the test's environment, cleared while it lives and
// given back (with the process's locale) when it goes.
class EntornoSinLocale {
public:
    EntornoSinLocale() : previo_(std::setlocale(LC_ALL, nullptr))
    {
        const QProcessEnvironment e = QProcessEnvironment::systemEnvironment();
        for (const QString &k : e.keys())
            if (k == "LANG" || k == "LANGUAGE" || k.startsWith("LC_")) {
                guardadas_.append({k.toUtf8(), e.value(k).toUtf8()});
                qunsetenv(k.toUtf8().constData());
            }
    }
    ~EntornoSinLocale()
    {
        for (const char *k : {"LANG", "LC_ALL"})
            qunsetenv(k);
        for (const auto &[k, v] : guardadas_)
            qputenv(k.constData(), v);
        std::setlocale(LC_ALL, previo_.constData());
    }

private:
    QByteArray previo_;
    QList<std::pair<QByteArray, QByteArray>> guardadas_;
};

// The stored bytes of column `texto` of row `n`, in hexadecimal.
QString bytes_guardados(DBConn *db, Motor m, int n)
{
    const QString columna = m == Motor::SQLite ? "hex(texto)" : "upper(encode(convert_to(texto, 'UTF8'), 'hex'))";
    return valor(db, "select " + columna + " from TRLOCALE where n=" + QString::number(n));
}

class TextosBajoLocale : public PruebaEnMotor {};
EN_AMBOS_MOTORES(TextosBajoLocale);

TEST_P(TextosBajoLocale, TextIsStoredAndReadBackAsTypedUnderAnyInheritedLocale)
{
    ejecuto(db, "create table TRLOCALE (n integer, texto varchar(60))");
    int n = 0;
    for (const Entorno &e : kEntornos) {
        SCOPED_TRACE(e.caso);
        EntornoSinLocale limpio;
        if (e.variable)
            qputenv(e.variable, e.valor);
        // A process starts under "C"; the application object then applies the
        // environment, which leaves "C" where the named locale is missing.
        std::setlocale(LC_ALL, "C");
        std::setlocale(LC_ALL, "");
        const QByteArray numeros = std::setlocale(LC_NUMERIC, nullptr);
        EXPECT_FALSE(fijo_caracteres_utf8().isEmpty());
        EXPECT_EQ(std::setlocale(LC_NUMERIC, nullptr), numeros) << "only the character type changes";
        const auto con = base->otra_conexion();
        TVlxQuery q(con.get());
        for (const char *t : kTextos) {
            SCOPED_TRACE(t);
            const QString texto = QString::fromUtf8(t);
            q.ExecSQL(
                {"insert into TRLOCALE (n, texto) values (" + QString::number(++n) + ", " + q.StrQuoted(texto) + ")"});
            EXPECT_EQ(valor(con.get(), "select texto from TRLOCALE where n=" + QString::number(n)), texto);
            EXPECT_EQ(bytes_guardados(con.get(), GetParam(), n), QString::fromLatin1(texto.toUtf8().toHex().toUpper()));
        }
    }
}

// Opening a PostgreSQL connection makes its driver apply the environment's
// locale; an SQLite database opened afterwards (the security database, a
// "WS" file beside a PostgreSQL operational database) still stores text as
// UTF-8, and numbers stay in "C".
TEST(CaracteresUtf8, ThePostgreSQLDriverDoesNotTakeTheProgramsLocaleBack)
{
    if (!hay_postgres())
        GTEST_SKIP() << "sin PostgreSQL";
    EntornoSinLocale limpio;
    std::setlocale(LC_ALL, "C");
    std::setlocale(LC_ALL, "");
    const QByteArray caracteres = fijo_locale_programa();
    ASSERT_FALSE(caracteres.isEmpty());

    DBConn pg;
    TDBParameters p;
    p.Alias = cadena_postgres(creo_base_postgres());
    ASSERT_TRUE(pg.Connect(p)) << pg.lastError().toStdString();
    EXPECT_EQ(std::setlocale(LC_CTYPE, nullptr), caracteres);
    EXPECT_STREQ(std::setlocale(LC_NUMERIC, nullptr), "C");

    QTemporaryDir dir;
    DBConn sqlite;
    TDBParameters s;
    s.Path = dir.filePath("seguridad.db");
    ASSERT_TRUE(sqlite.Connect(s)) << sqlite.lastError().toStdString();
    ejecuto(&sqlite, "create table TRLOCALE (n integer, texto varchar(60))");
    const QString texto = QStringLiteral("Ñandú 李");
    ejecuto(&sqlite, "insert into TRLOCALE (n, texto) values (1, '" + texto + "')");
    EXPECT_EQ(bytes_guardados(&sqlite, Motor::SQLite, 1), QString::fromLatin1(texto.toUtf8().toHex().toUpper()));
}

}  // namespace
