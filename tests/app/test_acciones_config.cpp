// The main window's settings and about-box actions, run through their
// registered handlers with the windows answered as a user would.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QSettings>
#include <QTemporaryDir>
#include <QTimer>
#include <memory>

#include "app/modulo/frm_config.h"
#include "app/modulo/frm_config_correo.h"
#include "app/modulo/frm_config_mensajeria.h"
#include "app/programa/acciones.h"
#include "core/config.h"
#include "core/registro.h"
#include "core/ui/acerca.h"
#include "core/ui/frm_config_paginas.h"
#include "support/base_prueba.h"
#include "support/dialogos_grabados.h"
#include "support/ventanas_prueba.h"

namespace {

// Per-user settings live outside the test database and would otherwise pass from one test to the
// next.
void borro_ajustes() { QSettings(QSettings::UserScope, "Velantrix", nombre_programa()).clear(); }

// Settings have two homes, the config01 row and the per-user store, and the fixture starts both
// from known values. The global configuration points to an object of the fixture meanwhile.
class AccionesConfig : public ::testing::TestWithParam<Motor> {
protected:
    void SetUp() override
    {
        // Stands before anything is created, so a skipped test leaves base null, which TearDown
        // checks.
        SALTO_SIN_POSTGRES(GetParam());
        borro_ajustes();
        base = std::make_unique<BasePrueba>(GetParam());
        ejecuto(base->db(),
                "create table config01 (carv_0 integer, userDna varchar(40), pwdDna varchar(40), "
                "verifico_clienteDuplicado integer)");
        ejecuto(base->db(),
                "insert into config01 (carv_0, userDna, pwdDna, verifico_clienteDuplicado) "
                "values (80, 'USR', 'PWD', 0)");
        previo = config;
        // The record is loaded before the global points to it, so the handlers find USR and not an
        // empty configuration.
        cfg = std::make_unique<config_t>(base->db());
        cfg->cargo();
        config = cfg.get();
    }
    void TearDown() override
    {
        if (!base)
            return;
        // The global goes back before the fixture's members are destroyed, or it would point to a
        // deleted object.
        config = previo;
        borro_ajustes();
    }
    // Fills the five folders and the mail host, then presses the button.
    void respondo_configuracion(bool aceptar)
    {
        // Both outcomes type the same values and differ only in the button, so a cancelled run has
        // real changes to discard. The folders all get one temporary path that exists.
        al_abrir<TfrmConfig>([this, aceptar](TfrmConfig *f) {
            TPaginaDirectorios *d = f->tsDirectorios;
            for (QLineEdit *e : {d->envio, d->recep, d->temporal, d->txtPDF, d->txtDirImportacion})
                e->setText(carpeta.path());
            f->tsEMail->txtHost->setText("smtp.nuevo");
            f->tsZezezi->txtUsuarioZezezi->setText("NUEVO");
            (aceptar ? f->OK : f->Cancelar)->click();
        });
    }

    std::unique_ptr<BasePrueba> base;
    std::unique_ptr<config_t> cfg;
    config_t *previo = nullptr;
    QTemporaryDir carpeta;
    DialogosGrabados dlg;
};

INSTANTIATE_TEST_SUITE_P(Motores, AccionesConfig, ::testing::Values(Motor::SQLite, Motor::PostgreSQL),
                         [](const auto &i) { return std::string(nombre_motor(i.param)); });

TEST_P(AccionesConfig, SettingsAcceptedAreReadAgainIntoTheConfiguration)
{
    respondo_configuracion(true);
    manejador_accion("configuracion")();
    EXPECT_TRUE(dlg.textos().isEmpty()) << dlg.textos().join("|").toStdString();
    // Checks the stored row; the checks below look at the object in memory, which must have been
    // refreshed too.
    EXPECT_EQ(valor(base->db(), "select userDna from config01"), QString("NUEVO"));
    // The record was loaded again: the per-user values it carries are the new ones.
    EXPECT_EQ(config->EnvioMail_Host, QString("smtp.nuevo"));
    EXPECT_EQ(config->dir_temp, carpeta.path());
    EXPECT_EQ(config->userDna, QString("NUEVO"));
}

TEST_P(AccionesConfig, SettingsCancelledChangeNothing)
{
    respondo_configuracion(false);
    manejador_accion("configuracion")();
    EXPECT_EQ(valor(base->db(), "select userDna from config01"), QString("USR"));
    // Empty is the starting value, since SetUp cleared the per-user store; memory and store are
    // both checked.
    EXPECT_EQ(config->EnvioMail_Host, QString());
    EXPECT_EQ(leo_texto_registro("HOST"), QString());
}

TEST_P(AccionesConfig, AboutBoxOpensModallyAndCloses)
{
    grabo_texto_registro("URL_WEB", "");  // no address service: the box must not wait for one
    QString titulo;
    // The title is copied while the box is open, for use after the handler returns.
    al_abrir<Tacerca_carv>([&titulo](Tacerca_carv *a) {
        titulo = a->windowTitle();
        a->BitBtn1->click();
    });
    manejador_accion("acerca")();
    EXPECT_EQ(titulo, QString("Acerca de Doveziruvs"));
    EXPECT_TRUE(dlg.mensajes.isEmpty());
}

}  // namespace
