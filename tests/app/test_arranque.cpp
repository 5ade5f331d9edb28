/*
 * Runs the program's start-up as a whole and checks how it ends: with a visible main window, or
 * with one exact error message and no window. arranco_programa takes the command line switches,
 * opens the reference and the operational database, creates the global objects and shows the main
 * window. Tests that reach the window close it themselves. The switch parser and the start window
 * are also tested alone, without a started program. Message windows are recorded by
 * DialogosGrabados, which has to exist before the start.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QTemporaryDir>

#include "app/modulo/tt.h"
#include "app/programa/aplicacion.h"
#include "app/programa/principal.h"
#include "arranque_prueba.h"
#include "core/carga_sql.h"
#include "core/config.h"
#include "core/menu.h"
#include "core/registro.h"
#include "core/ui/inicio.h"
#include "masterdata/chofer.h"
#include "masterdata/tipo_transp.h"
#include "messaging/te_tipos_mensajes.h"
#include "support/base_prueba.h"
#include "support/dialogos_grabados.h"
#include "support/odbc_entorno.h"

TEST_F(Arranque, GoodStartReachesTheMainWindowWithTheSchemaUpgraded)
{
    DialogosGrabados dlg;
    grabo_texto_registro("PASSWD", "");  // no password of our own: the default serves
    ASSERT_TRUE(arranco_programa({}));
    EXPECT_EQ(leo_texto_registro("PASSWD"), "");  // and is not written into the settings
    ASSERT_NE(Principal, nullptr);
    EXPECT_TRUE(Principal->isVisible());
    EXPECT_TRUE(Principal->windowTitle().startsWith("Doveziruv"));
    EXPECT_TRUE(dlg.mensajes.isEmpty()) << dlg.textos().join("\n").toStdString();
    EXPECT_FALSE(t->terminar);
    // With no switches the operational database uses the default alias.
    EXPECT_EQ(dbMic->Alias, QString("MIC"));
    Principal->close();
}

// The objects come in one fixed order that interleaves subsystems (each
// subsystem's creator makes its own); objects of later parts of the program
// keep their place in the log.
TEST_F(Arranque, StartCreatesTheGlobalObjectsInTheFixedOrder)
{
    DialogosGrabados dlg;
    ASSERT_TRUE(arranco_programa({})) << dlg.textos().join("\n").toStdString();
    // The whole log is compared, so a missing, extra or moved object fails. A new global that
    // writes to the log must be added here at the place where it is created.
    const QStringList orden{"dbDNA",
                            "dbMic",
                            "chofer",
                            "camiones",
                            "representante",
                            "Consolidado",
                            "semis",
                            "Ciudades",
                            "mic",
                            "crt",
                            "afectaciones_crt",
                            "transportista",
                            "despachante",
                            "empresa",
                            "propietarios",
                            "ruta",
                            "numeros_mensajes",
                            "destinos",
                            "origenes",
                            "datos",
                            "TiposImpresion",
                            "armado_campos",
                            "Crt_Bultos",
                            "lugares",
                            "Tipo_Doc_Personal",
                            "voucher",
                            "te_tipos_mensajes",
                            "aduanas",
                            "clientes",
                            "monedas",
                            "te_tipo_precinto",
                            "menu",
                            "bultos",
                            "deposito_def",
                            "errores_dna",
                            "lugar_operativo",
                            "calificadores_contenedores",
                            "tamano_cont",
                            "tipo_doc_DGI",
                            "condicion",
                            "paises",
                            "operador_economico_autorizado",
                            "prorrateos",
                            "PlantillaImpresion",
                            "datos_impresion",
                            "leyendas",
                            "CamposPDF",
                            "tipo_transp",
                            "cons_mic",
                            "reclamos de envío",
                            "mics_lista",
                            "config",
                            "documentos",
                            "firmador_x509",
                            "certificado_x509",
                            "soap_dna",
                            "cons_mic2"};
    EXPECT_EQ(t->llog, orden);
    EXPECT_NE(chofer, nullptr);
    EXPECT_NE(te_tipos_mensajes, nullptr);
    EXPECT_NE(tipo_transp, nullptr);
    EXPECT_NE(menu, nullptr);
    ASSERT_NE(config, nullptr);
    EXPECT_EQ(config->dir_temp, QDir::tempPath() + "/carvant");
    // These two objects are not in the logged list, so their pointers are checked directly.
    EXPECT_NE(cons_dna, nullptr);
    EXPECT_NE(cons_mic4, nullptr);
    Principal->close();
}

TEST_F(Arranque, MissingReferenceDatabaseEndsWithTheExactMessage)
{
    DialogosGrabados dlg;
    // Removes the file that the reference database falls back to, so both the named source and the
    // file are missing and the start has to fail.
    QFile::remove(dir + "/dna.db");
    EXPECT_FALSE(arranco_programa({"/ALIAS_ZEZEZI=NO_EXISTE"}));
    EXPECT_TRUE(t->terminar);
    ASSERT_EQ(dlg.mensajes.size(), 1);
    EXPECT_EQ(dlg.mensajes[0].tipo, TipoMensaje::Error);
    // The two parts are separated by a carriage return, not a line feed, and the path is that of
    // the current directory.
    EXPECT_EQ(dlg.ultimo(),
              "No se pudo conectar a base de datos de Zezezi\rNo se encuentra " + QDir::currentPath() + "/dna.db");
    // The start stopped before the main window was created, so there is nothing to close.
    EXPECT_EQ(Principal, nullptr);
}

TEST_F(Arranque, ReferenceDatabaseFallsBackToTheFileButTheOperationalOneKeepsItsSource)
{
    DialogosGrabados dlg;
    // The same switch as in the test above, but with dna.db in place: the start succeeds on the
    // file.
    ASSERT_TRUE(arranco_programa({"/ALIAS_ZEZEZI=NO_EXISTE"})) << dlg.textos().join("\n").toStdString();
    EXPECT_EQ(dbDNA->db().databaseName().contains("dna.db"), true);
    // The fallback changes only the reference connection; the operational one still names its
    // source.
    EXPECT_EQ(dbMic->db().databaseName(), QString("MIC"));
    Principal->close();
}

TEST_F(Arranque, LowerCaseAliasSwitchSelectsTheUpperCaseSource)
{
    DialogosGrabados dlg;
    EXPECT_FALSE(arranco_programa({"/alias=prueba"}));
    // The message shows the alias in upper case although it was typed in lower case. It also shows
    // that a failed operational source ends the start instead of falling back to a file.
    EXPECT_EQ(dlg.ultimo(), QString("No se pudo conectar a base de datos de Mic. Alias: PRUEBA"));
}

TEST(LineaComandos, Switches)
{
    // Names and values are trimmed and put in upper case: "/ALIAS_ZEZEZI = otra " gives OTRA. A
    // switch without a value empties the alias. An empty argument ends the reading, so the
    // "/ALIAS_ZEZEZI=b" after it is ignored and DNA stays. A second equals sign ends the value, so
    // "/ALIAS=b=c" gives B, and the unknown /OTRO is skipped.
    struct Caso {
        QStringList args;
        QString alias, zezezi;
    } casos[] = {
        {{}, "MIC", "DNA"},
        {{"/alias=prueba"}, "PRUEBA", "DNA"},
        {{"/ALIAS_ZEZEZI = otra "}, "MIC", "OTRA"},
        {{"/ALIAS"}, "", "DNA"},
        {{"/ALIAS=a", "", "/ALIAS_ZEZEZI=b"}, "A", "DNA"},
        {{"/OTRO=x", "/ALIAS=b=c"}, "B", "DNA"},
    };
    for (const Caso &c : casos) {
        // The defaults are the caller's, and the parser changes only what a switch names, so they
        // are set again for each case.
        QString a = "MIC", z = "DNA";
        leo_linea_comandos(c.args, a, z);
        EXPECT_EQ(a, c.alias) << c.args.join(' ').toStdString();
        EXPECT_EQ(z, c.zezezi) << c.args.join(' ').toStdString();
    }
}

TEST(Inicio, HolidayPictureOnlyFromTwentiethOfDecemberToSixthOfJanuary)
{
    // The range crosses the end of the year, so the dates cover both of its edges, the days just
    // outside them, the last day of December and a day far from it.
    const struct {
        QDate dia;
        bool fiesta;
    } casos[] = {
        {QDate(2024, 12, 19), false}, {QDate(2024, 12, 20), true}, {QDate(2024, 12, 31), true},
        {QDate(2025, 1, 6), true},    {QDate(2025, 1, 7), false},  {QDate(2025, 6, 25), false},
    };
    for (const auto &c : casos) {
        Tinicio f(nullptr, c.dia);
        // The window is never shown, so isVisible() would be false for each date; isVisibleTo()
        // tells whether the picture would appear with its window.
        EXPECT_EQ(f.fiestas->isVisibleTo(&f), c.fiesta) << c.dia.toString(Qt::ISODate).toStdString();
    }
    Tinicio f;
    EXPECT_EQ(f.version->text(), "Version  " + QString(DOVEZIRUV_VERSION));
    // Three dots mean a version of four parts, in the form 1.2.3.4.
    EXPECT_EQ(QString(DOVEZIRUV_VERSION).count('.'), 3);
    EXPECT_TRUE(f.lblProceso->text().isEmpty());
}
