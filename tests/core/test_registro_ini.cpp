#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QTemporaryDir>

#include "core/ajustes.h"
#include "core/ini.h"
#include "core/registro.h"
#include "support/qt_gtest.h"

namespace {

// Each test gets its own settings folder, machine-wide folder and current
// folder, and leaves the process as it found it.
class EntornoSettings : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir_.isValid());
        config_ant_ = qgetenv("XDG_CONFIG_HOME");
        sys_ant_ = qgetenv("VELANTRIX_SYSDIR");
        equipo_ant_ = qgetenv("VELANTRIX_CONFIG_EQUIPO");
        qunsetenv("VELANTRIX_CONFIG_EQUIPO");
        qputenv("XDG_CONFIG_HOME", (dir_.path() + "/config").toUtf8());
        qputenv("VELANTRIX_SYSDIR", (dir_.path() + "/etc").toUtf8());
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, dir_.path() + "/config");
        QSettings::setPath(QSettings::NativeFormat, QSettings::SystemScope, dir_.path() + "/xdg");
        QDir(dir_.path()).mkpath("etc");
        QDir(dir_.path()).mkpath("cwd");
        cwd_ant_ = QDir::currentPath();
        QDir::setCurrent(dir_.path() + "/cwd");
    }
    void TearDown() override
    {
        QDir::setCurrent(cwd_ant_);
        qputenv("XDG_CONFIG_HOME", config_ant_);
        qputenv("VELANTRIX_SYSDIR", sys_ant_);
        if (equipo_ant_.isNull())
            qunsetenv("VELANTRIX_CONFIG_EQUIPO");
        else
            qputenv("VELANTRIX_CONFIG_EQUIPO", equipo_ant_);
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, QString::fromUtf8(config_ant_));
        // Back to the test program's own machine-wide folder, beside its
        // settings folder; never the real one.
        QSettings::setPath(QSettings::NativeFormat, QSettings::SystemScope,
                           QFileInfo(QString::fromUtf8(config_ant_)).path() + "/xdg");
    }
    void escribo(const QString &ruta, const QByteArray &texto)
    {
        QFile f(dir_.path() + "/" + ruta);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(texto);
    }
    QTemporaryDir dir_;
    QByteArray config_ant_, sys_ant_, equipo_ant_;
    QString cwd_ant_;
};

}  // namespace

using Registro = EntornoSettings;
using Ini = EntornoSettings;

TEST_F(Registro, TextAndIntegerValuesWithTheirDefaults)
{
    EXPECT_EQ(leo_texto_registro("HOST"), "");
    // No settings at all yet: 0 and nothing written.
    EXPECT_EQ(leo_entero_registro("TIPO_ENVIO"), 0);
    EXPECT_FALSE(QSettings().contains("TIPO_ENVIO"));

    grabo_texto_registro("HOST", "smtp.ejemplo.com");
    EXPECT_EQ(leo_texto_registro("HOST"), "smtp.ejemplo.com");
    // Missing or not an integer: written as 0.
    EXPECT_EQ(leo_entero_registro("TIPO_ENVIO"), 0);
    EXPECT_EQ(QSettings().value("TIPO_ENVIO").toInt(), 0);
    EXPECT_TRUE(QSettings().contains("TIPO_ENVIO"));
    grabo_texto_registro("HOJA", "x");
    EXPECT_EQ(leo_entero_registro("HOJA"), 0);
    EXPECT_EQ(leo_texto_registro("HOJA"), "0");
    grabo_entero_registro("HOJA", 7);
    EXPECT_EQ(leo_entero_registro("HOJA"), 7);
    grabo_texto_registro("VALIDAR_MAIL", "1");
    EXPECT_EQ(leo_entero_registro("VALIDAR_MAIL"), 1);

    // Names match without regard to case: one value, kept as first spelled.
    grabo_texto_registro("Empresa_Def", "3");
    EXPECT_EQ(leo_texto_registro("EMPRESA_DEF"), "3");
    grabo_entero_registro("EMPRESA_DEF", 4);
    EXPECT_EQ(leo_entero_registro("empresa_def"), 4);
    EXPECT_FALSE(QSettings().contains("EMPRESA_DEF"));
}

TEST_F(Registro, DriverDevelopmentAndSmtpPassword)
{
    EXPECT_EQ(doy_motor_bd(), "FDC");
    EXPECT_EQ(leo_texto_registro("DBD"), "FDC");
    grabo_texto_registro("DBD", "ODBC");
    EXPECT_EQ(doy_motor_bd(), "ODBC");

    EXPECT_FALSE(es_desarrollo());
    EXPECT_FALSE(QSettings().contains("DESA"));
    grabo_entero_registro("DESA", 1);
    EXPECT_TRUE(es_desarrollo());

    // PASSWD is the SMTP password's first value only.
    grabo_texto_registro("PASSWD", "vieja");
    EXPECT_EQ(leo_clave_smtp(), "vieja");
    grabo_texto_registro("PASSWD", "bd");  // taken once: the mail keeps its password
    EXPECT_EQ(leo_clave_smtp(), "vieja");
    grabo_clave_smtp("smtp");
    EXPECT_EQ(leo_clave_smtp(), "smtp");
    EXPECT_EQ(leo_texto_registro("PASSWD"), "bd");

    // The file that keeps them is its owner's alone.
    const QFileDevice::Permissions p = QFile::permissions(QSettings().fileName());
    EXPECT_EQ(p & (QFileDevice::ReadGroup | QFileDevice::ReadOther | QFileDevice::WriteGroup | QFileDevice::WriteOther),
              QFileDevice::Permissions());
    EXPECT_TRUE(p & QFileDevice::ReadOwner);
}

// The declarations read and write where and as their settings are stored.
TEST_F(Registro, DeclaredSettingsKeepTheirScopeTypeAndDefault)
{
    // A machine-wide integer is not a per-user value.
    ajustes::TIPO_MENSAJERIA.grabo_entero(4);
    EXPECT_EQ(leo_entero_maquina("TIPO_MENSAJERIA"), 4);
    EXPECT_EQ(ajustes::TIPO_MENSAJERIA.entero(), 4);
    EXPECT_EQ(leo_texto_registro("TIPO_MENSAJERIA"), "");

    // Numbers and marks are kept as text; a mark is set when it reads as 1.
    struct Caso {
        const char *guardado;
        int numero;
        bool entero, marcado;
    };
    // clang-format off
    const Caso casos[] = {{"", 0, false, false},   {"1", 1, true, true},    {" 9 ", 9, true, false},
                          {"9x", 9, false, false}, {"1x", 1, false, true}, {"0", 0, true, false}};
    // clang-format on
    for (const Caso &c : casos) {
        grabo_texto_registro("HOJA_MIC", c.guardado);
        bool ok = true;
        EXPECT_EQ(ajustes::HOJA_MIC.entero(&ok), c.numero) << c.guardado;
        EXPECT_EQ(ok, c.entero) << c.guardado;
        grabo_texto_registro("AJUSTO_MIC", c.guardado);
        EXPECT_EQ(ajustes::AJUSTO_MIC.marcado(), c.marcado) << c.guardado;
    }
    ajustes::AJUSTO_CRT.grabo_marca(true);
    EXPECT_EQ(leo_texto_registro("AJUSTO_CRT"), "1");
    ajustes::HOJA_CRT.grabo_entero(5);
    EXPECT_EQ(leo_texto_registro("HOJA_CRT"), "5");

    // A default stands in for a blank value; only some are written back.
    grabo_texto_registro("DIR_TEMP", "  ");
    EXPECT_EQ(ajustes::DIR_TEMP.texto(), doy_dir_temp());
    EXPECT_EQ(ajustes::DIR_TEMP.guardado(), "  ");
    EXPECT_EQ(ajustes::DBD.guardado(), "");
    EXPECT_EQ(ajustes::DBD.texto(), "FDC");
    EXPECT_EQ(ajustes::DBD.guardado(), "FDC");

    ajustes::CERT.grabo_texto("123", "Juan");
    EXPECT_EQ(leo_texto_registro("CERT123"), "Juan");
    EXPECT_EQ(ajustes::CERT.texto("123"), "Juan");
}

TEST_F(Registro, MachineValuesAndOtherKeys)
{
    EXPECT_EQ(leo_entero_maquina("TIPO_MENSAJERIA"), 0);
    grabo_entero_maquina("TIPO_MENSAJERIA", 3);
    EXPECT_EQ(leo_entero_maquina("TIPO_MENSAJERIA"), 3);
    EXPECT_EQ(leo_entero_registro("TIPO_MENSAJERIA"), 0);  // not a per-user value
    grabo_texto_clave("Proxy", "HOST", "proxy.local");
    EXPECT_EQ(leo_texto_clave("Proxy", "HOST"), "proxy.local");
    EXPECT_EQ(leo_texto_registro("HOST"), "");
    grabo_texto_clave("carvant\\CFG", "programa", "1");
    EXPECT_EQ(leo_texto_clave("carvant/CFG", "programa"), "1");
    EXPECT_EQ(QSettings().value("CFG/programa").toString(), "1");
}

// The installation's machine-wide file is written; the system's defaults
// (/etc/xdg, closed to ordinary users) are read underneath it.
TEST_F(Registro, MachineValuesGoToTheInstallationFileOverTheSystemDefaults)
{
    {
        QSettings sistema(QSettings::SystemScope, "Velantrix", nombre_programa());
        sistema.setValue("TIPO_MENSAJERIA", 2);
        sistema.setValue("OTRO", 7);
    }
    qputenv("VELANTRIX_CONFIG_EQUIPO", (dir_.path() + "/equipo").toUtf8());
    EXPECT_EQ(leo_entero_maquina("TIPO_MENSAJERIA"), 2);
    // The system's folder cannot be written, whoever runs the test.
    QSettings::setPath(QSettings::NativeFormat, QSettings::SystemScope, "/dev/null/cerrado");
    ajustes::TIPO_MENSAJERIA.grabo_entero(3);
    EXPECT_EQ(ajustes::TIPO_MENSAJERIA.entero(), 3);
    QSettings::setPath(QSettings::NativeFormat, QSettings::SystemScope, dir_.path() + "/xdg");
    EXPECT_EQ(leo_entero_maquina("TIPO_MENSAJERIA"), 3);
    EXPECT_EQ(leo_entero_maquina("OTRO"), 7);
    const QString propio = dir_.path() + "/equipo/Velantrix/carvant.conf";
    EXPECT_EQ(QSettings(propio, QSettings::IniFormat).value("TIPO_MENSAJERIA").toInt(), 3);
    EXPECT_EQ(QSettings(QSettings::SystemScope, "Velantrix", nombre_programa()).value("TIPO_MENSAJERIA").toInt(), 2);
    // Shared by the workstation's users: not closed to its owner.
    EXPECT_TRUE(QFile::permissions(propio) & QFileDevice::ReadGroup);
    // Without the installation's file, the system's is read as before.
    qunsetenv("VELANTRIX_CONFIG_EQUIPO");
    EXPECT_EQ(leo_entero_maquina("TIPO_MENSAJERIA"), 2);
}

TEST_F(Registro, VersionAndFolders)
{
    EXPECT_EQ(doy_version(0), "");
    EXPECT_EQ(doy_version(4).count(u'.'), 3);
    EXPECT_EQ(doy_version(2).count(u'.'), 1);
    EXPECT_TRUE(doy_version(4).startsWith(doy_version(2)));
    EXPECT_EQ(doy_dir_windows(), dir_.path() + "/etc");
    EXPECT_TRUE(QDir(doy_dir_temp()).exists());
}

TEST_F(Ini, ValueAfterTheEqualsSignWithinItsSection)
{
    escribo("cwd/prueba.ini",
            "[OTRA]\r\nUSER=no\r\n[Config]\r\nPASS = dos = tres \r\nUSER = x\r\n\"CLAVE\"=c\r\n\"A=B\" = ab\r\n"
            "[SIGUIENTE]\r\nSOLO=s\r\n");
    struct Caso {
        const char *seccion, *clave, *esperado;
    } casos[] = {
        {"config", "user", "x"},  {"CONFIG", "PASS", "dos = tres"},
        {"CONFIG", "clave", "c"}, {"CONFIG", "a=b", "ab"},  // an "=" between quotes belongs to the key
        {"CONFIG", "SOLO", ""},                             // only in a later section
        {"OTRA", "user", "no"},   {"NADA", "user", ""},
    };
    for (const auto &c : casos)
        EXPECT_EQ(leo_ini("prueba.ini", c.seccion, c.clave), QString(c.esperado)) << c.seccion << " " << c.clave;
    EXPECT_EQ(leo_ini("no_existe.ini", "CONFIG", "USER"), "");
    // Saved by a Windows editor: a byte-order mark before the first header.
    escribo("cwd/bom.ini", "\xEF\xBB\xBF[CONFIG]\r\nUSER=b\r\n");
    EXPECT_EQ(leo_ini("bom.ini", "CONFIG", "USER"), "b");
}

TEST_F(Ini, CurrentFolderFirstThenTheSystemFolderAnyCase)
{
    escribo("etc/zezezi.ini", "[CONFIG]\nUSER=sistema\n");
    EXPECT_EQ(leo_ini("ZEZEZI.INI", "CONFIG", "USER"), "sistema");
    escribo("cwd/Zezezi.Ini", "[CONFIG]\nUSER=local\n");
    EXPECT_EQ(leo_ini("ZEZEZI.INI", "CONFIG", "USER"), "local");
    EXPECT_EQ(leo_ini("sub\\zezezi.ini", "CONFIG", "USER"), "sistema");  // bare name in the system folder
    // No file named: the program's own ini.
    escribo("etc/CARVANT.INI", "[PLANILLA]\nTIPO=1\n");
    EXPECT_EQ(leo_ini("", "PLANILLA", "TIPO"), "1");
}

TEST_F(Ini, CachedValueWinsOverTheFileOnceNotEmpty)
{
    escribo("cwd/ZEZEZI.INI", "[CONFIG]\nUSER=\n");
    EXPECT_EQ(leo_ini_registro("ZEZEZI.INI", "CONFIG", "USER"), "");
    EXPECT_TRUE(existe_valor_clave("zezezi/Ini/CONFIG", "USER"));
    escribo("cwd/ZEZEZI.INI", "[CONFIG]\nUSER=abc\n");
    EXPECT_EQ(leo_ini_registro("ZEZEZI.INI", "config", "user"), "abc");
    EXPECT_EQ(leo_texto_clave("zezezi/Ini/CONFIG", "USER"), "abc");
    escribo("cwd/ZEZEZI.INI", "[CONFIG]\nUSER=cambiado\n");
    EXPECT_EQ(leo_ini_registro("zezezi.ini", "CONFIG", "USER"), "abc");
}

TEST_F(Ini, PasswordIsCachedInMemoryOnlyNeverInTheSettingsFile)
{
    escribo("cwd/ZEZEZI.INI", "[CONFIG]\nUSER=usuario\nPASS=secreta\n");
    // An earlier build left the password in the settings file.
    grabo_texto_clave("zezezi/Ini/CONFIG", "PASS", "vieja");
    EXPECT_EQ(leo_ini_registro("ZEZEZI.INI", "CONFIG", "PASS"), "vieja");
    EXPECT_EQ(leo_ini_registro("ZEZEZI.INI", "CONFIG", "USER"), "usuario");
    EXPECT_FALSE(existe_valor_clave("zezezi/Ini/CONFIG", "PASS"));
    QFile archivo(QSettings().fileName().replace("carvant.conf", "zezezi.conf"));
    ASSERT_TRUE(archivo.open(QIODevice::ReadOnly));
    const QByteArray guardado = archivo.readAll();
    EXPECT_FALSE(guardado.contains("vieja"));
    EXPECT_FALSE(guardado.contains("secreta"));
    EXPECT_TRUE(guardado.contains("usuario"));
    // The cached value serves the rest of the run, as the file-kept ones do.
    escribo("cwd/ZEZEZI.INI", "[CONFIG]\nPASS=cambiada\n");
    EXPECT_EQ(leo_ini_registro("zezezi.ini", "config", "pass"), "vieja");
    // A password that is not cached yet comes from the file, and stays out of the settings.
    escribo("cwd/OTRO.INI", "[CONFIG]\nPASS=del-archivo\n");
    EXPECT_EQ(leo_ini_registro("OTRO.INI", "CONFIG", "PASS"), "del-archivo");
    EXPECT_FALSE(existe_valor_clave("otro/Ini/CONFIG", "PASS"));
}
