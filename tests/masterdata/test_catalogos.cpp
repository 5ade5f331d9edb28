/*
 * Checks the reference catalogues (countries, currencies, document types, transport modes, sale
 * conditions and others) and the in-memory copies they look things up in. Most tests start from a
 * small set of tables loaded by the fixture, build a catalogue object on it and compare its
 * answers with those rows. A copy is read at the first question and then kept, so the order of
 * building, changing rows and asking decides what a test sees. Several catalogues also create or
 * extend tables in their constructor, which is checked by building them again on a connection made
 * read-only. The last test loads the shipped data instead of the small set.
 */
#include <gtest/gtest.h>

#include <QComboBox>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QTreeWidget>
#include <algorithm>
#include <utility>

#include "core/cache_datos.h"
#include "core/carga_sql.h"
#include "core/fechas.h"
#include "masterdata/calificadores_contenedores.h"
#include "masterdata/condicion.h"
#include "masterdata/deposito_def.h"
#include "masterdata/empresas_referencias.h"
#include "masterdata/errores_dna.h"
#include "masterdata/lugares.h"
#include "masterdata/monedas.h"
#include "masterdata/paises.h"
#include "masterdata/prorrateos.h"
#include "masterdata/tamano_cont.h"
#include "masterdata/te_tipo_precinto.h"
#include "masterdata/tipo_doc_dgi.h"
#include "masterdata/tipo_doc_personal.h"
#include "masterdata/tipo_transp.h"
#include "masterdata/tipos_impresion.h"
#include "masterdata/ui/frm_documentos_personales.h"
#include "support/base_prueba.h"
#include "support/dialogos_grabados.h"
#include "support/sentencias_grabadas.h"
#include "support/tablas_prueba.h"
#include "support/ventanas_prueba.h"

namespace {

int filas(DBConn *db, const QString &tabla) { return valor(db, "select count(*) from " + tabla).toInt(); }

// Both settings last for the session, not for one statement, so any later write through this
// connection fails. Call it only after the test's own writes are done.
void solo_lectura(BasePrueba &b)
{
    if (b.motor() == Motor::SQLite)
        ejecuto(b.db(), "PRAGMA query_only = 1");
    else
        ejecuto(b.db(), "SET SESSION CHARACTERISTICS AS TRANSACTION READ ONLY");
}

// A small reference database: a handful of rows per catalogue.
void cargo_fixture(DBConn *db)
{
    // Some rows are there for edge cases: a name with a hyphen, one in mixed case, R.U.T. under
    // two countries, two conditions named CIF and one without an end date. DUA00007 has no
    // `codigo_pais` column, which lets a test see it being added.
    cargo_script_sql(db, R"(
create table DUA00007 (codigo integer, nombre varchar(60), tipo integer, region integer, codigo_latu integer,
                       prefijo varchar(2), pais varchar(2));
insert into DUA00007 values (858, 'URUGUAY', 1, 1, 12, 'UY', 'UY');
insert into DUA00007 values (32, 'ARGENTINA', 1, 1, 0, 'AR', 'AR');
insert into DUA00007 values (152, 'Chile', 1, 0, 0, 'CL', 'CL');
insert into DUA00007 values (624, 'GUINEA-BISSAU', 0, 0, 0, 'GW', 'GW');
insert into DUA00007 values (392, 'JAPON', 0, 2, 7, 'JP', 'JP');
create table pais_iso_cod (pais varchar(3), codpais integer);
insert into pais_iso_cod values ('URY', 858);
create table DUA00003 (codigo integer, nombre varchar(60), costo double precision, carv integer);
insert into DUA00003 values (1, 'MARITIMO', 0, 0);
insert into DUA00003 values (3, 'CARRETERO', 0, 1);
create table DUA00047 (codigo integer, nombre varchar(250), tranca varchar(1), ocultar integer, obs_desp varchar(250));
create unique index DUA00047PX on DUA00047 (codigo);
insert into DUA00047 (codigo, nombre, tranca) values (100, 'FALTA EL PESO', 'S');
create table TR600014 (aduana integer, deposito varchar(60));
insert into TR600014 values (0, 'SIN ADUANA');
insert into TR600014 values (5, 'DEPOSITO CINCO');
insert into TR600014 values (12, 'DEPOSITO DOCE');
create table TR600112 (codigo integer, pais integer, Cod_doc varchar(20), Nombre varchar(100));
insert into TR600112 values (1, 858, 'RUT', 'R.U.T.');
insert into TR600112 values (2, 858, 'CI', 'CEDULA DE IDENTIDAD');
insert into TR600112 values (3, 152, 'RUTC', 'R.U.T.');
create table DUA00132 (pais varchar(2), lugar varchar(3), nombre varchar(60));
insert into DUA00132 values ('UY', 'RVY', 'RIVERA');
insert into DUA00132 values ('UY', 'MVD', 'MONTEVIDEO');
insert into DUA00132 values ('AR', 'BUE', 'BUENOS AIRES');
create table TR000015 (codigo integer, nombre varchar(60));
insert into TR000015 values (3, 'VALOR');
insert into TR000015 values (1, 'PESO BRUTO');
insert into TR000015 values (2, 'BULTOS');
create table TR600125 (codigo varchar(4), nombre varchar(60));
insert into TR600125 values ('TR', 'TRANSPORTISTA');
insert into TR600125 values ('AD', 'ADUANA');
create table D0000026 (codigo integer, Condicion varchar(60), signo varchar(3), flete integer, seguro integer,
                       gastos integer, desde varchar(8), hasta varchar(8));
insert into D0000026 values (1, 'FOB', 'FOB', 0, 0, 0, '20240101', '20241231');
insert into D0000026 values (2, 'CIF', 'CIF', 1, 1, 0, '20240101', '20251231');
insert into D0000026 values (3, 'SIN HASTA', 'SH', 0, 0, 0, '20240101', '');
insert into D0000026 values (4, 'FUTURA', 'FU', 0, 0, 0, '20250101', '20991231');
insert into D0000026 values (5, 'CIF', 'CF2', 0, 1, 1, '20000101', '20001231');
create table TR600119 (codigo varchar(4), nombre varchar(60));
insert into TR600119 values ('GP', 'USO GENERAL');
insert into TR600119 values ('RE', 'REFRIGERADO');
create table TR600120 (codigo varchar(4), nombre varchar(60), frio varchar(1), teus integer);
insert into TR600120 values ('42G1', '40 PIES', 'F', 2);
insert into TR600120 values ('22R1', '20 PIES REFRIGERADO', 'T', 1);
insert into TR600120 values ('22G1', '20 PIES', 'F', 1);
)");
}

class CatalogosEnMotor : public PruebaEnMotor {
protected:
    void SetUp() override
    {
        PruebaEnMotor::SetUp();
        if (IsSkipped())
            return;
        cargo_fixture(db);
    }
};

EN_AMBOS_MOTORES(CatalogosEnMotor);

}  // namespace

// ---- the look-up cache ----

TEST_P(CatalogosEnMotor, CacheLooksUpNamesWithAndWithoutTheirCodePrefix)
{
    TVlxQuery q(db);
    // The last two arguments turn on the code prefix and pad it to four digits, so 32 is shown as
    // "0032 - ARGENTINA".
    auto con_codigo = cache_datos->CreateDataSet("DUA00007", &q, "nombre", true, 4);
    ASSERT_TRUE(con_codigo->activa());
    // The prefix is stripped, not used: "12 - URUGUAY" still gives 858, because the name decides.
    // Matching is exact, so a part of a name or another case gives 0.
    struct Caso {
        const char *texto;
        int codigo;
    } casos[] = {
        // clang-format off
        {"0858 - URUGUAY", 858}, {"URUGUAY", 858},        {"12 - URUGUAY", 858},
        // A hyphen inside a name is not a code prefix.
        {"GUINEA-BISSAU", 624},  {"0624 - GUINEA-BISSAU", 624},
        {"BISSAU", 0},           {"uruguay", 0},          {"", 0},
    };
    // clang-format on
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.texto);
        EXPECT_EQ(cache_datos->doy_codigo(c.texto, *con_codigo), c.codigo);
    }
    EXPECT_EQ(cache_datos->doy_nombre(32, *con_codigo), QString("0032 - ARGENTINA"));
    EXPECT_EQ(cache_datos->doy_codigo_String("JAPON", *con_codigo), QString("392"));

    auto simple = cache_datos->CreateDataSet("DUA00007", &q, "nombre");
    EXPECT_EQ(cache_datos->doy_codigo("GUINEA-BISSAU", *simple), 624);
    // Without the code mode the whole text is taken as the name, so a prefixed one finds nothing.
    EXPECT_EQ(cache_datos->doy_codigo("12 - URUGUAY", *simple), 0);
    EXPECT_EQ(cache_datos->doy_nombre(999, *simple), QString());
}

TEST_P(CatalogosEnMotor, CacheValueLookUpsSkipEmptyResultsAndComboSelectsTheOnlyRow)
{
    TVlxQuery q(db);
    auto d = cache_datos->CreateDataSet("DUA00007", &q, "nombre");
    // Region 1 rows: ARGENTINA (latu 0) comes before URUGUAY (latu 12).
    EXPECT_EQ(cache_datos->Doy_Valor_Int("region", "codigo_latu", 1, *d), 12);
    EXPECT_EQ(cache_datos->Doy_Valor_Str("prefijo", "nombre", QString("JP"), *d), QString("JAPON"));
    EXPECT_EQ(cache_datos->Doy_Valor_Int("region", "codigo_latu", 9, *d), 0);

    // The filter leaves one row, and a combo with a single entry gets it selected without the user
    // choosing.
    auto uno = cache_datos->CreateDataSet("DUA00007", &q, {}, false, 0, "codigo=392");
    QComboBox cb;
    cache_datos->cargo_combo_nombre(&cb, *uno);
    ASSERT_EQ(cb.count(), 1);
    EXPECT_EQ(cb.currentIndex(), 0);
    EXPECT_EQ(cb.itemData(0).toInt(), 392);

    // A table that cannot be read: an inactive copy that answers nothing.
    auto falta = cache_datos->CreateDataSet("NO_EXISTE", &q);
    EXPECT_FALSE(falta->activa());
    EXPECT_EQ(cache_datos->doy_codigo("URUGUAY", *falta), 0);
    cb.addItem("QUEDA");
    cache_datos->cargo_combo_nombre(&cb, *falta);
    // JAPON and QUEDA are both still there: filling from an inactive copy does not even clear the
    // combo.
    EXPECT_EQ(cb.count(), 2);
}

// A holder that is only built reads nothing; the first question reads the
// copy, once, through a query of its own (the holder's may be half read), and
// a renaming made before the read applies to what is read.
TEST_P(CatalogosEnMotor, CopyIsReadOnceOnFirstUseNotAtConstruction)
{
    // Recording starts before the object is built, so a statement issued by its constructor would
    // show up.
    Grabador g(db);
    Tcondicion c(db);
    EXPECT_EQ(g.sentencias, QStringList());
    // The holder's own query is left open on its first row. The look-ups that follow must not move
    // it, which the step to code 2 confirms.
    c.cons().Open({"select codigo from D0000026 order by codigo"});
    EXPECT_EQ(c.doy_codigo("FOB"), 1);  // `Condicion` answers to "nombre"
    EXPECT_EQ(c.doy_signo("CIF"), QString("CF2"));
    EXPECT_TRUE(c.activa());
    c.cons().Next();
    EXPECT_EQ(c.cons().Field(0).AsInteger(), 2);
    // Two look-ups and the `activa` call share one read of the table; the other statement is the
    // test's own.
    EXPECT_EQ(g.sentencias,
              QStringList({"select codigo from D0000026 order by codigo\\n", "select * from D0000026\\n"}));
}

// Read for the first time inside a unit of work, a missing table leaves its
// copy inactive and the unit whole: as its first statement and after a write
// (on PostgreSQL a failed statement would otherwise end the unit).
TEST_P(CatalogosEnMotor, MissingTableReadInsideAUnitLeavesTheUnitWhole)
{
    TVlxQuery q(db);
    // Creating the sets outside the unit reads nothing yet, so their first reads all happen inside
    // it.
    auto primera = cache_datos->CreateDataSet("NO_EXISTE", &q);
    auto despues = cache_datos->CreateDataSet("TAMPOCO", &q);
    auto propia = cache_datos->CreateDataSet("TR600119", &q);
    {
        DBConn::Transaction tx(*db);
        EXPECT_FALSE(primera->activa());
        db->exec("insert into TR600119 values ('XX', 'NUEVO')");
        EXPECT_EQ(cache_datos->doy_codigo_String("USO GENERAL", *despues), QString());
        // The copy is read now, on the connection that made the insert, so it includes the row
        // that is not committed yet.
        EXPECT_EQ(cache_datos->doy_codigo_String("NUEVO", *propia), QString("XX"));
        // A further write after both failed reads is what shows that the unit is still usable.
        db->exec("insert into TR600119 values ('YY', 'OTRO')");
        tx.commit();
    }
    // The two rows of the fixture plus the two written in the unit.
    EXPECT_EQ(filas(db, "TR600119"), 4);
}

// A look-up costs the same whatever the size of the copy: 10,000 look-ups of
// each kind on 10,000 rows take well under a second (a scan of the rows with
// text conversions takes milliseconds each).
TEST(CacheIndexada, LookUpsOnALargeCopyGoThroughAnIndex)
{
    BasePrueba base;
    DBConn *db = base.db();
    ejecuto(db, "create table GRANDE (codigo integer, nombre varchar(40), grupo integer)");
    QStringList filas;
    for (int i = 1; i <= 10000; ++i)
        filas << "(" + QString::number(i) + ", 'NOMBRE " + QString::number(i) + "', " + QString::number(i % 7) + ")";
    ejecuto(db, "insert into GRANDE values " + filas.join(","));
    TVlxQuery q(db);
    auto d = cache_datos->CreateDataSet("GRANDE", &q, "codigo");
    // Asking for the count forces the copy to be read here, so that the clock below measures
    // look-ups alone.
    ASSERT_EQ(d->RecordCount(), 10000);
    QElapsedTimer reloj;
    reloj.start();
    // Adding up the results keeps the look-ups in use; the total itself is only checked to be
    // positive.
    qint64 suma = 0;
    for (int i = 1; i <= 10000; ++i) {
        suma += cache_datos->doy_codigo("NOMBRE " + QString::number(i), *d);
        suma += cache_datos->doy_nombre(i, *d).size();
        suma += cache_datos->Doy_Valor_Int("codigo", "grupo", i, *d);
    }
    EXPECT_LT(reloj.elapsed(), 1000);
    EXPECT_EQ(cache_datos->doy_nombre(9999, *d), "NOMBRE 9999");
    EXPECT_EQ(cache_datos->doy_codigo("NOMBRE 10000", *d), 10000);
    EXPECT_GT(suma, 0);
}

// ---- countries ----

TEST_P(CatalogosEnMotor, CountriesLookUpOnTheCopyAndOnTheDatabase)
{
    TPaises p(db);
    EXPECT_EQ(p.doy_codigo("URUGUAY"), 858);
    EXPECT_EQ(p.doy_codigo("Uruguay"), 0);  // exact
    EXPECT_EQ(p.doy_codigo("GUINEA-BISSAU"), 624);
    EXPECT_EQ(p.doy_nombre(392), QString("JAPON"));
    EXPECT_EQ(p.doy_nombre(1), QString());

    // Only rows with `tipo` 1 are listed, and in capitals: the stored "Chile" comes out as CHILE,
    // while `opciones` below gives it as stored.
    EXPECT_EQ(p.nombres_tipo_1(), QStringList({"ARGENTINA", "CHILE", "URUGUAY"}));
    const QList<OpcionClave> todos = p.opciones();
    QStringList nombres;
    for (const OpcionClave &o : todos)
        nombres << o.texto;
    EXPECT_EQ(nombres, QStringList({"ARGENTINA", "Chile", "GUINEA-BISSAU", "JAPON", "URUGUAY"}));
    EXPECT_EQ(todos.value(4).clave, QVariant(858));

    EXPECT_TRUE(p.es_mercosur(858));
    EXPECT_FALSE(p.es_mercosur(392));
    EXPECT_TRUE(p.es_oriente(392));
    EXPECT_EQ(p.doy_prefijo(32), QString("AR"));
    EXPECT_EQ(p.doy_codigo_por_prefijo("CL"), 152);
    EXPECT_EQ(p.doy_nombre_latu(7), QString("JAPON"));
    EXPECT_EQ(p.doy_codigo_latu("URUGUAY"), 12);
    EXPECT_EQ(p.doy_cod_latu_por_cod(858), 12);
    EXPECT_EQ(p.doy_codigo_por_pais("ARGENTINA"), 32);
    EXPECT_EQ(p.doy_codigo_por_Codigo_Pais_ISO("URY"), 858);
    EXPECT_EQ(p.doy_codigo_pais(858), QString("UY"));
    EXPECT_EQ(p.doy_codigo_pais(1), QString());

    EXPECT_EQ(p.nombres_region(1).size(), 2);
    // URUGUAY (12) and JAPON (7); countries whose `codigo_latu` is 0 are left out.
    EXPECT_EQ(p.nombres_latu().size(), 2);

    const QList<QStringList> filas = p.filas_codigo_nombre();
    ASSERT_EQ(filas.size(), 5);
    EXPECT_EQ(filas[0], QStringList({"32", "ARGENTINA"}));

    QLineEdit e;
    e.setText("URU");
    p.Pais(&e);
    EXPECT_EQ(e.text(), QString("URUGUAY"));
    // The completed part stays selected, so the next key typed replaces it and the user can go on
    // writing another name.
    EXPECT_EQ(e.selectedText(), QString("GUAY"));
}

// Every caller goes from a country's name to its code and back the same way,
// with the catalogue built or before it is: the name as stored, case included.
TEST_P(CatalogosEnMotor, CountryNameAndCodeTranslateOneWayThroughTheCatalogue)
{
    // Before the catalogue is built nothing answers: no look-up reads a
    // connection behind the objects' backs.
    TPaises *const previo = std::exchange(paises, nullptr);
    EXPECT_EQ(codigo_pais("URUGUAY"), 0);
    EXPECT_EQ(nombre_pais(392), QString());
    TPaises p(db);
    paises = &p;
    EXPECT_EQ(codigo_pais("URUGUAY"), 858);
    EXPECT_EQ(codigo_pais("Uruguay"), 0);
    EXPECT_EQ(codigo_pais(""), 0);
    EXPECT_EQ(nombre_pais(392), QString("JAPON"));
    EXPECT_EQ(nombre_pais(0), QString());
    EXPECT_EQ(referencias::codigo_pais("Uruguay"), 0);
    EXPECT_EQ(referencias::nombre_pais(858), QString("URUGUAY"));
    // `p` is destroyed when the test returns, so the global must stop pointing at it.
    paises = previo;
}

TEST_P(CatalogosEnMotor, CountriesAddTheirOwnTablesOnceAndKeepReferences)
{
    {
        // The constructor adds `codigo_pais` to the table, so the update below works only after
        // this line.
        TPaises p(db);
        // The late column exists now; this database had only `pais`.
        ejecuto(db, "update DUA00007 set codigo_pais='XX' where codigo=858");
        EXPECT_EQ(p.doy_codigo_pais_DGI(858), QString("XX"));
        EXPECT_EQ(p.doy_codigo_por_Codigo_Pais("XX"), 858);

        p.salvo_referencia(858, "MI REFERENCIA");
        // A second save for the same country replaces the first, and saving an empty text further
        // down removes the row.
        p.salvo_referencia(858, "OTRA");
        EXPECT_EQ(p.doy_referencia(858), QString("OTRA"));
        EXPECT_EQ(p.doy_referencia(QString("OTRA")), 858);
        p.salvo_referencia(858, "");
        EXPECT_EQ(filas(db, "DUA00007R"), 0);
    }
    // A second start issues no DDL.
    solo_lectura(*base);
    // Any attempt to create or alter a table would now fail and throw, so a quiet construction
    // means that the existing structure was recognised.
    EXPECT_NO_THROW(TPaises otro(db));
}

TEST_P(CatalogosEnMotor, TwoLetterCodeFallsBackToTheLateColumn)
{
    // A database whose DUA00007 lacks `pais`.
    ejecuto(db, "drop table DUA00007");
    ejecuto(db, "create table DUA00007 (codigo integer, nombre varchar(60), tipo integer)");
    ejecuto(db, "insert into DUA00007 values (858, 'URUGUAY', 1)");
    // Building the object adds `codigo_pais`, which the update needs. With no `pais` column to
    // read, the two-letter code has to come from there.
    TPaises p(db);
    ejecuto(db, "update DUA00007 set codigo_pais='UY' where codigo=858");
    EXPECT_EQ(p.doy_codigo_pais(858), QString("UY"));
}

TEST_P(CatalogosEnMotor, CountriesWithoutTheAuthorityTableAnswerNothing)
{
    ejecuto(db, "drop table DUA00007");
    // Building must not throw without the table; the object stays inactive and its look-ups give
    // 0, empty texts or empty lists.
    TPaises p(db);
    EXPECT_FALSE(p.activa());
    EXPECT_EQ(p.doy_codigo("URUGUAY"), 0);
    EXPECT_EQ(p.doy_nombre(858), QString());
    EXPECT_TRUE(p.nombres_tipo_1().isEmpty());
    EXPECT_TRUE(p.opciones().isEmpty());
    EXPECT_EQ(p.doy_codigo_pais(858), QString());
}

// ---- currencies ----

TEST_P(CatalogosEnMotor, CurrenciesAreCreatedWithTheirSeedsOnce)
{
    const QStringList s = Tmonedas::sql_semillas();
    // The 25 rows in one statement, in the list's order.
    ASSERT_EQ(s.size(), 1);
    EXPECT_TRUE(s[0].startsWith("INSERT INTO D0000010 VALUES( 32,'PESOS ARGENTINOS','',0,0,0,''),"));
    // 25 rows in one statement have 24 separators between them.
    EXPECT_EQ(s[0].count("),("), 24);
    EXPECT_TRUE(s[0].contains(",(124,'DOLARES CANADIENSES','',0,0,0,''),"));
    EXPECT_TRUE(s[0].contains(",(902,'EURO','',0,0,0,'')"));

    {
        Tmonedas m(db);
        EXPECT_EQ(filas(db, "D0000010"), 25);
        EXPECT_EQ(m.doy_codigo("DOLARES AMERICANOS"), 840);
        EXPECT_EQ(m.doy_nombre(902), QString("EURO"));
        EXPECT_EQ(m.doy_signo_codigo(840), QString());
        EXPECT_TRUE(m.existe(858));
        EXPECT_FALSE(m.existe(1));
        EXPECT_EQ(m.doy_codigo("NO HAY"), 0);

        const QList<QStringList> copia = m.filas_sin_dolar();
        // 25 currencies less the dollar. This list begins with the first seeded row, the next one
        // with the first name in the alphabet.
        EXPECT_EQ(copia.size(), 24);
        EXPECT_EQ(copia.value(0), QStringList({"PESOS ARGENTINOS"}));
        const QList<QStringList> arbitrajes = m.filas_arbitrajes();
        EXPECT_EQ(arbitrajes.size(), 24);
        EXPECT_EQ(arbitrajes.value(0), QStringList({"BOLIVAR"}));

        EXPECT_TRUE(m.opciones_facturacion().isEmpty());
        // The mark goes to the table, but this object keeps answering from the copy it has already
        // read. Both this change and the row inserted next become visible only to a new object.
        m.setFacturacion(858);
        ejecuto(db, "insert into D0000010 (codigo, moneda) values (999, 'NUEVA')");
        // The copy is not reloaded during the run, not even by the readers
        // that check for changes first.
        EXPECT_TRUE(m.opciones_facturacion().isEmpty());
        const QList<OpcionClave> todas = m.opciones();
        // 25 and not 26: the row 999 inserted above is not in the copy.
        ASSERT_EQ(todas.size(), 25);
        EXPECT_EQ(todas[0].texto, QString("BOLIVAR"));  // sorted by name
        const auto euro =
            std::find_if(todas.begin(), todas.end(), [](const OpcionClave &o) { return o.texto == "EURO"; });
        // Stops the test here if EURO is missing, because the next line dereferences the iterator.
        ASSERT_NE(euro, todas.end());
        EXPECT_EQ(euro->clave, QVariant(902));
        EXPECT_EQ(cache_datos->doy_nombre(QString("999"), m.getData()), QString());
        EXPECT_FALSE(m.existe(999));
        // Columns the supplied table lacks answer nothing.
        EXPECT_EQ(m.doy_codigo_por_externo(""), 0);
        EXPECT_EQ(m.doy_codigo_dna(858), QString());
    }
    solo_lectura(*base);
    Tmonedas otra(db);  // the next start: no DDL, no seeds
    // The billing currency chosen through the earlier object is read back from the table by a new
    // one.
    const QList<OpcionClave> facturacion = otra.opciones_facturacion();
    ASSERT_EQ(facturacion.size(), 1);
    EXPECT_EQ(facturacion[0].texto, QString("PESO URUGUAYO"));
    EXPECT_EQ(facturacion[0].clave, QVariant(858));
    EXPECT_TRUE(otra.existe(999));  // the next start sees the new row
}

TEST_P(CatalogosEnMotor, CurrenciesInCodeModeShowCodeAndName)
{
    Tmonedas m(db, true);
    EXPECT_EQ(m.doy_nombre(840), QString("840 - DOLARES AMERICANOS"));
    // In code mode a name is accepted with or without its prefix, so text taken from a combo and a
    // plain name both work.
    EXPECT_EQ(m.doy_codigo("DOLARES AMERICANOS"), 840);
    EXPECT_EQ(m.doy_codigo("840 - DOLARES AMERICANOS"), 840);
    m.limpioFacturacion();
    EXPECT_EQ(valor(db, "select count(*) from D0000010 where mone_fact=1"), QString("0"));
}

TEST_P(CatalogosEnMotor, ACatalogueCreationOnAReadOnlyDatabaseSaysTheDatabaseIsReadOnly)
{
    solo_lectura(*base);
    try {
        Tmonedas m(db);
        FAIL() << "creating D0000010 on a read-only database must fail";
    } catch (const DbError &e) {
        // The message must give the actual cause, and the general text about a table that could
        // not be created must not appear.
        EXPECT_TRUE(e.message().contains("La base de datos es de solo lectura")) << e.what();
        EXPECT_FALSE(e.message().contains("No se pudo crear la tabla")) << e.what();
    }
    EXPECT_THROW(TTipo_doc_DGI d(db), DbError);
    EXPECT_THROW(TiposImpresion_t t(db), DbError);
}

// ---- document types ----

TEST_P(CatalogosEnMotor, TaxAuthorityDocumentTypesAreSeededOnceAndListedByName)
{
    {
        // The block destroys the first object, so the one built after it meets a table that
        // already exists and must not add the seven rows again.
        TTipo_doc_DGI d(db);
        EXPECT_EQ(filas(db, "DGI00018"), 7);
        const QList<OpcionClave> tipos = d.opciones();
        ASSERT_EQ(tipos.size(), 7);
        EXPECT_EQ(tipos[0].texto, QString("CEDULA DE IDENTIDAD"));
        EXPECT_EQ(tipos[0].clave, QVariant(3));
        EXPECT_EQ(d.doy_codigo("R.U.T."), 2);
        EXPECT_EQ(d.doy_nombre(7), QString("NIFE - NUMERO DE IDENTIFICACION FISCAL"));
    }
    TTipo_doc_DGI otra(db);
    EXPECT_EQ(filas(db, "DGI00018"), 7);
}

TEST_P(CatalogosEnMotor, PersonalDocumentTypesBelongToACountry)
{
    Tipo_Doc_Personal_t t(db);
    // Names repeat between countries, so the country is part of the look-up: R.U.T. is 1 for 858,
    // 3 for 152 and 0 for 32, which has none.
    EXPECT_EQ(t.doy_codigo("R.U.T.", 858), 1);
    EXPECT_EQ(t.doy_codigo("R.U.T.", 152), 3);
    EXPECT_EQ(t.doy_codigo("R.U.T.", 32), 0);
    EXPECT_EQ(t.doy_nombre(2), QString("CEDULA DE IDENTIDAD"));
    EXPECT_EQ(t.doy_codigo_por_cod_doc("CI"), 2);
    EXPECT_EQ(t.doy_cod_doc_por_codigo(3), QString("RUTC"));

    EXPECT_EQ(t.nombres_por_pais(858), QStringList({"CEDULA DE IDENTIDAD", "R.U.T."}));
    EXPECT_TRUE(t.nombres_por_pais(32).isEmpty());

    t.inicializo();
    t.Nombre = "D.N.I.";
    t.Cod_Pais = 32;
    t.Cod_Doc = "DNI";
    const int k = t.salvo();
    // The fixture's highest code is 3, so the new type gets 4.
    EXPECT_EQ(k, 4);
    t.Cod_Doc = "DNI2";
    // The object still holds code 4, so a second save rewrites that row; the count stays at 3 + 1
    // = 4.
    EXPECT_EQ(t.salvo(), 4);
    EXPECT_EQ(filas(db, "TR600112"), 4);
    t.inicializo();
    ASSERT_TRUE(t.Cargo(4));
    EXPECT_EQ(t.Id(), 4);
    EXPECT_EQ(t.Cod_Pais, 32);
    EXPECT_EQ(t.Cod_Doc, QString("DNI2"));
    EXPECT_FALSE(t.Cargo(99));
}

TEST_P(CatalogosEnMotor, PersonalDocumentWindowChecksItsFieldsInOrderThenSaves)
{
    TPaises p(db);
    Tipo_Doc_Personal_t t(db);
    // The window is built without arguments and works on these globals, so both must be set before
    // it is created.
    paises = &p;
    Tipo_Doc_Personal = &t;
    t.inicializo();
    DialogosGrabados dlg;
    {
        TFrm_DocumentosPersonales w;
        EXPECT_EQ(w.windowTitle(), QString("Documentos Personales"));
        // Each step pairs the message expected at this point with the correction that lets the
        // next check be reached, which fixes the order country, name, code.
        struct Paso {
            const char *mensaje;
            std::function<void()> corrijo;
        } pasos[] = {
            {"Debe indicar Pais del Documento", [&] { w.cboPais->setCurrentIndex(w.cboPais->findText("ARGENTINA")); }},
            {"Debe indicar Nombre del Documento", [&] { w.txtNombre->setText("D.N.I."); }},
            {"Debe indicar Codigo del Documento", [&] { w.txtCodigo->setText("DNI"); }},
        };
        for (const Paso &paso : pasos) {
            w.okClick();
            EXPECT_EQ(dlg.ultimo(), QString(paso.mensaje));
            // A refused acceptance must leave the window's result unchanged; Rejected is also the
            // value a new `QDialog` starts with.
            EXPECT_EQ(w.result(), int(QDialog::Rejected));
            paso.corrijo();
        }
        // The count is taken before the last click, because earlier messages stay in the list and
        // only a new one would mean a refusal.
        const int mensajes = int(dlg.mensajes.size());
        w.okClick();
        EXPECT_EQ(dlg.mensajes.size(), mensajes);
        EXPECT_EQ(w.result(), int(QDialog::Accepted));
    }
    EXPECT_EQ(t.doy_codigo("D.N.I.", 32), 4);
    EXPECT_EQ(t.doy_cod_doc_por_codigo(4), QString("DNI"));

    ASSERT_TRUE(t.Cargo(1));
    TFrm_DocumentosPersonales w;
    w.Cargo_Form();
    EXPECT_EQ(w.cboPais->currentText(), QString("URUGUAY"));
    EXPECT_EQ(w.txtNombre->text(), QString("R.U.T."));
    EXPECT_EQ(w.txtCodigo->text(), QString("RUT"));
    // Both globals point at local objects that are about to be destroyed.
    paises = nullptr;
    Tipo_Doc_Personal = nullptr;
}

// ---- transport modes, error codes, print types, deposits ----

TEST_P(CatalogosEnMotor, TransportModesAndErrorCodes)
{
    tipo_transp_t tt(db);
    EXPECT_EQ(tt.doy_nombre(1), QString("MARITIMO"));
    EXPECT_EQ(tt.doy_codigo("CARRETERO"), 3);
    EXPECT_EQ(tt.doy_nombre(9), QString());
    QComboBox cb;
    tt.cargo_combo_doveziruv(&cb);
    // Only rows with `carv` 1 belong in this combo, so MARITIMO is left out.
    EXPECT_EQ(textos_combo(cb), QStringList({"CARRETERO"}));
    EXPECT_EQ(cb.currentIndex(), 0);  // the only land mode comes chosen

    errores_dna_t e(db);
    EXPECT_EQ(e.doy_nombre(100), QString("FALTA EL PESO"));
    EXPECT_EQ(e.doy_tranca(100), QString("S"));
    // An unknown code does not give an empty answer: it has a fixed text and the value N, so
    // `existe_error` is the way to tell whether the row exists.
    EXPECT_EQ(e.doy_nombre(200), QString("Codigo de error no determinado"));
    EXPECT_EQ(e.doy_tranca(200), QString("N"));
    EXPECT_FALSE(e.existe_error(200));
    e.alta_de_error(200, "ERROR NUEVO");
    EXPECT_TRUE(e.existe_error(200));
    EXPECT_NO_THROW(e.alta_de_error(200, "ERROR NUEVO"));  // a second time is ignored
    EXPECT_EQ(valor(db, "select count(*) from DUA00047 where codigo=200"), QString("1"));
    EXPECT_EQ(e.doy_nombre(200), QString("ERROR NUEVO"));
}

TEST_P(CatalogosEnMotor, PrintTypesApplyWithinTheirDatesBothIncluded)
{
    TiposImpresion_t t(db);
    EXPECT_EQ(filas(db, "IMPTE010"), 4);
    // For operation 1 the rule runs from 5 October 2015 to 1 January 2050. One day outside either
    // end gives 0, and so do operation 2 and office 5 on a date within the range.
    struct Caso {
        int operacion, aduana;
        QDate fecha;
        int tipo;
    } casos[] = {
        // clang-format off
        {1, 6, QDate(2015, 10, 5), 1},  {1, 13, QDate(2050, 1, 1), 1}, {1, 7, QDate(2015, 10, 4), 0},
        {1, 12, QDate(2050, 1, 2), 0},  {2, 6, QDate(2020, 1, 1), 0},  {1, 5, QDate(2020, 1, 1), 0},
    };
    // clang-format on
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.fecha.toString("yyyyMMdd").toStdString() + " " + std::to_string(c.aduana));
        EXPECT_EQ(t.doy_tipo(1, c.operacion, dias_de_fecha(c.fecha), c.aduana), c.tipo);
    }
    TiposImpresion_t otra(db);
    EXPECT_EQ(filas(db, "IMPTE010"), 4);
}

TEST_P(CatalogosEnMotor, DefaultDepositOfTheChosenOffice)
{
    deposito_def_t d(db);
    // The first office is used if it is above zero, otherwise the second: (5, 12) takes 5, while
    // (0, 12) and (-3, 5) take the second. There is no further fallback: office 7 has no deposit,
    // so (7, 0) gives an empty text and not that of office 0.
    struct Caso {
        int a1, a2;
        const char *deposito;
    } casos[] = {{0, 12, "DEPOSITO DOCE"},
                 {5, 12, "DEPOSITO CINCO"},
                 {0, 0, "SIN ADUANA"},
                 {-3, 5, "DEPOSITO CINCO"},
                 {7, 0, ""}};
    for (const Caso &c : casos) {
        SCOPED_TRACE(std::to_string(c.a1) + "," + std::to_string(c.a2));
        EXPECT_EQ(d.doy_codigo(c.a1, c.a2), QString(c.deposito));
    }
}

// ---- small catalogues ----

TEST_P(CatalogosEnMotor, PlacesProrationKindsAndSealTypes)
{
    lugares_t l(db);
    EXPECT_EQ(l.nombres("UY"), QStringList({"MONTEVIDEO", "RIVERA"}));
    // The result joins the country and the place code with a space, UY and RVY.
    EXPECT_EQ(l.doy_iso_por_pais_y_nombre("UY", "RIVERA"), QString("UY RVY"));
    EXPECT_EQ(l.doy_iso_por_pais_y_nombre("AR", "RIVERA"), QString());

    prorrateos_t p(db);
    EXPECT_EQ(p.nombres(), QStringList({"PESO BRUTO", "BULTOS", "VALOR"}));  // code order
    EXPECT_EQ(p.doy_nombre(2), QString("BULTOS"));
    EXPECT_EQ(p.doy_codigo("VALOR"), 3);
    EXPECT_EQ(p.doy_codigo("NADA"), 0);

    te_tipo_precinto_t s(db);
    QComboBox cb;
    s.cargo_combo(&cb);
    // Ordered by name, although the fixture inserts TRANSPORTISTA first.
    EXPECT_EQ(textos_combo(cb), QStringList({"ADUANA", "TRANSPORTISTA"}));
    EXPECT_EQ(s.doy_codigo("ADUANA"), QString("AD"));
    EXPECT_EQ(s.doy_nombre("TR"), QString("TRANSPORTISTA"));
    EXPECT_EQ(s.doy_nombre("XX"), QString());
}

TEST_P(CatalogosEnMotor, SaleConditionsValidOnADate)
{
    Tcondicion c(db);
    // Both ends of a validity range count, so FOB is still listed on its last day, 31 December
    // 2024. SIN HASTA has an empty end date and appears on none of these days.
    struct Caso {
        QDate fecha;
        QStringList nombres;
    } casos[] = {
        {QDate(2024, 12, 31), {"FOB", "CIF"}},
        {QDate(2025, 1, 1), {"CIF", "FUTURA"}},
        {QDate(2023, 6, 1), {}},
    };
    for (const Caso &k : casos) {
        SCOPED_TRACE(k.fecha.toString().toStdString());
        EXPECT_EQ(c.nombres_vigentes(dias_de_fecha(k.fecha)), k.nombres);
    }
    // Two rows named CIF: the flags of the last one, any of them sets the name.
    EXPECT_TRUE(c.cargo("CIF"));
    EXPECT_FALSE(c.flete);
    EXPECT_TRUE(c.seguro);
    EXPECT_TRUE(c.gastos);
    EXPECT_EQ(c.nombre, QString("CIF"));
    EXPECT_FALSE(c.cargo("NADA"));
    // A failed load leaves the fields of the condition loaded before, so callers must look at the
    // returned value.
    EXPECT_EQ(c.nombre, QString("CIF"));
    EXPECT_EQ(c.doy_signo("CIF"), QString("CF2"));
    EXPECT_EQ(c.doy_signo_por_cod(1), QString("FOB"));
    EXPECT_EQ(c.doy_codigo("FOB"), 1);
}

TEST_P(CatalogosEnMotor, ContainerQualifiersAndSizes)
{
    TCalificadores_Contenedores q(db);
    EXPECT_EQ(q.doy_nombre(QString("RE")), QString("REFRIGERADO"));
    EXPECT_EQ(q.doy_codigo("USO GENERAL"), QString("GP"));
    EXPECT_EQ(q.doy_codigo("NADA"), QString());

    TTamano_cont t(db);
    QComboBox cb;
    t.cargo_combo_codigos(&cb);
    EXPECT_EQ(textos_combo(cb), QStringList({"22G1", "22R1", "42G1"}));
    t.cargo_combo(&cb);
    // Filling the same combo again replaces its content: three entries, not six. The text is now
    // the name and the item data holds the code.
    EXPECT_EQ(textos_combo(cb), QStringList({"20 PIES", "20 PIES REFRIGERADO", "40 PIES"}));
    EXPECT_EQ(cb.itemData(2).toString(), QString("42G1"));
    EXPECT_TRUE(t.es_frio("20 PIES REFRIGERADO"));
    EXPECT_FALSE(t.es_frio("40 PIES"));
    EXPECT_EQ(t.doy_teus("42G1"), 2);
    EXPECT_EQ(t.doy_teus("99X9"), 0);
    EXPECT_TRUE(t.existe("22G1"));
    EXPECT_FALSE(t.existe("99X9"));

    QTreeWidget lv;
    lv.setColumnCount(2);
    t.cargoLista(&lv);
    ASSERT_EQ(lv.topLevelItemCount(), 3);
    // The list follows the order in which the rows were inserted, not the order by code or name
    // used for the combos.
    EXPECT_EQ(lv.topLevelItem(0)->text(0), QString("42G1"));
    EXPECT_EQ(lv.topLevelItem(0)->text(1), QString("40 PIES"));
}

// ---- the shipped reference data ----

namespace {

// Unlike the fixture above, this one loads no sample tables, so the shipped scripts are not mixed
// with them.
class DatosEnMotor : public PruebaEnMotor {};

EN_AMBOS_MOTORES(DatosEnMotor);

}  // namespace

TEST_P(DatosEnMotor, ShippedReferenceDataLoadsTwiceAndServesTheCatalogues)
{
    const QString carpeta = QString(DOVEZIRUV_SOURCE_DIR) + "/data/dna";
    ASSERT_NO_THROW(cargo_carpeta_sql(db, carpeta));
    // clang-format off
    const QStringList tablas{"DUA00007", "pais_iso_cod", "DUA00003", "DUA00016", "TR600119", "TR600120",
                             "TR600125", "TR000015",     "D0000026", "TR600112", "DUA00132", "DUA00002",
                             "TR600099", "opecoautoriz"};
    // clang-format on
    QList<int> antes;
    for (const QString &t : tablas) {
        antes << filas(db, t);
        // An empty table would make the comparison after the second load pass with 0 against 0, so
        // each must hold rows first.
        EXPECT_GT(antes.last(), 0) << t.toStdString();
    }
    // Loading the same folder again must neither fail nor duplicate rows; the counts taken above
    // are compared below.
    ASSERT_NO_THROW(cargo_carpeta_sql(db, carpeta));
    for (int i = 0; i < tablas.size(); ++i)
        EXPECT_EQ(filas(db, tablas[i]), antes[i]) << tablas[i].toStdString();

    TPaises p(db);
    EXPECT_GE(filas(db, "DUA00007"), 240);
    EXPECT_EQ(p.doy_codigo("URUGUAY"), 858);
    EXPECT_EQ(p.doy_nombre(76), QString("BRASIL"));
    EXPECT_EQ(p.doy_codigo("GUINEA-BISAU"), 624);
    EXPECT_EQ(p.doy_nombre(724), QString("ESPAÑA"));  // non-ASCII letters survive both drivers
    EXPECT_EQ(p.doy_codigo("ESPAÑA"), 724);
    EXPECT_EQ(p.doy_codigo_por_pais("ESPAÑA"), 724);
    EXPECT_EQ(p.doy_codigo_pais(858), QString("UY"));
    EXPECT_EQ(p.doy_codigo_por_Codigo_Pais_ISO("AR"), 32);
    EXPECT_TRUE(p.es_mercosur(76));
    const QStringList tipo_1 = p.nombres_tipo_1();
    EXPECT_TRUE(tipo_1.contains("URUGUAY"));
    EXPECT_TRUE(tipo_1.contains("BOLIVIA"));  // the short name, as the entry windows show it
    EXPECT_FALSE(tipo_1.contains("JAPON"));
    QComboBox cb;

    // The home country's codes that clients turn into tax-authority types
    // (1 -> 3, 2 -> 2, 3 -> 5) and that tell identity card from R.U.T.
    Tipo_Doc_Personal_t d(db);
    EXPECT_EQ(d.doy_codigo("CEDULA DE IDENTIDAD", 858), 1);
    EXPECT_EQ(d.doy_codigo("R.U.T.", 858), 2);
    EXPECT_EQ(d.doy_codigo("PASAPORTE", 858), 3);
    // The modes the program finds by name; the road mode is the only land one.
    tipo_transp_t tt(db);
    EXPECT_GT(tt.doy_codigo("VIA CARRETERA"), 0);
    EXPECT_GT(tt.doy_codigo("VIA FERROVIARIA"), 0);
    tt.cargo_combo_doveziruv(&cb);
    EXPECT_EQ(textos_combo(cb), QStringList({"VIA CARRETERA"}));
    EXPECT_EQ(cb.currentIndex(), 0);
    Tmonedas m(db);
    EXPECT_EQ(m.doy_codigo("EURO"), 902);
    // A CRT keeps the chosen condition in three characters.
    Tcondicion c(db);
    const QStringList vigentes = c.nombres_vigentes(dias_de_fecha(QDate(2024, 5, 1)));
    EXPECT_TRUE(vigentes.contains("FOB"));
    for (const QString &n : vigentes)
        EXPECT_LE(n.size(), 3) << n.toStdString();
    TTamano_cont t(db);
    EXPECT_EQ(t.doy_teus("42G1"), 2);
}
