// The main window's company and city actions, run through their registered
// handlers with the pick windows answered as a user would.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <utility>

#include "app/programa/acciones.h"
#include "core/dbconn.h"
#include "core/ui/frmpedir.h"
#include "masterdata/aduanas.h"
#include "masterdata/ciudades.h"
#include "masterdata/empresas.h"
#include "masterdata/entorno_empresas.h"
#include "masterdata/lugares.h"
#include "masterdata/paises.h"
#include "masterdata/tipo_doc_dgi.h"
#include "masterdata/tipo_doc_personal.h"
#include "masterdata/ui/frm_ciudad.h"
#include "masterdata/ui/frm_ciudad_seleccion.h"
#include "masterdata/ui/frm_empresa.h"
#include "support/base_prueba.h"
#include "support/dialogos_grabados.h"
#include "support/ventanas_prueba.h"

namespace {

// Runs each test against one database engine with two new databases, so the tests share no rows.
// The actions work on global objects such as Ciudades and empresa, which the environment object
// sets up over both connections.
class AccionesEmpresas : public ::testing::TestWithParam<Motor> {
protected:
    void SetUp() override
    {
        // The skip leaves SetUp before base is created, and TearDown uses that null pointer to
        // tell a skipped test from a started one.
        SALTO_SIN_POSTGRES(GetParam());
        base = std::make_unique<BasePrueba>(GetParam());
        db = base->db();
        base_dna = std::make_unique<BasePrueba>(GetParam());
        DBConn *dna = base_dna->db();
        // Countries belong to the reference database, and are in place before the environment is
        // built on it. Codes 858 and 32 are the ones the tests pass to ciudad().
        ejecuto(dna,
                "create table DUA00007 (codigo integer, nombre varchar(50), tipo integer, region integer, "
                "codigo_latu integer, prefijo varchar(2))");
        ejecuto(dna, "insert into DUA00007 values (858,'URUGUAY',1,1,0,'UY')");
        ejecuto(dna, "insert into DUA00007 values (32,'ARGENTINA',1,1,0,'AR')");
        // Just the two columns that the deletion test needs: a CRT's code and its destination
        // city.
        ejecuto(db, "create table TR600004 (codigo integer, destino integer)");
        entorno = std::make_unique<EntornoEmpresas>(db, dna);
    }
    void TearDown() override
    {
        if (!base)
            return;  // skipped before anything was set
        // The environment was given both connections, so it goes first, while base and base_dna
        // still hold their databases open.
        entorno.reset();
    }
    // Saves through the global Ciudades and returns the code that the tests later look up with
    // Doy_nombre. The global is left holding this city, so a test that needs it empty must call
    // inicializo() again.
    int ciudad(int pais, const QString &nombre)
    {
        Ciudades->inicializo();
        Ciudades->Pais = pais;
        Ciudades->Nombre = nombre;
        return Ciudades->SalvoCiudad();
    }
    // The country is chosen before the city because the same city name can exist in two countries.
    // A text that is not in the list gives index -1, which leaves that combo without a selection.
    static void elijo_ciudad(TFrm_SeleccionarCiudad *s, const QString &pais, const QString &nombre)
    {
        s->cmbPais->setCurrentIndex(s->cmbPais->findText(pais));
        s->cmbCiudad->setCurrentIndex(s->cmbCiudad->findText(nombre));
        s->BitBtn1->click();
    }

    std::unique_ptr<BasePrueba> base, base_dna;  // the operational and the reference database
    DBConn *db = nullptr;
    std::unique_ptr<EntornoEmpresas> entorno;
};

}  // namespace

// Each TEST_P below runs once per engine, with the engine's name as the suffix of the test name.
INSTANTIATE_TEST_SUITE_P(Motores, AccionesEmpresas, ::testing::Values(Motor::SQLite, Motor::PostgreSQL),
                         [](const auto &i) { return std::string(nombre_motor(i.param)); });

TEST_P(AccionesEmpresas, EveryCompanyAndCityActionHasItsHandler)
{
    for (const char *a : {"nueva_empresa", "modificar_empresa", "nueva_ciudad", "modificar_ciudad", "reasignar_ciudad",
                          "eliminar_ciudad"})
        EXPECT_TRUE(manejador_accion(a)) << a;
}

TEST_P(AccionesEmpresas, DeletingACityAsksWithItsNameAndCountryAndClearsItsUses)
{
    DialogosGrabados dlg;
    const int mvd = ciudad(858, "MONTEVIDEO");
    // Same name in the other country: a deletion that went by name alone would remove both, and
    // the count below would be 0.
    ciudad(32, "MONTEVIDEO");
    ejecuto(db, "insert into TR600004 values (1," + QString::number(mvd) + ")");

    // Answered No: nothing changes.
    dlg.respuestas = {false};
    al_abrir<TFrm_SeleccionarCiudad>([](auto *s) { elijo_ciudad(s, "URUGUAY", "MONTEVIDEO"); });
    manejador_accion("eliminar_ciudad")();
    ASSERT_EQ(dlg.mensajes.size(), 1);
    EXPECT_EQ(dlg.mensajes[0].texto, QString("Seguro desea eliminar la Ciudad \"MONTEVIDEO\" de URUGUAY?"));
    EXPECT_EQ(Ciudades->Doy_nombre(mvd), QString("MONTEVIDEO"));

    // Answered OK: the CRT loses the city, the city goes, the other country's stays.
    dlg.respuestas = {true};
    al_abrir<TFrm_SeleccionarCiudad>([](auto *s) { elijo_ciudad(s, "URUGUAY", "MONTEVIDEO"); });
    manejador_accion("eliminar_ciudad")();
    EXPECT_TRUE(Ciudades->Doy_nombre(mvd).isEmpty());
    // The CRT row is kept and its destination becomes 0, so no reference to the deleted city's
    // code is left.
    EXPECT_EQ(valor(db, "select destino from TR600004"), QString("0"));
    // Two cities were saved and one was deleted, so the Argentine MONTEVIDEO is the row that
    // remains.
    EXPECT_EQ(valor(db, "select count(*) from TR600098"), QString("1"));

    // Cancelled picker: no question.
    dlg.mensajes.clear();
    al_abrir<TFrm_SeleccionarCiudad>([](auto *s) { s->BitBtn2->click(); });
    manejador_accion("eliminar_ciudad")();
    EXPECT_TRUE(dlg.mensajes.isEmpty());
}

TEST_P(AccionesEmpresas, ModifyingACityOpensItLoadedWithItsCountryFixed)
{
    DialogosGrabados dlg;
    const int cod = ciudad(32, "ROSARIO");
    // Empties the global after the save, so the name seen in the window has to come from the
    // picked city and not from what ciudad() left there.
    Ciudades->inicializo();
    // The answer for the city window is registered inside the picker's answer, because that window
    // opens only after a city has been accepted.
    al_abrir<TFrm_SeleccionarCiudad>([](auto *s) {
        elijo_ciudad(s, "ARGENTINA", "ROSARIO");
        al_abrir<Tform_ciudades>([](Tform_ciudades *f) {
            EXPECT_EQ(f->edtNombre->text(), QString("ROSARIO"));
            EXPECT_FALSE(f->cmbPais->isEnabled());
            f->edtNombre->setText("ROSARIO SF");
            f->BitBtn1->click();
        });
    });
    manejador_accion("modificar_ciudad")();
    EXPECT_EQ(Ciudades->Doy_nombre(cod), QString("ROSARIO SF"));
    EXPECT_TRUE(dlg.mensajes.isEmpty());
}

TEST_P(AccionesEmpresas, ModifyingACompanyPicksAmongTheOwnCompaniesAndOpensItLoaded)
{
    empresa->inicializo();
    empresa->nombre = "ACME";
    empresa->nro_doc = "1";
    empresa->nro_doc_rep = "2";
    empresa->salvo();
    // A carrier that is not one of the own companies. The count of 1 in the chooser shows that it
    // is not offered.
    transportista_t otra(db);
    otra.inicializo();
    otra.nombre = "SOLO TRANSPORTISTA";
    otra.salvo();
    // Without this the window could show ACME left over from the save, and the test would not
    // prove that the company was loaded.
    empresa->inicializo();

    al_abrir<Tfrmpedir>([](Tfrmpedir *p) {
        EXPECT_EQ(p->windowTitle(), QString("Seleccione Empresa"));
        EXPECT_EQ(p->Label1->text(), QString("Empresa:"));
        ASSERT_EQ(p->combo->count(), 1);
        p->combo->setCurrentIndex(0);
        p->btnAceptar->click();
        al_abrir<TfrmEmpresas>([](TfrmEmpresas *f) {
            EXPECT_EQ(f->nombre->text(), QString("ACME"));
            f->BitBtn2->click();
        });
    });
    manejador_accion("modificar_empresa")();
    // Cancelling the window leaves the loaded company in the global, so the next action has
    // something to clear.
    EXPECT_EQ(empresa->nombre, QString("ACME"));

    // A new company starts from an empty object.
    al_abrir<TfrmEmpresas>([](TfrmEmpresas *f) {
        EXPECT_TRUE(f->nombre->text().isEmpty());
        f->BitBtn2->click();
    });
    manejador_accion("nueva_empresa")();
    // ACME was still in the global before the action, so an empty name and id 0 show that the
    // action resets it, even when its window is cancelled.
    EXPECT_TRUE(empresa->nombre.isEmpty());
    EXPECT_EQ(empresa->id(), 0);
}
