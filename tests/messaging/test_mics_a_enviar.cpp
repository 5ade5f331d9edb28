/*
 * Checks how a send's folders are resolved and emptied, and how message numbers are handed out.
 * Mics_a_Enviar_t takes its folders when it is built, so settings and INI must be in place first.
 * The numbering tests run on both database engines.
 */
#include <gtest/gtest.h>

#include "core/dberror.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "core/ajustes.h"
#include "core/registro.h"
#include "messaging/mics_a_enviar.h"
#include "messaging/numeros_mensajes.h"
#include "support/dialogos_grabados.h"
#include "support/tablas_prueba.h"

namespace {

// A folder setting wins; without it the CARVANT.INI [VAN] value is used and
// kept in the setting. With neither, the batch's temporary folder is the
// program's own, and the setting stays empty.
TEST(CarpetasEnvio, SettingFirstThenTheIniValueWrittenBack)
{
    // The INI also gives an ENTRADA value, so dir_in shows that the setting wins; DIR_OUT is empty
    // and falls back to SALIDA.
    ajustes::DIR_IN.grabo_texto("/datos/entrada");
    ajustes::DIR_OUT.grabo_texto("");
    ajustes::DIR_TEMP.grabo_texto("");
    QDir().mkpath(doy_dir_windows());
    QFile ini(doy_dir_windows() + "/CARVANT.INI");
    ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
    ini.write("[VAN]\r\nENTRADA=/ini/entrada\r\nSALIDA=/ini/salida\r\n");
    ini.close();

    const Mics_a_Enviar_t envio;
    EXPECT_EQ(envio.dir_in, "/datos/entrada");
    EXPECT_EQ(envio.dir_out, "/ini/salida");
    EXPECT_EQ(ajustes::DIR_OUT.guardado(), "/ini/salida");
    EXPECT_EQ(envio.dir_temp, doy_dir_temp());
    EXPECT_EQ(ajustes::DIR_TEMP.guardado(), "");
    // The INI and the settings outlive the object, so they are cleared here to keep later tests
    // from reading them.
    ini.remove();
    for (const Ajuste *a : {&ajustes::DIR_IN, &ajustes::DIR_OUT})
        a->grabo_texto("");
}

TEST(CarpetasEnvio, EmptyingRefusesAShortFolderAndKeepsSubfolders)
{
    DialogosGrabados dialogos;
    QTemporaryDir t, e, s;
    Mics_a_Enviar_t envio;
    envio.dir_temp = t.path();
    envio.dir_in = e.path();
    // Only the output folder is too short; the other two are real, and they are emptied although
    // the call ends in an exception.
    envio.dir_out = "/";
    for (const QString &d : {t.path(), e.path()}) {
        QFile(d + "/a.xml").open(QIODevice::WriteOnly);
        QDir(d).mkdir("sub");
        QFile(d + "/sub/b.xml").open(QIODevice::WriteOnly);
    }
    try {
        envio.limpio_directorios();
        ADD_FAILURE() << "emptied a short folder";
    } catch (const AppError &e) {
        EXPECT_EQ(e.message(), "Directorio de Salida Incorrecto");
    }
    EXPECT_TRUE(dialogos.textos().isEmpty());
    for (const QString &d : {t.path(), e.path()}) {
        EXPECT_FALSE(QFile::exists(d + "/a.xml"));
        EXPECT_TRUE(QFile::exists(d + "/sub/b.xml"));
    }
}

class NumerosMensajes : public PruebaEnMotor {};

TEST_P(NumerosMensajes, TheTableIsMadeOnceAndNumbersFollowEachOther)
{
    numeros_mensajes_t n(db);
    EXPECT_EQ(n.doy_numero(4), 1);
    numeros_mensajes_t otra(db);  // the table is there: not made again
    // The sequence is shared by companies and instances: company 4 got 1, so company 9 gets 2.
    EXPECT_EQ(otra.doy_numero(9), 2);
    EXPECT_EQ(n.doy_empresa_por_nro_mensaje(2), 9);
    // Number 3 was never given, and an unknown number answers company 0.
    EXPECT_EQ(n.doy_empresa_por_nro_mensaje(3), 0);
}

EN_AMBOS_MOTORES(NumerosMensajes);

}  // namespace
