/*
 * Checks how a company is saved, loaded, searched, listed and numbered on SQLite and PostgreSQL.
 * One code ties together its general row in TR600110, its category in TR600111, its own data in
 * TR600010 and its numbering entries in TR600018. Most tests fill a company with lleno(), save it
 * and load it by that code, often into a second object so that nothing is read from memory.
 * empresa_t and transportista_t share the general table and are told apart by category. The last
 * test follows a document number from the proposal to the stored counter.
 */
#include <gtest/gtest.h>

#include <QComboBox>
#include <utility>

#include "core/dbconn.h"
#include "masterdata/empresas.h"
#include "masterdata/paises.h"
#include "masterdata/tipo_doc_personal.h"
#include "support/base_prueba.h"
#include "support/tablas_prueba.h"

// Companies, their category rows, the own company's data and numbering, on
// both engines.
class EmpresasEnMotor : public ::testing::TestWithParam<Motor> {
protected:
    // The engine is checked before anything is opened, so a machine without PostgreSQL skips those
    // cases. The company comes last because it works on the connection the base hands out.
    void SetUp() override
    {
        SALTO_SIN_POSTGRES(GetParam());
        base = std::make_unique<BasePrueba>(GetParam());
        db = base->db();
        emp = std::make_unique<empresa_t>(db);
    }
    // A complete own company with two numbering entries.
    void lleno(empresa_t &e)
    {
        // Resets the code as well, so the next save creates a company even if the object held
        // another. The expiry of the insurance is left empty on purpose, as the first test checks
        // how that is stored.
        e.inicializo();
        // Name, address and city are in lower case because saving turns them into capitals; the
        // contact, Ana, keeps its case.
        e.nombre = "transportes del sur";
        e.direccion = "av. italia 1234";
        e.ciudad = "montevideo";
        e.pais = 858;
        e.telefono = "2601 0000";
        e.telefono1 = "099 000 000";
        e.fax = "2601 0001";
        e.tipo_doc = 3;
        e.nro_doc = "210000000011";
        e.TipoDocumentoDGI = 2;
        e.contacto = "Ana";
        e.mostrarEnFacturacion = true;
        e.userdna = "usuario";
        e.passdna = "clave-secreta";
        e.tipo_doc_rep = 4;
        e.nro_doc_rep = "12345678";
        e.tipo_doc_ex = 7;
        e.nro_doc_ex = "30-7000000-1";
        e.lugar = "C12";
        e.oea = true;
        e.celular = "099123";
        e.nroPermiso = "P-1";
        e.nroSeguro = "S-9";
        // No country is set, so this entry stays under country 0, the general one. The next entry
        // belongs to country 32, with other counters and formats, so a mix-up of the two shows.
        auto *n0 = e.Numeraciones.add();
        n0->mic = 40;
        n0->crt = 41;
        n0->formato_mic = "X@0000";
        n0->formato_crt = "Y@0000";
        auto *n1 = e.Numeraciones.add();
        n1->pais = 32;
        n1->mic = 11;
        n1->crt = 5;
        n1->formato_mic = "UY1006@00##@yy";
        n1->formato_crt = "UY1006@0000";
    }
    std::unique_ptr<BasePrueba> base;
    // Borrowed from base, which owns the connection; it must not be deleted here.
    DBConn *db = nullptr;
    // Declared after base and so destroyed before it, while the connection it uses still exists.
    std::unique_ptr<empresa_t> emp;
};

INSTANTIATE_TEST_SUITE_P(Motores, EmpresasEnMotor, ::testing::Values(Motor::SQLite, Motor::PostgreSQL),
                         [](const auto &i) { return std::string(nombre_motor(i.param)); });

TEST_P(EmpresasEnMotor, SaveAndLoadRoundTripUnderOneCodeWithTheEmptyExpiryStoredAs18991230)
{
    lleno(*emp);
    const int cod = emp->salvo();
    ASSERT_GT(cod, 0);
    EXPECT_EQ(valor(db, "select nombre from TR600110 where codigo=" + QString::number(cod)),
              QString("TRANSPORTES DEL SUR"));
    EXPECT_EQ(valor(db, "select vencimiento_seguro from TR600010 where codigo=" + QString::number(cod)),
              QString("18991230"));
    EXPECT_EQ(valor(db, "select count(*) from TR600018 where codigo=" + QString::number(cod)), QString("2"));
    // An own company is category 3, and it must have exactly one row of it.
    EXPECT_EQ(valor(db,
                    "select count(*) from TR600111 where id_empresa=" + QString::number(cod) + " and id_categoria=3"),
              QString("1"));

    empresa_t otra(db);
    ASSERT_TRUE(otra.cargo(cod));
    EXPECT_EQ(otra.id(), cod);
    EXPECT_EQ(otra.nombre, QString("TRANSPORTES DEL SUR"));
    EXPECT_EQ(otra.direccion, QString("AV. ITALIA 1234"));
    EXPECT_EQ(otra.ciudad, QString("MONTEVIDEO"));
    EXPECT_EQ(otra.pais, 858);
    EXPECT_EQ(otra.telefono1, QString("099 000 000"));
    EXPECT_EQ(otra.tipo_doc, 3);
    EXPECT_EQ(otra.TipoDocumentoDGI, 2);
    EXPECT_EQ(otra.nro_doc, QString("210000000011"));
    EXPECT_TRUE(otra.mostrarEnFacturacion);
    EXPECT_EQ(otra.userdna, QString("usuario"));
    EXPECT_EQ(otra.passdna, QString("clave-secreta"));
    EXPECT_EQ(otra.tipo_doc_rep, 4);
    EXPECT_EQ(otra.nro_doc_rep, QString("12345678"));
    EXPECT_EQ(otra.tipo_doc_ex, 7);
    EXPECT_EQ(otra.nro_doc_ex, QString("30-7000000-1"));
    EXPECT_EQ(otra.lugar, QString("C12"));
    EXPECT_TRUE(otra.oea);
    EXPECT_EQ(otra.celular, QString("099123"));
    EXPECT_EQ(otra.nroPermiso, QString("P-1"));
    EXPECT_EQ(otra.nroSeguro, QString("S-9"));
    // The stored 18991230 stands for no date and has to come back as an invalid one, not as a day
    // in 1899.
    EXPECT_FALSE(otra.vencimientoSeguro.isValid());
    ASSERT_EQ(otra.Numeraciones.count(), 2);
    const Numeracion_t *n = otra.Numeraciones.doy_numeracion_para_pais(32);
    ASSERT_TRUE(n);
    EXPECT_EQ(n->mic, 11);
    EXPECT_EQ(n->formato_mic, QString("UY1006@00##@yy"));

    // Saved again with an expiry: one category row, the date as yyyyMMdd.
    otra.vencimientoSeguro = QDate(2025, 2, 28);
    otra.oea = false;
    // Saving a loaded company keeps its code, and the counts that follow show its rows were not
    // doubled.
    EXPECT_EQ(otra.salvo(), cod);
    EXPECT_EQ(valor(db, "select count(*) from TR600111 where id_empresa=" + QString::number(cod)), QString("1"));
    EXPECT_EQ(valor(db, "select vencimiento_seguro from TR600010 where codigo=" + QString::number(cod)),
              QString("20250228"));
    EXPECT_EQ(valor(db, "select count(*) from TR600010 where codigo=" + QString::number(cod)), QString("1"));
    // emp still holds the values of the first save, so it is loaded again to see what the other
    // object wrote.
    ASSERT_TRUE(emp->cargo(cod));
    EXPECT_EQ(emp->vencimientoSeguro, QDate(2025, 2, 28));
    EXPECT_FALSE(emp->oea);
}

TEST_P(EmpresasEnMotor, InicializoEmptiesEverythingAndAMissingCodeLoadsNothing)
{
    // Saved and loaded first, so that every field and the numbering have something to lose when
    // the object is cleared.
    lleno(*emp);
    const int cod = emp->salvo();
    ASSERT_TRUE(emp->cargo(cod));
    emp->inicializo();
    EXPECT_EQ(emp->id(), 0);
    EXPECT_TRUE(emp->nombre.isEmpty());
    EXPECT_TRUE(emp->ciudad.isEmpty());
    EXPECT_TRUE(emp->empresa_factura.isEmpty());
    EXPECT_TRUE(emp->userdna.isEmpty());
    EXPECT_TRUE(emp->passdna.isEmpty());
    EXPECT_TRUE(emp->nro_doc_rep.isEmpty());
    EXPECT_FALSE(emp->oea);
    EXPECT_EQ(emp->Numeraciones.count(), 0);
    // A new company saved after it gets a new code and no inherited numbering.
    emp->nombre = "OTRA";
    // The code is 0 after clearing, so this is a new company. Numbering entries left in the object
    // would be stored under its code, which the count of 0 rules out.
    const int cod2 = emp->salvo();
    EXPECT_NE(cod2, cod);
    EXPECT_EQ(valor(db, "select count(*) from TR600018 where codigo=" + QString::number(cod2)), QString("0"));
    EXPECT_FALSE(emp->cargo(9999));
}

TEST_P(EmpresasEnMotor, CategoriesSeparateNamesAndCombosButNotLookUps)
{
    // A carrier goes into the same company tables under another category.
    transportista_t tr(db);
    tr.inicializo();
    tr.nombre = "CARRIER";
    const int c1 = tr.salvo();
    lleno(*emp);
    emp->nombre = "PROPIA";
    const int c3 = emp->salvo();

    // The second argument is the company to leave out of the search, 0 for none. CARRIER is taken
    // among carriers but free among own companies.
    EXPECT_FALSE(emp->existe_nombre("CARRIER", 0));  // other category
    EXPECT_TRUE(tr.existe_nombre("CARRIER", 0));
    EXPECT_FALSE(emp->existe_nombre("PROPIA", c3));  // itself
    EXPECT_TRUE(emp->existe_nombre("PROPIA", 0));
    EXPECT_EQ(emp->doy_codigo("CARRIER"), c1);  // any category
    // A name in both categories: each looks up its own.
    tr.inicializo();
    tr.nombre = "PROPIA";
    const int c1b = tr.salvo();
    // With the name in both categories the object's own one is preferred. The other category is
    // used only when its own has no such name, as with CARRIER above.
    EXPECT_EQ(emp->doy_codigo("PROPIA"), c3);
    EXPECT_EQ(tr.doy_codigo("PROPIA"), c1b);
    EXPECT_EQ(emp->doy_nombre(c3), QString("PROPIA"));
    EXPECT_EQ(emp->doy_codigo_por_nro_documento("210000000011"), c3);

    const QList<OpcionClave> opciones = emp->opciones();
    ASSERT_EQ(opciones.size(), 1);
    EXPECT_EQ(opciones[0].texto, QString("PROPIA"));
    EXPECT_EQ(opciones[0].clave.toInt(), c3);

    // The number is the foreign document of lleno(), not the main one, and the blanks around it
    // are ignored.
    EXPECT_TRUE(emp->cargo_por_NumDocumento(" 30-7000000-1 "));
    EXPECT_EQ(emp->id(), c3);
    EXPECT_FALSE(emp->cargo_por_NumDocumento("NO EXISTE"));
}

// The export listing: the companies with a data row, by name, every column as
// the window shows it (names of countries and document types, OEA as SI/NO,
// the expiry as dd/MM/yyyy and none for the empty one), each row ticked and
// keyed by its code.
TEST_P(EmpresasEnMotor, TheExportListingShowsEachCompanyWithADataRowAsTheWindowShowsIt)
{
    BasePrueba dna(GetParam());  // the reference database
    creo_paises(dna.db(), {"858, 'Uruguay', 1, 'UY', 1"});
    creo_tipos_documento(dna.db(), {"3, 858, '3', 'R.U.T.'", "4, 858, '4', 'C.I.'"});
    // The listing takes the names of countries and document types from these global objects, so
    // both are replaced by ones reading the small reference database. The previous pointers are
    // kept to be put back at the end.
    TPaises *const paises_antes = std::exchange(paises, new TPaises(dna.db()));
    Tipo_Doc_Personal_t *const tipos_antes = std::exchange(Tipo_Doc_Personal, new Tipo_Doc_Personal_t(dna.db()));
    lleno(*emp);
    emp->lugar = "C12  ";
    emp->vencimientoSeguro = QDate(2030, 1, 31);
    // Saved before ALFA but expected after it, because the listing goes by name and not by code.
    const int sur = emp->salvo();
    lleno(*emp);
    emp->nombre = "alfa";
    emp->oea = false;
    emp->pais = 0;
    const int alfa = emp->salvo();
    transportista_t tr(db);  // no data row: not listed
    tr.inicializo();
    tr.nombre = "AAA CARRIER";
    tr.salvo();

    const QList<empresa_t::FilaExportar> filas = emp->filasParaExportar();
    ASSERT_EQ(filas.size(), 2);
    const auto textos = [&](int fila) { return filas[fila].fila; };
    // The empty text before 30-7000000-1 is the foreign document's type: lleno() gives it type 7,
    // which is not among the two types created above. The trailing blanks of the place are gone,
    // and the country is in capitals.
    EXPECT_EQ(textos(1), QStringList({"TRANSPORTES DEL SUR",
                                      "AV. ITALIA 1234",
                                      "MONTEVIDEO",
                                      "URUGUAY",
                                      "2601 0000",
                                      "099 000 000",
                                      "2601 0001",
                                      "R.U.T.",
                                      "210000000011",
                                      "Ana",
                                      "C.I.",
                                      "12345678",
                                      "",
                                      "30-7000000-1",
                                      "C12",
                                      "SI",
                                      "099123",
                                      "P-1",
                                      "S-9",
                                      "31/01/2030"}));
    EXPECT_EQ(filas[1].codigo, sur);
    EXPECT_EQ(textos(0)[0], "ALFA");
    EXPECT_EQ(textos(0)[3], "");
    EXPECT_EQ(textos(0)[15], "NO");
    EXPECT_EQ(textos(0)[19], "");
    EXPECT_EQ(textos(0).size(), 20);
    EXPECT_EQ(filas[0].codigo, alfa);
    // exchange gives back the test's own object, which is deleted while its database dna is still
    // open, and leaves the previous one in place.
    delete std::exchange(paises, paises_antes);
    delete std::exchange(Tipo_Doc_Personal, tipos_antes);
}

TEST_P(EmpresasEnMotor, InvoicingReferenceIsKeptOnlyWhereTheColumnExists)
{
    lleno(*emp);
    emp->empresa_factura = "EF1";
    // A database without the column must not make the save fail; the reference is simply not there
    // after loading.
    const int cod = emp->salvo();  // no such column: saved without it
    ASSERT_TRUE(emp->cargo(cod));
    EXPECT_TRUE(emp->empresa_factura.isEmpty());

    // The column is probed once per object: the next start's object finds it.
    ejecuto(db, "alter table TR600110 add empresa_factura varchar(50)");
    empresa_t otra(db);
    ASSERT_TRUE(otra.cargo(cod));
    otra.empresa_factura = "EF1";
    otra.salvo();
    ASSERT_TRUE(otra.cargo(cod));
    EXPECT_EQ(otra.empresa_factura, QString("EF1"));
}

TEST_P(EmpresasEnMotor, AFailedSaveLeavesNoHalfWrittenCompany)
{
    lleno(*emp);
    // Too long texts are cut to their columns instead of failing.
    emp->nombre = QString(300, 'N');
    emp->lugar = "123456789";
    const int cod = emp->salvo();
    EXPECT_EQ(valor(db, "select nombre from TR600110 where codigo=" + QString::number(cod)), QString(240, 'N'));
    EXPECT_EQ(valor(db, "select lugar from TR600010 where codigo=" + QString::number(cod)).trimmed(), QString("1234"));

    // The numbering table gone: the new company is not written at all.
    ejecuto(db, "drop table TR600018");
    lleno(*emp);
    emp->nombre = "NUEVA";
    // The numbering can no longer be written, so the whole save has to be undone. The counts of 1
    // are the company saved above, and the code goes back to 0.
    EXPECT_THROW(emp->salvo(), DbError);
    EXPECT_EQ(emp->id(), 0);
    EXPECT_EQ(valor(db, "select count(*) from TR600110"), QString("1"));
    EXPECT_EQ(valor(db, "select count(*) from TR600111"), QString("1"));
    EXPECT_EQ(valor(db, "select count(*) from TR600010"), QString("1"));
}

TEST_P(EmpresasEnMotor, WebServicePasswordNeverReachesTheSqlLog)
{
    log_sql().clear();
    lleno(*emp);
    // The quote tests the quoting of the password. The search below looks for the part before it,
    // which would appear in the log unchanged however the quote was escaped.
    emp->passdna = "p4ss'w0rd";
    const int cod = emp->salvo();
    for (const QString &l : log_sql())
        EXPECT_FALSE(l.contains("p4ss")) << l.toStdString();
    empresa_t otra(db);
    ASSERT_TRUE(otra.cargo(cod));
    EXPECT_EQ(otra.passdna, QString("p4ss'w0rd"));
}

// The numbering as the document windows use it: propose, keep, advance.
TEST_P(EmpresasEnMotor, ProposedNumberAdvancesOnlyTheEntryItCameFrom)
{
    lleno(*emp);
    const int cod = emp->salvo();
    // The country 32 format ends in the two digits of the year, so the expected texts are built
    // with today's and do not age.
    const QString anio = QDate::currentDate().toString("yy");

    ASSERT_TRUE(emp->cargo(cod));
    int numero = 0;
    // The number proposed is the stored counter plus one, 11 + 1 = 12, written with four digits
    // between UY1006 and the year. Proposing stores nothing.
    EXPECT_EQ(emp->doyNumeroFormateadoPorEmpresaPais("MIC", 32, numero), "UY1006001" + QString("2") + anio);
    EXPECT_EQ(numero, 12);
    // Country 76 has no entry, so there is no text and the number is set to 0. Storing a number
    // does fall back to the country 0 entry, as seen below.
    EXPECT_EQ(emp->doyNumeroFormateadoPorEmpresaPais("MIC", 76, numero), QString());  // no fall-back here
    EXPECT_EQ(numero, 0);
    EXPECT_EQ(emp->doyNumeroFormateadoPorEmpresaPais("CRT", 0, numero), QString("Y0042"));
    EXPECT_EQ(numero, 42);

    // The proposal kept: the destination's counter moves and is stored.
    EXPECT_TRUE(emp->seteo_ultimoNew("MIC", "UY1006001" + QString("2") + anio, 12, 32));
    // Country 76 has no entry: the country-0 entry takes it.
    EXPECT_TRUE(emp->seteo_ultimoNew("CRT", "Y0050", 42, 76));
    // Below the proposal: nothing stored.
    EXPECT_TRUE(emp->seteo_ultimoNew("MIC", "X0001", 41, 0));
    // Other leading zeros: refused, nothing stored.
    EXPECT_FALSE(emp->seteo_ultimoNew("MIC", "UY1006" + QString("12") + anio, 12, 32));

    // Read through a new object to see what was stored. The MIC of country 32 went from 11 to 12.
    // The CRT typed as Y0050, above the proposed 42, took the general counter to 50. Its MIC
    // stayed at 40, since X0001 was below the proposed 41.
    empresa_t otra(db);
    ASSERT_TRUE(otra.cargo(cod));
    EXPECT_EQ(otra.Numeraciones.doy_numeracion_para_pais(32)->mic, 12);
    EXPECT_EQ(otra.Numeraciones.doy_numeracion_para_pais(0)->crt, 50);
    EXPECT_EQ(otra.Numeraciones.doy_numeracion_para_pais(0)->mic, 40);
    // The next proposal follows the stored 12 with 13, so the refused number has left no trace in
    // the counter.
    EXPECT_EQ(otra.doyNumeroFormateadoPorEmpresaPais("MIC", 32, numero), "UY1006001" + QString("3") + anio);
}
