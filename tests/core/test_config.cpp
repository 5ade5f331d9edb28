/*
 * Checks how config_t combines a shared database row with settings kept per user, on both engines.
 * The fixture redirects QSettings to a temporary folder and opens a fresh database; a test then
 * creates config01 or leaves it out, builds a config_t on the connection, and calls cargo and
 * salvo. The table has to exist before the object is built, because construction is what adds the
 * missing column.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QSettings>
#include <QTemporaryDir>

#include "core/config.h"
#include "core/registro.h"
#include "support/base_prueba.h"

namespace {

class Config : public ::testing::TestWithParam<Motor> {
protected:
    void SetUp() override
    {
        SALTO_SIN_POSTGRES(GetParam());
        ant_ = qgetenv("XDG_CONFIG_HOME");
        // Affects only QSettings objects created later, so it has to run before a test stores or
        // reads a setting.
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, dir_.path());
        base_ = std::make_unique<BasePrueba>(GetParam());
    }
    void TearDown() override
    {
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, QString::fromUtf8(ant_));
    }
    // Builds the table without noEnvioWebLastre, so the tests start from a layout that still needs
    // the column. With con_fila false the table stays empty, which is a different case from having
    // no table.
    void creo_config01(bool con_fila)
    {
        ejecuto(base_->db(),
                "create table config01 (carv_0 integer, userDna varchar(50), pwdDna varchar(50), "
                "verifico_clienteDuplicado integer)");
        if (con_fila)
            ejecuto(base_->db(),
                    "insert into config01 (carv_0, userDna, pwdDna, verifico_clienteDuplicado) "
                    "values (80, 'usr', 'p''w', 1)");
    }
    QTemporaryDir dir_;
    QByteArray ant_;
    std::unique_ptr<BasePrueba> base_;
};

}  // namespace

TEST_P(Config, AddsTheBallastColumnAndRoundTripsTheSharedRow)
{
    creo_config01(true);
    config_t c(base_->db());
    EXPECT_EQ(valor(base_->db(), "select noEnvioWebLastre from config01"), "0");  // the column is there
    c.cargo();
    EXPECT_EQ(c.userDna, "usr");
    EXPECT_EQ(c.pwdDna, "p'w");
    EXPECT_TRUE(c.verifico_cliDuplicados);
    EXPECT_FALSE(c.noEnvioWebLastre);

    c.noEnvioWebLastre = true;
    c.verifico_cliDuplicados = false;
    c.userDna = "";
    c.pwdDna = "o'k";
    c.salvo();
    // A second object has to get its values from the database, so the checks cannot pass on what c
    // still holds in memory.
    config_t otra(base_->db());
    otra.cargo();
    EXPECT_TRUE(otra.noEnvioWebLastre);
    EXPECT_FALSE(otra.verifico_cliDuplicados);
    EXPECT_EQ(otra.userDna, "");
    EXPECT_EQ(otra.pwdDna, "o'k");
    // Nothing here assigns carv_0, so 80 shows that saving kept the rest of the row.
    EXPECT_EQ(valor(base_->db(), "select carv_0 from config01"), "80");
}

TEST_P(Config, MissingTableOrRowLeavesSharedFieldsAndStillReadsSettings)
{
    grabo_texto_registro("HOST", "smtp.local");
    grabo_texto_registro("PORT", "587");
    grabo_texto_registro("USER", "yo");
    grabo_texto_registro("PASSWD", "clave_bd");
    grabo_texto_registro("VALIDAR_MAIL", "1");
    grabo_texto_registro("ENVIOMAIL_POR_SMTP", "0");
    grabo_texto_registro("DIR_PDF", "/pdf");
    grabo_texto_registro("COPIA", "cco@x");
    config_t c(base_->db());  // no config01: the probe fails quietly
    c.cargo();
    EXPECT_EQ(c.userDna, "");
    EXPECT_FALSE(c.noEnvioWebLastre);
    EXPECT_EQ(c.EnvioMail_Host, "smtp.local");
    EXPECT_EQ(c.EnvioMail_Port, 587);
    EXPECT_EQ(c.EnvioMail_Username, "yo");
    EXPECT_EQ(c.EnvioMail_Password, "clave_bd");  // first value of the SMTP password
    EXPECT_TRUE(c.EnvioMail_valida_mail);
    EXPECT_FALSE(c.EnvioMail_por_smtp);
    EXPECT_EQ(c.dir_pdf, "/pdf");
    EXPECT_EQ(c.EnvioMail_cco, "cco@x");
    EXPECT_EQ(c.dir_temp, doy_dir_temp());
    // Loading tolerates the missing table, but saving must not pass silently.
    EXPECT_THROW(c.salvo(), std::exception);

    // Once its own value is stored, a changed database password leaves it alone.
    grabo_clave_smtp("smtp");
    grabo_texto_registro("PASSWD", "otra");
    c.cargo();
    EXPECT_EQ(c.EnvioMail_Password, "smtp");

    // Now the table exists without a row: loading still works and leaves the shared fields empty.
    creo_config01(false);
    config_t sin_fila(base_->db());
    sin_fila.cargo();
    EXPECT_EQ(sin_fila.pwdDna, "");
}

INSTANTIATE_TEST_SUITE_P(Motores, Config, ::testing::Values(Motor::SQLite, Motor::PostgreSQL),
                         [](const auto &i) { return std::string(nombre_motor(i.param)); });
