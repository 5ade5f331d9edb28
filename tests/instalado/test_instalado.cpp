// The installed program on each engine: the user folder made as the README
// makes it, then the program run twice in processes whose environment names
// no locale (no LANG, no LC_ variable), as a login on a machine without one
// gets it; and again, each time on a new installation, under a Spanish
// desktop's locale in UTF-8 and in ISO-8859-1 (built for the test with
// localedef: a machine need not have them generated).
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <memory>

#include "core/dbconn.h"
#include "core/vlx_query.h"
#include "instalado/instalado.h"
#include "support/base_prueba.h"

namespace {

const QString kFuentes = DOVEZIRUV_SOURCE_DIR;

struct Salida {
    int codigo = -1;
    QString texto;
};

// Runs a program to its end (at most `segundos`) in `entorno`, from `carpeta`.
Salida corro(const QString &programa, const QStringList &argumentos, const QProcessEnvironment &entorno,
             const QString &carpeta, int segundos)
{
    QProcess p;
    p.setProcessEnvironment(entorno);
    p.setWorkingDirectory(carpeta);
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(programa, argumentos);
    Salida s;
    if (!p.waitForStarted(10000)) {
        s.texto = programa + ": " + p.errorString();
        return s;
    }
    if (!p.waitForFinished(segundos * 1000)) {
        p.kill();
        p.waitForFinished(5000);
        s.texto = "(detenido tras " + QString::number(segundos) + " s)\n";
    }
    s.texto += QString::fromUtf8(p.readAll());
    if (p.exitStatus() == QProcess::NormalExit)
        s.codigo = p.exitCode();
    return s;
}

// The locales the program runs under: none, then a Spanish desktop's.
struct LocaleDePrueba {
    const char *variable;  // nullptr: no locale variable at all
    const char *nombre;
    const char *fuente, *juego;  // localedef's input and character set
};
const LocaleDePrueba kLocales[] = {
    {nullptr, "", nullptr, nullptr},
    {"LANG", "es_UY.UTF-8", "es_UY", "UTF-8"},
    {"LC_ALL", "es_AR.ISO-8859-1", "es_AR", "ISO-8859-1"},
};

// A folder (LOCPATH) holding the Spanish locales, built once beside the test
// and kept for its later runs; empty, with the reason in `error`, when
// localedef cannot build them (the package "locales" is missing).
QString carpeta_locales(QString &error)
{
    const QString dir = QCoreApplication::applicationDirPath() + "/locales";
    for (const LocaleDePrueba &l : kLocales) {
        if (!l.fuente || QFile::exists(dir + "/" + l.nombre + "/LC_CTYPE"))
            continue;
        QDir().mkpath(dir);
        // Built aside and moved in whole: a run stopped halfway leaves no half locale.
        QTemporaryDir aparte(dir + "/.nuevo-XXXXXX");
        QProcess p;
        p.setProcessChannelMode(QProcess::MergedChannels);
        p.start("localedef", {"-i", l.fuente, "-f", l.juego, aparte.filePath(l.nombre)});
        p.waitForFinished(300000);
        // The other engine's run, started at the same moment, may have moved
        // its copy in first: that one serves.
        const bool hecho = QFile::exists(aparte.filePath(QString(l.nombre) + "/LC_CTYPE")) &&
                           QDir().rename(aparte.filePath(l.nombre), dir + "/" + l.nombre);
        if (!hecho && !QFile::exists(dir + "/" + l.nombre + "/LC_CTYPE")) {
            error = "localedef no pudo crear " + QString(l.nombre) +
                    " (paquete locales): " + QString::fromLocal8Bit(p.readAll()) + p.errorString();
            return {};
        }
    }
    return dir;
}

// A workbook's first row and left margin, as a standard reader (Python's
// openpyxl) gives them; the reader's complaint when it refuses the file.
QString leo_planilla(const QString &archivo)
{
    QProcess p;
    p.setProcessChannelMode(QProcess::MergedChannels);
    // The system's Python, which the Debian package python3-openpyxl serves
    // (a python3 earlier on the PATH may be another installation).
    p.start(QFile::exists("/usr/bin/python3") ? "/usr/bin/python3" : "python3",
            {"-c",
             "import json, sys, openpyxl\n"
             "h = openpyxl.load_workbook(sys.argv[1]).active\n"
             "print(json.dumps([[c.value for c in h[1]], h.page_margins.left]))\n",
             archivo});
    if (!p.waitForFinished(60000))
        return "python3: " + p.errorString();
    return QString::fromUtf8(p.readAll()).trimmed();
}

class Instalado : public ::testing::TestWithParam<Motor> {
protected:
    void SetUp() override { SALTO_SIN_POSTGRES(GetParam()); }

    // A new user folder and a login's environment under `locale`.
    void preparo_casa(const LocaleDePrueba &locale, const QString &locpath)
    {
        casa = std::make_unique<QTemporaryDir>(QDir::tempPath() + "/carvant-instalado-XXXXXX");
        ASSERT_TRUE(casa->isValid());
        var = casa->filePath("proyecto/var");
        // What a login gets: the system's environment without any locale.
        entorno = QProcessEnvironment::systemEnvironment();
        for (const QString &v : entorno.keys())
            if (v == "LANG" || v == "LANGUAGE" || v.startsWith("LC_"))
                entorno.remove(v);
        entorno.remove("DOVEZIRUV_PG_PORT");
        entorno.insert("HOME", casa->filePath("usuario"));
        entorno.insert("XDG_CONFIG_HOME", casa->filePath("usuario/.config"));
        entorno.insert("XDG_DATA_HOME", casa->filePath("usuario/.local/share"));
        // The machine's own folders stay out of reach of a test run as root.
        entorno.insert("XDG_CONFIG_DIRS", casa->filePath("xdg"));
        entorno.insert("VELANTRIX_SYSDIR", casa->filePath("etc"));
        entorno.insert("QT_QPA_PLATFORM", "offscreen");
        entorno.insert(kLocaleInstalado, locale.nombre);
        if (locale.variable) {
            entorno.insert(locale.variable, locale.nombre);
            entorno.insert("LOCPATH", locpath);
        }
        ASSERT_TRUE(QDir().mkpath(casa->filePath("usuario")));
    }
    void TearDown() override
    {
        if (bases_pg.isEmpty())
            return;
        DBConn admin;
        TDBParameters p;
        p.Alias = cadena_postgres("postgres");
        if (admin.Connect(p))
            for (const QString &b : bases_pg)
                try {
                    admin.exec("DROP DATABASE IF EXISTS " + b);
                } catch (...) {
                }
    }

    // scripts/bases.sh into the user folder: the SQLite databases with their
    // odbc.ini, as the run command makes them.
    void bases_sqlite()
    {
        const Salida s = corro("bash", {kFuentes + "/scripts/bases.sh", var}, con_builder(), kFuentes, 60);
        ASSERT_EQ(s.codigo, 0) << s.texto.toStdString();
        ASSERT_TRUE(QFile::exists(var + "/mic.db") && QFile::exists(var + "/dna.db")) << s.texto.toStdString();
    }

    // The README's PostgreSQL installation: two UTF-8 databases owned by
    // sysdba, odbc.ini's two sections replaced, each loaded by carvant_datos.
    void bases_postgres()
    {
        ASSERT_NO_FATAL_FAILURE(bases_sqlite());  // run.sh first writes odbc.ini
        DBConn admin;
        TDBParameters p;
        p.Alias = cadena_postgres("postgres");
        ASSERT_TRUE(admin.Connect(p)) << admin.lastError().toStdString();
        const QString sufijo =
            QString::number(QCoreApplication::applicationPid()) + "_" + QString::number(bases_pg.size() / 2);
        for (const QString &b : {"mic_" + sufijo, "dna_" + sufijo}) {
            admin.exec("DROP DATABASE IF EXISTS " + b);
            admin.exec("CREATE DATABASE " + b + " OWNER sysdba ENCODING 'UTF8' TEMPLATE template0");
            bases_pg << b;
        }
        QFile ini(var + "/odbc/odbc.ini");
        ASSERT_TRUE(ini.open(QIODevice::WriteOnly | QIODevice::Truncate));
        for (const QString &dsn : {QString("MIC"), QString("DNA")})
            ini.write(QString("[%1]\nDriver=PostgreSQL Unicode\nServername=127.0.0.1\nPort=%2\nDatabase=%3\n"
                              "Protocol=7.4-2\n\n")
                          .arg(dsn, qEnvironmentVariable("DOVEZIRUV_PG_PORT"), dsn.toLower() + "_" + sufijo)
                          .toUtf8());
        ini.close();
        for (const QString &dsn : {QString("DNA"), QString("MIC")}) {
            const Salida s = corro(CARVANT_DATOS, {"--dsn", dsn, "data/" + dsn.toLower()}, con_odbc(), kFuentes, 60);
            ASSERT_EQ(s.codigo, 0) << dsn.toStdString() << ": " << s.texto.toStdString();
        }
    }

    // The operational database's file copied alone, without its write-ahead
    // log and shared memory, as a backup of the file takes it: the day's
    // manifest is there.
    void dia_en_el_archivo_solo()
    {
        QTemporaryDir copia;
        ASSERT_TRUE(QFile::copy(var + "/mic.db", copia.filePath("mic.db")));
        DBConn db;
        TDBParameters p;
        p.Path = copia.filePath("mic.db");
        ASSERT_TRUE(db.Connect(p)) << db.lastError().toStdString();
        EXPECT_TRUE(db.acepta("select numero from TR600007 where numero='M0001'")) << "mic.db sin las tablas del dia";
        TVlxQuery q(&db);
        q.Open({"select count(*) as n from TR600007 where numero='M0001' and numero_dna<>''"});
        EXPECT_EQ(q.FieldByName("n").AsInteger(), 1);
        q.Close();
        db.DeConnect();
        EXPECT_FALSE(QFile::exists(var + "/mic.db-wal")) << "el registro de escritura quedo junto a mic.db";
    }

    QProcessEnvironment con_builder() const
    {
        QProcessEnvironment e = entorno;
        e.insert("CARVANT_DATOS", CARVANT_DATOS);
        return e;
    }
    QProcessEnvironment con_odbc() const
    {
        QProcessEnvironment e = entorno;
        e.insert("ODBCSYSINI", var + "/odbc");
        e.insert("ODBCINI", var + "/odbc/odbc.ini");
        return e;
    }

    // The program in one phase, as scripts/run.sh starts it: in var/, with
    // the installation's odbc.ini and machine-wide settings.
    void fase(const QString &nombre)
    {
        SCOPED_TRACE(nombre.toStdString());
        QDir().mkpath(var + "/equipo/Velantrix");
        QProcessEnvironment e = con_odbc();
        e.insert("VELANTRIX_CONFIG_EQUIPO", var + "/equipo");
        e.insert(kFaseInstalado, nombre);
        const Salida s = corro(QCoreApplication::applicationFilePath(), {}, e, var, 40);
        EXPECT_TRUE(s.codigo == 0 && s.texto.contains("[  PASSED  ] 1 test")) << "salida " << s.codigo << ":\n"
                                                                              << s.texto.toStdString();
    }

    std::unique_ptr<QTemporaryDir> casa;
    QString var;
    QProcessEnvironment entorno;
    QStringList bases_pg;
};

INSTANTIATE_TEST_SUITE_P(Motores, Instalado, ::testing::Values(Motor::SQLite, Motor::PostgreSQL),
                         [](const auto &i) { return std::string(nombre_motor(i.param)); });

}  // namespace

// The customs gateway and the maker's web host set in the configuration
// window; a company with numbering, its representative's certificate,
// clients, vehicles, a driver, a CRT and a manifest written through the
// windows, the manifest printed to PDF, sent and changed and sent again; a
// ballast manifest registered and officialised, and a consolidation sent; a
// second start reads everything back as it was typed.
//
// Under every locale the workbook the day writes is read by a standard
// reader with its numbers as numbers, and the weights are stored as typed.
// After the program ends (its connections closed, as when the user quits)
// the SQLite database file alone, copied without its log, holds the day.
TEST_P(Instalado, ADayThroughTheWindowsIsStoredAsTypedAndSent)
{
    QString error;
    const QString locpath = carpeta_locales(error);
    ASSERT_FALSE(locpath.isEmpty()) << error.toStdString();
    for (const LocaleDePrueba &locale : kLocales) {
        SCOPED_TRACE(std::string("locale '") + locale.nombre + "'");
        ASSERT_NO_FATAL_FAILURE(preparo_casa(locale, locpath));
        if (GetParam() == Motor::SQLite)
            ASSERT_NO_FATAL_FAILURE(bases_sqlite());
        else
            ASSERT_NO_FATAL_FAILURE(bases_postgres());
        fase("Dia");
        if (HasFailure())
            return;
        EXPECT_EQ(leo_planilla(var + "/" + kPlanillaInstalado),
                  R"([[120.5, 1500.25, -3, "EXPORTADORA \u00d1AND\u00da \u674e \ud83d\ude00"], 0.7])");
        if (GetParam() == Motor::SQLite)
            dia_en_el_archivo_solo();
        fase("Relectura");
        if (HasFailure())
            return;
    }
}
