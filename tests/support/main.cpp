#include <gtest/gtest.h>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLocale>
#include <QSettings>
#include <QTemporaryDir>

#include "core/ajustes_http.h"
#include "support/odbc_entorno.h"

// Test programs run with a QApplication (offscreen) and a private ODBC setup.
int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    preparo_odbc_pruebas();
    // Settings and data folders of the tests never touch the user's own.
    QTemporaryDir casa(QDir::tempPath() + "/carvant-casa-XXXXXX");
    qputenv("XDG_CONFIG_HOME", (casa.path() + "/config").toUtf8());
    qputenv("XDG_DATA_HOME", (casa.path() + "/data").toUtf8());
    qputenv("VELANTRIX_SYSDIR", (casa.path() + "/etc").toUtf8());
    qputenv("XDG_CONFIG_DIRS", (casa.path() + "/xdg").toUtf8());
    // The user's documents folder (PDFs, spreadsheets) is the tests' own too.
    QDir().mkpath(casa.path() + "/config");
    QFile carpetas(casa.path() + "/config/user-dirs.dirs");
    if (carpetas.open(QIODevice::WriteOnly))
        carpetas.write("XDG_DOCUMENTS_DIR=\"" + QFile::encodeName(casa.path()) + "/documentos\"\n");
    carpetas.close();
    QApplication app(argc, argv);
    // Machine-wide settings too: a test running as root must not write /etc/xdg.
    QSettings::setPath(QSettings::NativeFormat, QSettings::SystemScope, casa.path() + "/xdg");
    QSettings::setPath(QSettings::IniFormat, QSettings::SystemScope, casa.path() + "/xdg");
    app.setOrganizationName("Velantrix");
    app.setApplicationName("carvant");
    QLocale::setDefault(QLocale::c());
    // Web requests obey the user's settings as in the program.
    instalo_ajustes_http();
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
