// The installed program on each engine: the user folder made as the README
// makes it, then the program run twice in processes whose environment names
// no locale (no LANG, no LC_ variable), as a login on a machine without one
// gets it.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>

#include "core/dbconn.h"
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

class Instalado : public ::testing::TestWithParam<Motor> {
protected:
    void SetUp() override
    {
        SALTO_SIN_POSTGRES(GetParam());
        ASSERT_TRUE(casa.isValid());
        var = casa.filePath("proyecto/var");
        // What a login gets: the system's environment without any locale.
        entorno = QProcessEnvironment::systemEnvironment();
        for (const QString &v : entorno.keys())
            if (v == "LANG" || v == "LANGUAGE" || v.startsWith("LC_"))
                entorno.remove(v);
        entorno.remove("DOVEZIRUV_PG_PORT");
        entorno.insert("HOME", casa.filePath("usuario"));
        entorno.insert("XDG_CONFIG_HOME", casa.filePath("usuario/.config"));
        entorno.insert("XDG_DATA_HOME", casa.filePath("usuario/.local/share"));
        // The machine's own folders stay out of reach of a test run as root.
        entorno.insert("XDG_CONFIG_DIRS", casa.filePath("xdg"));
        entorno.insert("VELANTRIX_SYSDIR", casa.filePath("etc"));
        entorno.insert("QT_QPA_PLATFORM", "offscreen");
        ASSERT_TRUE(QDir().mkpath(casa.filePath("usuario")));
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
        const QString sufijo = QString::number(QCoreApplication::applicationPid());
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

    QTemporaryDir casa{QDir::tempPath() + "/carvant-instalado-XXXXXX"};
    QString var;
    QProcessEnvironment entorno;
    QStringList bases_pg;
};

INSTANTIATE_TEST_SUITE_P(Motores, Instalado, ::testing::Values(Motor::SQLite, Motor::PostgreSQL),
                         [](const auto &i) { return std::string(nombre_motor(i.param)); });

}  // namespace

// A company with numbering, its representative's certificate, clients,
// vehicles, a driver, a CRT and a manifest written through the windows, the
// manifest printed to PDF, sent and changed and sent again; a second start
// reads everything back as it was typed.
TEST_P(Instalado, ADayThroughTheWindowsIsStoredAsTypedAndSent)
{
    if (GetParam() == Motor::SQLite)
        ASSERT_NO_FATAL_FAILURE(bases_sqlite());
    else
        ASSERT_NO_FATAL_FAILURE(bases_postgres());
    fase("Dia");
    if (!HasFailure())
        fase("Relectura");
}
