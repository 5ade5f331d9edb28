/*
 * Checks the plate, date and capacity helpers on their own, then the truck, trailer, driver and
 * owner objects against a database, once on SQLite and once on PostgreSQL. The fixture opens a
 * test database for each test and builds the objects on its connection; its helpers clear one of
 * the shared objects, fill it, save it and return the new code. Results are read back through the
 * same objects or straight from the tables with valor(). An object still holds the record last
 * saved or loaded, and several tests build on that.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <utility>

#include "masterdata/paises.h"
#include "masterdata/tipo_doc_personal.h"
#include "masterdata/vehiculos_comun.h"
#include "support/tablas_prueba.h"
#include "vehiculos_prueba.h"

// Each case gives an input, its normalised plate and whether the input was in order as typed.
// Letters are raised before the filter, so abc-123 becomes ABC123 and not 123, while the accented
// Á is dropped and does not become A. The empty text counts as valid, so a caller that needs a
// plate has to test for emptiness itself.
TEST(Matriculas, NormalisationKeepsDigitsAndCapitalsOnly)
{
    const struct {
        const char *entrada, *salida;
        bool valida;
    } casos[] = {
        {"ABC123", "ABC123", true}, {"abc-123", "ABC123", false}, {" AB 123\t", "AB123", false},
        {"A.B-1", "AB1", false},    {"ÁBC1", "BC1", false},       {"", "", true},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.entrada);
        EXPECT_EQ(normalizo_matricula(QString::fromUtf8(c.entrada)), QString(c.salida));
        EXPECT_EQ(es_alfanumerico(QString::fromUtf8(c.entrada)), c.valida);
        EXPECT_EQ(semis_t::arreglo_matricula(QString::fromUtf8(c.entrada)), QString(c.salida));
    }
}

TEST(Matriculas, CapacitiesAndExpiryTexts)
{
    // Screen texts have a decimal comma and are padded on the left to ten characters; listings
    // have a point and no padding.
    EXPECT_EQ(texto_capacidad(1234.5), QString("  1234,500"));
    EXPECT_EQ(capacidad_listado(0), QString("0.000"));
    EXPECT_EQ(fecha_a_yyyymmdd(0), QString("18991230"));
    bool ok = false;
    // A blank mask and an impossible date both give 0, so only the flag tells a missing date from
    // a wrong one.
    EXPECT_EQ(leo_fecha_pantalla("  /  /    ", &ok), 0.0);
    EXPECT_TRUE(ok);
    EXPECT_EQ(leo_fecha_pantalla("31/02/2024", &ok), 0.0);
    EXPECT_FALSE(ok);
    const double d = leo_fecha_pantalla("15/03/2025", &ok);
    EXPECT_TRUE(ok);
    EXPECT_EQ(fecha_a_pantalla(d), QString("15/03/2025"));
    EXPECT_EQ(fecha_a_yyyymmdd(d), QString("20250315"));
}

// The objects that the helpers fill are shared names and not members, so a helper call changes
// what the test finds in them afterwards.
class Vehiculos : public ::testing::TestWithParam<Motor> {
protected:
    void SetUp() override
    {
        SALTO_SIN_POSTGRES(GetParam());
        base = std::make_unique<BasePrueba>(GetParam());
        objetos = std::make_unique<ObjetosVehiculos>(base->db());
    }
    void TearDown() override
    {
        // The objects were built on the connection that base owns, so they go first. Resetting an
        // empty pointer does nothing, which covers a SetUp that ended early.
        objetos.reset();
        base.reset();
    }
    DBConn *db() { return base->db(); }
    int nuevo_propietario(const QString &nombre)
    {
        // Clearing first makes salvo() insert a row; saving an object that holds a record updates
        // that record instead. The new owner stays in the object after the return, so a test can
        // set more fields and save again.
        propietarios->inicializo();
        propietarios->nombre = nombre;
        propietarios->nro_doc = "1";
        propietarios->nro_doc_rep = "2";
        propietarios->salvo();
        return propietarios->id();
    }
    // Code 0 stands for no owner, trailer or driver; saved records get codes above 0.
    int nuevo_camion(const QString &plate, int prop = 0, int semi = 0, int chof = 0)
    {
        camiones->inicializo();
        camiones->matricula = plate;
        camiones->propietario = prop;
        camiones->acoplado = semi;
        camiones->chofer = chof;
        camiones->salvo();
        return camiones->id();
    }
    // Kind 0 is SemiRemolque, 1 is Acoplado and -1 means none chosen, so the default here is a
    // real kind.
    int nuevo_semi(const QString &plate, int prop = 0, int tipo = 0)
    {
        semis->inicializo();
        semis->matricula = plate;
        semis->propietario = prop;
        semis->tipo = tipo;
        semis->salvo();
        return semis->id();
    }
    int nuevo_chofer(const QString &nombre)
    {
        chofer->inicializo();
        chofer->nombre = nombre;
        // The same number for each driver lets a search by document find them all.
        chofer->nro_doc = "123";
        chofer->salvo();
        return chofer->Id();
    }
    std::unique_ptr<BasePrueba> base;
    std::unique_ptr<ObjetosVehiculos> objetos;
};

TEST_P(Vehiculos, TruckRoundTripWithInsuranceAndUpdateInPlace)
{
    const int prop = nuevo_propietario("TRANSPORTES SUR");
    camiones->inicializo();
    camiones->matricula = "ABC1234";
    camiones->propietario = prop;
    camiones->marca = "VOLVO";
    camiones->modelo = "FH 460";
    camiones->ano = 2019;
    camiones->chassis = "  9BW123  ";
    camiones->arrastre = 40.5;
    camiones->cap_carga = 28.125;
    camiones->vol_carga = 90;
    camiones->nroSeguro = "POL-77";
    camiones->vencimientoSeguro = leo_fecha_pantalla("31/12/2026");
    // bse is not stored with the truck: after the reload it must be empty, whatever was set here.
    camiones->bse = "no se guarda";
    camiones->salvo();
    const int cod = camiones->id();
    ASSERT_GT(cod, 0);
    EXPECT_EQ(valor(db(), "select vencimiento_seguro from TR600005"), QString("20261231"));

    // Clears the object so that the values checked below can only come from the row.
    camiones->inicializo();
    ASSERT_TRUE(camiones->cargo(cod));
    EXPECT_EQ(camiones->matricula, QString("ABC1234"));
    EXPECT_EQ(camiones->propietario, prop);
    EXPECT_EQ(camiones->modelo, QString("FH 460"));
    EXPECT_EQ(camiones->ano, 2019);
    EXPECT_EQ(camiones->chassis, QString("9BW123"));
    EXPECT_DOUBLE_EQ(camiones->cap_carga, 28.125);
    EXPECT_EQ(camiones->nroSeguro, QString("POL-77"));
    EXPECT_EQ(fecha_a_pantalla(camiones->vencimientoSeguro), QString("31/12/2026"));
    EXPECT_TRUE(camiones->bse.isEmpty());

    // No expiry: stored as day 0, read back as none.
    camiones->vencimientoSeguro = 0;
    camiones->salvo();
    EXPECT_EQ(camiones->id(), cod);
    EXPECT_EQ(valor(db(), "select count(*) from TR600005"), QString("1"));
    EXPECT_EQ(valor(db(), "select vencimiento_seguro from TR600005"), QString("18991230"));
    // A value that is not in the row: the 0 found after the load must then come from the stored
    // 18991230.
    camiones->vencimientoSeguro = 5;
    ASSERT_TRUE(camiones->cargo(cod));
    EXPECT_EQ(camiones->vencimientoSeguro, 0.0);

    // A code without a row leaves the object as it was.
    EXPECT_FALSE(camiones->cargo(cod + 50));
    EXPECT_EQ(camiones->matricula, QString("ABC1234"));
    EXPECT_EQ(camiones->doy_codigo("ABC1234"), cod);
    EXPECT_EQ(camiones->doy_codigo("abc1234"), 0);  // plates compare exactly
    EXPECT_EQ(camiones->doy_matricula(cod + 50), QString());
}

// The duplicate check leaves out the record whose code is given, so a truck can be saved again
// under its own plate. Code 0 belongs to no record, so with it the row of AAA111 counts too. The
// trailers' existe() takes the code first and the plate second, the reverse of the trucks' order.
TEST_P(Vehiculos, PlateDuplicatesCountOnlyOtherRecords)
{
    const int a = nuevo_camion("AAA111");
    nuevo_camion("BBB222");
    EXPECT_FALSE(camiones->matricula_existe("AAA111", a));
    EXPECT_TRUE(camiones->matricula_existe("BBB222", a));
    EXPECT_TRUE(camiones->matricula_existe("AAA111", 0));

    const int s = nuevo_semi("SEM001");
    nuevo_semi("SEM002");
    EXPECT_FALSE(semis->existe(s, "SEM001"));
    EXPECT_TRUE(semis->existe(s, "SEM002"));
}

TEST_P(Vehiculos, TextsLongerThanTheirColumnsAreCutAndLeaveNoBlankRow)
{
    // Twelve characters go in and the first ten are kept; the driver's document below goes from
    // twenty to fifteen.
    nuevo_camion("ABCDEFGHIJKL");
    EXPECT_EQ(valor(db(), "select matricula from TR600005"), QString("ABCDEFGHIJ"));
    chofer->inicializo();
    chofer->nombre = "JUAN PEREZ";
    chofer->nro_doc = "12345678901234567890";
    chofer->salvo();
    EXPECT_EQ(valor(db(), "select nro_doc from TR600028"), QString("123456789012345"));
    EXPECT_EQ(valor(db(), "select count(*) from TR600028"), QString("1"));
}

// Trailers differ from trucks when the code is unknown: a failed cargo() leaves code 0 and empty
// fields, not the record held before.
TEST_P(Vehiculos, SemiTrailerLoadClearsFirstAndPlateLookups)
{
    const int cod = nuevo_semi("SEM001", 0, 1);
    semis->marca = "RANDON";
    semis->salvo();
    semis->inicializo();
    ASSERT_TRUE(semis->cargo_semi("SEM001"));
    EXPECT_EQ(semis->id(), cod);
    EXPECT_EQ(semis->tipo, 1);
    EXPECT_EQ(semis->marca, QString("RANDON"));

    EXPECT_FALSE(semis->cargo(cod + 7));
    EXPECT_EQ(semis->id(), 0);
    EXPECT_TRUE(semis->matricula.isEmpty());
    EXPECT_TRUE(semis->marca.isEmpty());
    EXPECT_EQ(semis->doy_codigo("   "), 0);
    EXPECT_EQ(semis->doy_codigo("SEM001 "), 0);  // untrimmed, exact
    EXPECT_EQ(semis->doy_matricula(cod), QString("SEM001"));
}

// doy_codigo() trims and upper-cases the name before it searches, so a name stored in mixed case
// is out of its reach. CargoPorNombre() searches for the name as given and does find it.
TEST_P(Vehiculos, DriverLookupsByNameAndDocument)
{
    const int a = nuevo_chofer("JUAN PEREZ");
    nuevo_chofer("ANA GOMEZ");
    nuevo_chofer("Pedro Minuscula");
    EXPECT_EQ(chofer->doy_codigo("  juan perez "), a);
    EXPECT_EQ(chofer->doy_codigo("Pedro Minuscula"), 0);  // the name is upper-cased first
    EXPECT_TRUE(chofer->CargoPorNombre("Pedro Minuscula"));
    EXPECT_FALSE(chofer->CargoPorNombre("NADIE"));
    EXPECT_EQ(chofer->doy_nombre(a), QString("JUAN PEREZ"));

    // Both filters match part of the text, and an empty one does not restrict. PEREZ finds one
    // driver; 23 finds all three, since each has document 123.
    const QList<FilaRegistro> perez = chofer->filas_por_nombre_documento("PEREZ", "");
    ASSERT_EQ(perez.size(), 1);
    EXPECT_EQ(perez[0].fila.value(0), QString("JUAN PEREZ"));
    EXPECT_EQ(perez[0].codigo, a);
    EXPECT_EQ(chofer->filas_por_nombre_documento("", "23").size(), 3);
    const QList<FilaRegistro> todos = chofer->filasParaExportar();
    ASSERT_EQ(todos.size(), 3);
    EXPECT_EQ(todos[0].fila.value(0), QString("ANA GOMEZ"));
    EXPECT_EQ(todos[0].fila.size(), 6);
}

TEST_P(Vehiculos, OwnerDuplicateNameAndExportListListsEachOwnerOnce)
{
    const int a = nuevo_propietario("ALFA");
    nuevo_propietario("BETA");
    EXPECT_FALSE(propietarios->existe_nombre("ALFA", a));
    EXPECT_TRUE(propietarios->existe_nombre("BETA", a));
    EXPECT_EQ(propietarios->doy_codigo("BETA"), a + 1);
    EXPECT_EQ(propietarios->doy_codigo("GAMMA"), 0);
    // Owners behave like trucks here: the load fails and BETA, the last one saved, stays in the
    // object.
    EXPECT_FALSE(propietarios->cargo(99));
    EXPECT_EQ(propietarios->nombre, QString("BETA"));

    // The first result is dropped. The second call must still give two rows and not four, so
    // nothing is carried over between calls.
    propietarios->filasParaExportar();
    const QList<QStringList> filas = propietarios->filasParaExportar();
    ASSERT_EQ(filas.size(), 2);
    EXPECT_EQ(filas[1].value(0), QString("BETA"));
    EXPECT_EQ(filas[1].value(4), QString("1"));
    EXPECT_EQ(filas[1].size(), 13);
}

TEST_P(Vehiculos, ListingsByOwnerAndPlateShowNamesAndKinds)
{
    const int p1 = nuevo_propietario("ALFA");
    const int p2 = nuevo_propietario("BETA");
    const int s1 = nuevo_semi("SEM001", p1, 0);
    nuevo_semi("SEM002", p2, 1);
    nuevo_semi("SEM003", p2, -1);
    const int ch = nuevo_chofer("JUAN PEREZ");
    // TRK2 is saved before TRK1, so finding TRK1 in the first row shows that the listing sorts by
    // plate.
    nuevo_camion("TRK2", p1, s1, ch);
    nuevo_camion("TRK1", p1);
    nuevo_camion("TRK3", p2);

    const QList<FilaRegistro> de_alfa = camiones->filas_por_propietario("ALFA", "");
    ASSERT_EQ(de_alfa.size(), 2);
    EXPECT_EQ(de_alfa[0].fila.value(0), QString("TRK1"));
    const QStringList &trk2 = de_alfa[1].fila;
    EXPECT_EQ(trk2.value(1), QString("ALFA"));
    EXPECT_EQ(trk2.value(6), QString("SEM001"));
    EXPECT_EQ(trk2.value(7), QString("JUAN PEREZ"));
    EXPECT_EQ(trk2.value(8), QString("0.000"));
    EXPECT_EQ(trk2.size(), 13);  // the insurance's expiry last
    EXPECT_EQ(de_alfa[1].codigo, camiones->doy_codigo("TRK2"));
    EXPECT_EQ(camiones->filas_por_propietario("NO EXISTE", "").size(), 0);
    EXPECT_EQ(camiones->filas_por_propietario("", "TRK3").size(), 1);
    EXPECT_EQ(camiones->filasParaExportar().value(0).fila.size(), 12);  // no expiry

    const QList<FilaRegistro> de_beta = semis->filas_por_propietario("BETA", "");
    ASSERT_EQ(de_beta.size(), 2);
    // The trailers of BETA have kinds 1 and -1: the first shows its name and the second an empty
    // cell.
    EXPECT_EQ(de_beta[0].fila.value(6), QString("Acoplado"));
    EXPECT_EQ(de_beta[1].fila.value(6), QString());
    const QList<FilaRegistro> todos = semis->filasParaExportar();
    ASSERT_EQ(todos.size(), 3);
    EXPECT_EQ(todos[0].fila.value(6), QString("SemiRemolque"));
    EXPECT_EQ(todos[0].codigo, s1);
}

// A listing reads what it shows with a fixed number of statements: its own
// select (names of the same database in it) and, for the document types of
// the reference database, one read; countries come from their indexed copy
// (read by the first look-up that needs it).
TEST_P(Vehiculos, ListingsRunAFixedNumberOfStatementsWhateverTheirRows)
{
    BasePrueba dna(GetParam());  // the reference database
    creo_paises(dna.db(), {"858, 'URUGUAY', 1, 'UY', 1"});
    creo_tipos_documento(dna.db(), {"2, 858, '2', 'R.U.T.'"});
    // The listings take country and document names from these two global pointers. They point to
    // the reference database during this test, and the former objects are kept to be put back at
    // the end.
    TPaises *const paises_antes = std::exchange(paises, new TPaises(dna.db()));
    Tipo_Doc_Personal_t *const tipos_antes = std::exchange(Tipo_Doc_Personal, new Tipo_Doc_Personal_t(dna.db()));
    // Three rows are enough to expose a read per row: one extra statement for each would make the
    // count 4 and not 1.
    for (int i = 0; i < 3; ++i) {
        const int p = nuevo_propietario("DUEÑO " + QString::number(i));
        propietarios->pais = 858;
        propietarios->tipo_doc = 2;
        propietarios->salvo();
        const int ch = nuevo_chofer("CHOFER " + QString::number(i));
        chofer->pais = 858;
        chofer->tipo_doc = 2;
        chofer->salvo();
        nuevo_camion("TRK" + QString::number(i), p, nuevo_semi("SEM" + QString::number(i), p), ch);
    }
    int sentencias = 0;
    // Counts the statements of both databases, because a look-up in the reference one would not
    // show in a count on db() alone.
    observo_sql([&](const DBConn *c, const QString &) { sentencias += c == db() || c == dna.db() ? 1 : 0; });
    const auto cuento = [&](const std::function<void()> &f) {
        sentencias = 0;
        f();
        return sentencias;
    };
    QList<FilaRegistro> filas;
    EXPECT_EQ(cuento([&] { filas = camiones->filasParaExportar(); }), 1);
    ASSERT_EQ(filas.size(), 3);
    EXPECT_EQ(filas[2].fila.value(1), "DUEÑO 2");
    EXPECT_EQ(filas[2].fila.value(6), "SEM2");
    EXPECT_EQ(filas[2].fila.value(7), "CHOFER 2");
    EXPECT_EQ(filas[2].fila.value(4), "");  // no year given: empty, never "0"
    EXPECT_EQ(cuento([&] { filas = camiones->filas_por_propietario("", ""); }), 1);
    EXPECT_EQ(cuento([&] { filas = semis->filasParaExportar(); }), 1);
    ASSERT_EQ(filas.size(), 3);
    EXPECT_EQ(filas[0].fila.value(1), "DUEÑO 0");
    // The first listing that shows a country also reads the countries' copy, once.
    QList<QStringList> duenos;
    EXPECT_EQ(cuento([&] { duenos = propietarios->filasParaExportar(); }), 3);
    ASSERT_EQ(duenos.size(), 3);
    EXPECT_EQ(duenos[1].value(2), "URUGUAY");
    EXPECT_EQ(duenos[1].value(3), "R.U.T.");
    // Two and not three: the countries' copy was read by the owners' listing, while the document
    // types are read again.
    EXPECT_EQ(cuento([&] { filas = chofer->filasParaExportar(); }), 2);
    ASSERT_EQ(filas.size(), 3);
    EXPECT_EQ(filas[1].fila.value(2), "URUGUAY");
    EXPECT_EQ(filas[1].fila.value(3), "R.U.T.");
    // The observer refers to locals of this test, so it has to be removed before they go out of
    // scope.
    observo_sql({});
    delete std::exchange(paises, paises_antes);
    delete std::exchange(Tipo_Doc_Personal, tipos_antes);
}

// Deleting an owner sets the owner code to 0 in its trucks and trailers and keeps the vehicles.
// TRK2 shows that those of another owner are left alone.
TEST_P(Vehiculos, DeletingAnOwnerKeepsItsVehiclesWithoutOwner)
{
    const int p = nuevo_propietario("ALFA");
    const int otro = nuevo_propietario("BETA");
    nuevo_camion("TRK1", p);
    nuevo_camion("TRK2", otro);
    nuevo_semi("SEM1", p);
    propietarios->elimino_con_vehiculos(p);
    EXPECT_EQ(valor(db(), "select count(*) from TR600006"), QString("1"));
    EXPECT_EQ(valor(db(), "select propietario from TR600005 where matricula='TRK1'"), QString("0"));
    EXPECT_EQ(valor(db(), "select propietario from TR600005 where matricula='TRK2'"), QString::number(otro));
    EXPECT_EQ(valor(db(), "select propietario from TR600011 where matricula='SEM1'"), QString("0"));
}

TEST_P(Vehiculos, DeletingClearsEveryReferenceInTrucksAndManifests)
{
    creo_manifiestos(db());
    const int ch = nuevo_chofer("JUAN PEREZ");
    const int ch2 = nuevo_chofer("ANA GOMEZ");
    const int s = nuevo_semi("SEM1");
    const int c = nuevo_camion("TRK1", 0, s, ch);
    const int c2 = nuevo_camion("TRK2", 0, s, ch2);
    // The values go in the order code, truck, trailer, driver, second driver. The next manifest
    // swaps the two drivers, so deleting ch has to clear the driver of manifest 1 and the second
    // driver of manifest 2, and leave ch2 in both.
    ejecuto(db(), QString("insert into TR600007 values (1,%1,%2,%3,%4)").arg(c).arg(s).arg(ch).arg(ch2));
    ejecuto(db(), QString("insert into TR600007 values (2,%1,%2,%3,%4)").arg(c2).arg(s).arg(ch2).arg(ch));

    chofer->elimino_con_referencias(ch);
    EXPECT_EQ(valor(db(), "select count(*) from TR600028"), QString("1"));
    EXPECT_EQ(valor(db(), "select chofer from TR600005 where matricula='TRK1'"), QString("0"));
    EXPECT_EQ(valor(db(), "select chofer from TR600005 where matricula='TRK2'"), QString::number(ch2));
    EXPECT_EQ(valor(db(), "select chofer from TR600007 where codigo=1"), QString("0"));
    EXPECT_EQ(valor(db(), "select segundoChofer from TR600007 where codigo=2"), QString("0"));
    EXPECT_EQ(valor(db(), "select segundoChofer from TR600007 where codigo=1"), QString::number(ch2));

    semis->elimino_con_referencias(s);
    EXPECT_EQ(valor(db(), "select count(*) from TR600011"), QString("0"));
    EXPECT_EQ(valor(db(), "select count(*) from TR600005 where acoplado<>0"), QString("0"));
    EXPECT_EQ(valor(db(), "select count(*) from TR600007 where semi<>0"), QString("0"));

    camiones->elimino_con_referencias(c);
    EXPECT_EQ(valor(db(), "select count(*) from TR600005"), QString("1"));
    EXPECT_EQ(valor(db(), "select camion from TR600007 where codigo=1"), QString("0"));
    EXPECT_EQ(valor(db(), "select camion from TR600007 where codigo=2"), QString::number(c2));
}

// The manifest table is not created here, unlike in the test before. Deleting must still set the
// truck's references to 0 and not stop at the absent table.
TEST_P(Vehiculos, DeletingWithoutManifestTablesClearsTheRest)
{
    const int ch = nuevo_chofer("JUAN PEREZ");
    const int s = nuevo_semi("SEM1");
    nuevo_camion("TRK1", 0, s, ch);
    chofer->elimino_con_referencias(ch);
    semis->elimino_con_referencias(s);
    EXPECT_EQ(valor(db(), "select chofer from TR600005"), QString("0"));
    EXPECT_EQ(valor(db(), "select acoplado from TR600005"), QString("0"));
}

TEST_P(Vehiculos, PickListsGivePlatesAndNamesWithTheirCodes)
{
    const int t2 = nuevo_camion("TRK2");
    const int t1 = nuevo_camion("TRK1");
    const int beta = nuevo_propietario("BETA");
    const int alfa = nuevo_propietario("ALFA");
    nuevo_chofer("JUAN PEREZ");
    nuevo_chofer("ANA GOMEZ");
    const auto pares = [](const QList<OpcionClave> &o) {
        QList<std::pair<QString, QVariant>> r;
        for (const OpcionClave &x : o)
            r.append({x.texto, x.clave});
        return r;
    };
    // Each plate with its code (the table's order: none asked for).
    auto trucks = pares(camiones->opciones());
    std::sort(trucks.begin(), trucks.end(), [](const auto &x, const auto &y) { return x.first < y.first; });
    EXPECT_EQ(trucks, (QList<std::pair<QString, QVariant>>{{"TRK1", t1}, {"TRK2", t2}}));
    // An empty first item without a code, then the owners by name.
    EXPECT_EQ(pares(propietarios->opciones()),
              (QList<std::pair<QString, QVariant>>{{"", QVariant()}, {"ALFA", alfa}, {"BETA", beta}}));
    EXPECT_EQ(chofer->nombres(), QStringList({"ANA GOMEZ", "JUAN PEREZ"}));
}

// The fixture's objects have already created the tables, so a second set on the same connection
// must find them and report that it created none.
TEST_P(Vehiculos, ASecondStartCreatesNothing)
{
    camiones_t otra(db());
    semis_t otro_semi(db());
    chofer_t otro_chofer(db());
    propietarios_t otro_prop(db());
    EXPECT_FALSE(otro_semi.se_creo_tabla);
    EXPECT_FALSE(otro_chofer.se_creo_tabla);
    EXPECT_FALSE(otro_prop.se_creo_tabla);
    EXPECT_EQ(valor(db(), "select count(*) from TR600005"), QString("0"));
}

// Makes two instances of each test. The engine's name becomes part of the test's name, so
// GoogleTest needs it to be unique and made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(Motores, Vehiculos, ::testing::Values(Motor::SQLite, Motor::PostgreSQL),
                         [](const auto &i) { return std::string(nombre_motor(i.param)); });
