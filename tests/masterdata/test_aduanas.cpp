/*
 * Checks how own customs offices are numbered, looked up and listed beside the authority's, how
 * the places of an office are read, and how the edit window and the picker behave. Tests share the
 * fixture's object `a`, which holds the current office: `guardo` clears it, fills it and saves it,
 * so the codes a test expects depend on how many offices it saved before. The window tests also
 * point the globals `paises` and `aduanas` at the fixture's data before any window is built. One
 * test stands apart and lets two threads save at once through separate connections.
 */
#include <gtest/gtest.h>

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlQuery>
#include <QTest>
#include <atomic>
#include <mutex>
#include <thread>

#include "core/mensajes.h"
#include "core/ui/chequeos.h"
#include "masterdata/aduanas.h"
#include "masterdata/lugar_operativo.h"
#include "masterdata/paises.h"
#include "masterdata/ui/frm_aduana.h"
#include "masterdata/ui/frm_aduana_sel.h"
#include "support/base_prueba.h"
#include "support/dialogos_grabados.h"
#include "support/tablas_prueba.h"

namespace {

// The authority's offices and operative places as the reference database
// brings them, and the own offices' table as the upgrade step creates it; one
// database stands for both connections.
class AduanasEnMotor : public PruebaEnMotor {
protected:
    void SetUp() override
    {
        PruebaEnMotor::SetUp();
        // A skip raised in the base SetUp only leaves that function, so without this check the
        // code below would run without a prepared database.
        if (IsSkipped())
            return;
        ejecuto(db_dna(),
                "create table DUA00002 (Codigo integer, Codigo_DNA varchar(10), Nombre varchar(100), Pais integer)");
        ejecuto(db_dna(), "insert into DUA00002 values (11, '011', 'MONTEVIDEO', 858)");
        ejecuto(db_dna(), "insert into DUA00002 values (12, '012', 'RIVERA', 858)");
        ejecuto(db_dna(), "insert into DUA00002 values (21, '021', 'URUGUAYANA', 76)");
        // The table is created without a unique key, so the refusal of a repeated code that the
        // numbering test expects has to come from `aduanas_t`, which is built once the table
        // exists.
        ejecuto(db,
                "create table TR600118 (codigo integer, nombre varchar(250), desde varchar(8), hasta varchar(8), "
                "pais integer, codigo_dna varchar(50))");
        a = std::make_unique<aduanas_t>(db_dna(), db);
    }
    // `inicializo` has to come first: `salvo` on an office already saved or loaded rewrites that
    // row, while after a reset it adds a row and takes a new code, which is returned here.
    int guardo(const QString &nombre, int pais, const QString &dna = "X01")
    {
        a->inicializo();
        a->Nombre = nombre;
        a->Pais = pais;
        a->Codigo_DNA = dna;
        a->salvo();
        return a->id();
    }
    std::unique_ptr<aduanas_t> a;
};

EN_AMBOS_MOTORES(AduanasEnMotor);

TEST_P(AduanasEnMotor, OwnOfficesAreNumberedDownwardsFromTheLowest)
{
    EXPECT_EQ(guardo("PROPIA UNO", 858), -1);
    // The hand-made row leaves -2 unused. The next code is one below the lowest, -3 - 1 = -4, so
    // gaps are not filled.
    ejecuto(db, "insert into TR600118 (codigo, nombre, pais) values (-3, 'PROPIA TRES', 858)");
    EXPECT_EQ(guardo("PROPIA CUATRO", 858), -4);

    // Saving a loaded office again keeps its code.
    ASSERT_TRUE(a->Cargo(-1));
    EXPECT_EQ(a->Nombre, "PROPIA UNO");
    EXPECT_EQ(a->Codigo_DNA, "X01");
    a->Nombre = "PROPIA UNO BIS";
    a->salvo();
    EXPECT_EQ(a->id(), -1);
    EXPECT_EQ(valor(db, "select count(*) from TR600118"), "3");
    EXPECT_EQ(valor(db, "select nombre from TR600118 where codigo=-1"), "PROPIA UNO BIS");

    // A code that another workstation already holds cannot be taken twice.
    QSqlQuery q(db->db());
    // `QSqlQuery::exec` reports a refused statement by returning false, which lets the constraint
    // itself be checked.
    EXPECT_FALSE(q.exec("insert into TR600118 (codigo) values (-4)"));

    // The authority's offices are not loaded as own ones.
    EXPECT_FALSE(a->Cargo(11));
    // A failed load leaves the office loaded before in place.
    EXPECT_EQ(a->id(), -1);
    a->eliminar(-4);
    // With -4 deleted the lowest code is -3 again, so -4 is handed out a second time.
    EXPECT_EQ(guardo("OTRA", 858), -4);
}

TEST(AduanasConcurrentes, TwoWorkstationsNeverShareAnOwnCode)
{
    SALTO_SIN_POSTGRES(Motor::PostgreSQL);
    BasePrueba base(Motor::PostgreSQL);
    ejecuto(base.db(),
            "create table TR600118 (codigo integer, nombre varchar(250), desde varchar(8), "
            "hasta varchar(8), pais integer, codigo_dna varchar(50))");
    constexpr int kPorPuesto = 60;
    std::mutex apertura;
    std::atomic<int> errores{0};
    auto puesto = [&](int n) {
        std::unique_ptr<DBConn> c;
        {
            // Only the opening of connections is serialised. The saves run outside the lock, so
            // the two threads really compete for the next code.
            const std::lock_guard<std::mutex> l(apertura);
            c = base.otra_conexion();
        }
        // Declared after `c`, so it is destroyed before the connection whose raw pointer it was
        // given.
        aduanas_t a(c.get(), c.get());
        for (int i = 0; i < kPorPuesto; ++i) {
            a.inicializo();
            a.Nombre = QString("PUESTO %1 N %2").arg(n).arg(i);
            a.Pais = 858;
            try {
                a.salvo();
            } catch (const std::exception &e) {
                // The exception has to be caught inside the thread, because one that leaves a
                // `std::thread` function terminates the whole program. The loop goes on, so later
                // saves still compete.
                ++errores;
                const std::lock_guard<std::mutex> l(apertura);
                ADD_FAILURE() << texto_excepcion(e).toStdString();
            }
        }
    };
    std::thread uno(puesto, 1), dos(puesto, 2);
    uno.join();
    dos.join();
    EXPECT_EQ(errores.load(), 0);
    EXPECT_EQ(valor(base.db(), "select count(distinct codigo) from TR600118"), QString::number(2 * kPorPuesto));
    EXPECT_EQ(valor(base.db(), "select count(*) from TR600118 where nombre is not null"),
              QString::number(2 * kPorPuesto));
    // Together with the 120 distinct codes, a minimum of -120 means that the two threads used up
    // the range -1 to -120 without leaving gaps.
    EXPECT_EQ(valor(base.db(), "select min(codigo) from TR600118"), QString::number(-2 * kPorPuesto));
}

TEST_P(AduanasEnMotor, LookUpsFollowTheSignOfTheCode)
{
    const int propia = guardo("MI ZEZEZI", 858, "P99");
    // Positive codes are answered from the authority's table and negative ones from the own
    // offices; 0 and an unknown code such as 99 give an empty text.
    EXPECT_EQ(a->doy_Nombre(11), "MONTEVIDEO");
    EXPECT_EQ(a->doy_CodigoDNA(11), "011");
    EXPECT_EQ(a->doy_Nombre(propia), "MI ZEZEZI");
    EXPECT_EQ(a->doy_CodigoDNA(propia), "P99");
    EXPECT_EQ(a->doy_Nombre(0), "");
    EXPECT_EQ(a->doy_CodigoDNA(0), "");
    EXPECT_EQ(a->doy_Nombre(99), "");

    EXPECT_EQ(a->Doy_Codigo_Por_Nombre_y_Pais("RIVERA", 858), 12);
    EXPECT_EQ(a->Doy_Codigo_Por_Nombre_y_Pais("MI ZEZEZI", 858), propia);
    EXPECT_EQ(a->Doy_Codigo_Por_Nombre_y_Pais("MI ZEZEZI", 76), 0);
    // An own office named like an authority's one resolves to the authority's.
    guardo("MONTEVIDEO", 858);
    EXPECT_EQ(a->Doy_Codigo_Por_Nombre_y_Pais("MONTEVIDEO", 858), 11);

    // The third argument is the code of an office to leave out, so an office being edited does not
    // clash with its own name; 0 leaves none out.
    EXPECT_TRUE(a->existe_nombre("MI ZEZEZI", 858, 0));
    EXPECT_FALSE(a->existe_nombre("MI ZEZEZI", 858, propia));
    EXPECT_FALSE(a->existe_nombre("MI ZEZEZI", 76, 0));
    EXPECT_FALSE(a->existe_nombre("RIVERA", 858, 0));  // only own offices count
}

TEST_P(AduanasEnMotor, CombosListTheAuthorityFirstThenTheOwnOffices)
{
    guardo("AAA PROPIA", 858);
    guardo("DE BRASIL", 76);
    const QStringList todas = a->nombres(858);
    ASSERT_EQ(todas.size(), 3);
    // By name alone AAA PROPIA would come before MONTEVIDEO and RIVERA. Its place at index 2 shows
    // that own offices are appended after the authority's.
    EXPECT_EQ(todas[2], "AAA PROPIA");
    EXPECT_EQ(a->nombres_propias(858), QStringList({"AAA PROPIA"}));
}

class LugaresEnMotor : public ::testing::TestWithParam<std::tuple<Motor, const char *>> {};

// Two engines times two names for the office column give four cases.
INSTANTIATE_TEST_SUITE_P(Motores, LugaresEnMotor,
                         ::testing::Combine(::testing::Values(Motor::SQLite, Motor::PostgreSQL),
                                            ::testing::Values("aduana", "zezezi")),
                         [](const auto &i) {
                             // GoogleTest accepts only letters, digits and underscores in these
                             // names, and they must be unique, hence engine and column joined by
                             // an underscore.
                             return std::string(nombre_motor(std::get<0>(i.param))) + "_" + std::get<1>(i.param);
                         });

TEST_P(LugaresEnMotor, PlacesOfAnOffice)
{
    const Motor m = std::get<0>(GetParam());
    SALTO_SIN_POSTGRES(m);
    BasePrueba base(m);
    DBConn *db = base.db();
    const QString col = std::get<1>(GetParam());
    ejecuto(db,
            "create table TR600099 (codigo integer, nombre varchar(100), " + col + " integer, codigo_dna varchar(10))");
    ejecuto(db, "insert into TR600099 values (1, 'PUERTO', 11, 'L01')");
    ejecuto(db, "insert into TR600099 values (2, 'AEROPUERTO', 11, 'L02')");
    ejecuto(db, "insert into TR600099 values (3, 'PASO', 12, 'L03')");
    // Nothing tells the object which name the office column has, so it must work with either one.
    lugar_operativo_t l(db);
    const QStringList nombres = l.nombres(11);
    ASSERT_EQ(nombres.size(), 2);
    EXPECT_EQ(nombres[0], "AEROPUERTO");
    EXPECT_EQ(l.doy_codigo(11, "PUERTO"), 1);
    // The name is looked up within one office: PUERTO belongs to 11, so asking under 12 gives 0.
    EXPECT_EQ(l.doy_codigo(12, "PUERTO"), 0);
    EXPECT_EQ(l.doy_nombre(3), "PASO");
    EXPECT_EQ(l.doy_codigo_dna(2), "L02");
    EXPECT_EQ(l.doy_codigo_dna(9), "");
}

// ---- the own office window and picker ----

class VentanaAduana : public AduanasEnMotor {
protected:
    void SetUp() override
    {
        AduanasEnMotor::SetUp();
        if (IsSkipped())
            return;
        creo_paises(db_dna(), {"858, 'URUGUAY', 1, 'UY', 1", "76, 'BRASIL', 1, 'BR', 1"});
        paises = new TPaises(db_dna());
        // Borrowed from the fixture's `unique_ptr`, unlike `paises`, which is allocated here.
        // TearDown therefore deletes `paises` but only clears `aduanas`.
        aduanas = a.get();
    }
    void TearDown() override
    {
        delete paises;
        paises = nullptr;
        aduanas = nullptr;
    }
};

EN_AMBOS_MOTORES(VentanaAduana);

TEST_P(VentanaAduana, ChecksInOrderThenSavesANewOwnOffice)
{
    guardo("YA EXISTE", 858);
    struct Caso {
        const char *pais, *codigo, *nombre, *mensaje, *foco;
    };
    // The first three rows each leave one field unfilled, and the last two show that a repeated
    // name is refused only within the same country. An empty message marks input that passes.
    const Caso casos[] = {
        {"", "C1", "N", "Seleccione un pais", "pais"},
        {"URUGUAY", " ", "N", "Ingrese un codigo", "codigo"},
        {"URUGUAY", "C1", " ", "Ingrese un Nombre", "nombre"},
        {"URUGUAY", "C1", "YA EXISTE", "Nombre de la Zezezi ya existe para ese Pais", "nombre"},
        {"BRASIL", "C1", "YA EXISTE", "", ""},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.mensaje);
        a->inicializo();
        Tfrm_Zezezis w;
        w.show();
        // `findText` gives -1 for a text that is not in the list, and index -1 leaves no country
        // chosen.
        w.pais->setCurrentIndex(w.pais->findText(c.pais));
        w.codigo->setText(c.codigo);
        w.nombre->setText(c.nombre);
        DialogosGrabados d;
        EXPECT_EQ(verifico(w.chequeos()), !*c.mensaje);
        if (*c.mensaje) {
            EXPECT_EQ(d.textos(), QStringList{c.mensaje});
            ASSERT_NE(w.focusWidget(), nullptr);
            EXPECT_EQ(w.focusWidget()->objectName(), QString(c.foco));
        }
    }
    // The office is reset before the window is built, so that accepting adds a row instead of
    // rewriting one.
    a->inicializo();
    Tfrm_Zezezis w;
    EXPECT_EQ(w.windowTitle(), "Alta de Zezezis");
    w.pais->setCurrentIndex(w.pais->findText("BRASIL"));
    w.codigo->setText("BR1");
    w.nombre->setText("YA EXISTE");
    DialogosGrabados d;
    QTest::mouseClick(w.btnAceptar, Qt::LeftButton);
    EXPECT_TRUE(d.mensajes.isEmpty());
    // YA EXISTE took -1 at the start, so the window's office gets -2.
    EXPECT_EQ(a->id(), -2);
    EXPECT_EQ(valor(db, "select pais from TR600118 where codigo=-2"), "76");
    EXPECT_EQ(valor(db, "select codigo_dna from TR600118 where codigo=-2"), "BR1");
}

TEST_P(VentanaAduana, EditingKeepsTheCountry)
{
    const int cod = guardo("PROPIA", 76, "P1");
    ASSERT_TRUE(a->Cargo(cod));
    Tfrm_Zezezis w;
    w.Cargo_Form();
    EXPECT_EQ(w.pais->currentText(), "BRASIL");
    EXPECT_FALSE(w.pais->isEnabled());
    EXPECT_EQ(w.codigo->text(), "P1");
    w.nombre->setText("PROPIA DOS");
    DialogosGrabados d;
    QTest::mouseClick(w.btnAceptar, Qt::LeftButton);
    EXPECT_TRUE(d.mensajes.isEmpty());
    // Still one row: accepting the window updated the loaded office and did not insert another.
    EXPECT_EQ(valor(db, "select count(*) from TR600118"), "1");
    EXPECT_EQ(valor(db, "select nombre from TR600118 where codigo=-1"), "PROPIA DOS");
    EXPECT_EQ(valor(db, "select pais from TR600118 where codigo=-1"), "76");
}

TEST_P(VentanaAduana, ThePickerListsTheCountrysOwnOffices)
{
    guardo("PROPIA UY", 858);
    guardo("PROPIA BR", 76);
    Tfrm_seladuana s;
    EXPECT_EQ(s.windowTitle(), "Seleccionar Zezezi");
    DialogosGrabados d;
    s.okClick();
    EXPECT_EQ(d.ultimo(), "Debe seleccionar Zezezi a Modificar");
    s.pais->setCurrentIndex(s.pais->findText("URUGUAY"));
    ASSERT_EQ(s.aduana->count(), 1);  // own offices only
    EXPECT_EQ(s.aduana->itemText(0), "PROPIA UY");
    s.aduana->setCurrentIndex(0);
    s.okClick();
    EXPECT_EQ(s.result(), QDialog::Accepted);
    // The picker hands back a name and a country, not a code; the caller resolves them, here to
    // -1, the first office saved.
    EXPECT_EQ(a->Doy_Codigo_Por_Nombre_y_Pais(s.nombre_aduana(), s.codigo_pais()), -1);
}

}  // namespace
