#include <gtest/gtest.h>

#include <utility>

#include "core/dbconn.h"
#include "core/referencias.h"
#include "documents/referencias_documentos.h"
#include "masterdata/chofer.h"
#include "masterdata/ciudades.h"
#include "masterdata/ui/frm_chofer.h"
#include "support/base_prueba.h"
#include "support/dialogos_grabados.h"
#include "support/tablas_prueba.h"

namespace {
// Runs a statement and lets its error through.
void ejecuto_o_lanzo(DBConn *db, const QString &sql) { db->exec(sql); }
}  // namespace

class CiudadesEnMotor : public ::testing::TestWithParam<Motor> {
protected:
    void SetUp() override
    {
        SALTO_SIN_POSTGRES(GetParam());
        base = std::make_unique<BasePrueba>(GetParam());
        db = base->db();
        c = std::make_unique<ciudades_t>(db);
        // The documents register the columns that keep cities at start-up.
        registro_referencias_documentos();
    }
    void TearDown() override { olvido_referencias(); }
    int nueva(int pais, const QString &nombre, const QString &iso = {})
    {
        c->inicializo();
        c->Pais = pais;
        c->Nombre = nombre;
        c->Codigo_ISO = iso;
        return c->SalvoCiudad();
    }
    // The document tables that name cities, as far as the cities concern them.
    void creo_documentos()
    {
        ejecuto(db,
                "create table TR600007 (codigo integer, ciudad_partida integer, ciudad_destino integer, "
                "ciudad_salida integer, ciudad_entrada integer)");
        ejecuto(db, "create table TR600004 (codigo integer, destino integer)");
        ejecuto(db, "create table TR600016 (codigo integer, ciudad_entrada integer, ciudad_salida integer)");
    }
    std::unique_ptr<BasePrueba> base;
    DBConn *db = nullptr;
    std::unique_ptr<ciudades_t> c;
};

INSTANTIATE_TEST_SUITE_P(Motores, CiudadesEnMotor, ::testing::Values(Motor::SQLite, Motor::PostgreSQL),
                         [](const auto &i) { return std::string(nombre_motor(i.param)); });

TEST_P(CiudadesEnMotor, SavesLooksUpAndListsCitiesPerCountry)
{
    const int mvd = nueva(858, "MONTEVIDEO", "UY MVD");
    const int col = nueva(858, "COLONIA", "UY COL");
    const int bsas = nueva(32, "BUENOS AIRES");
    ASSERT_GT(mvd, 0);
    EXPECT_NE(mvd, col);

    ASSERT_TRUE(c->CargoCiudad(mvd));
    EXPECT_EQ(c->id(), mvd);
    EXPECT_EQ(c->Pais, 858);
    EXPECT_EQ(c->Nombre, QString("MONTEVIDEO"));
    EXPECT_EQ(c->Codigo_ISO, QString("UY MVD"));
    EXPECT_FALSE(c->CargoCiudad(9999));
    EXPECT_EQ(c->id(), 0);

    EXPECT_EQ(c->Doy_nombre(bsas), QString("BUENOS AIRES"));
    EXPECT_EQ(c->doy_Codigo_Por_Pais_y_Nombre(858, "COLONIA"), col);
    EXPECT_EQ(c->doy_Codigo_Por_Pais_y_Nombre(32, "COLONIA"), 0);
    EXPECT_EQ(c->doy_Codigo_ISO(col), QString("UY COL"));

    const QStringList uruguayas = c->nombres(858);
    ASSERT_EQ(uruguayas.size(), 2);
    EXPECT_EQ(uruguayas[0], QString("COLONIA"));
    EXPECT_EQ(c->nombres(0).size(), 3);

    // The same name is refused in the same country only.
    EXPECT_TRUE(c->ciudad_existe("MONTEVIDEO", 858, 0));
    EXPECT_FALSE(c->ciudad_existe("MONTEVIDEO", 858, mvd));
    EXPECT_FALSE(c->ciudad_existe("MONTEVIDEO", 32, 0));

    // Editing keeps the key; a name longer than its column is cut, not lost.
    ASSERT_TRUE(c->CargoCiudad(bsas));
    c->Nombre = QString(80, 'B');
    EXPECT_EQ(c->SalvoCiudad(), bsas);
    EXPECT_EQ(c->Doy_nombre(bsas), QString(50, 'B'));
    EXPECT_EQ(valor(db, "select count(*) from TR600098"), QString("3"));
}

TEST_P(CiudadesEnMotor, DistanceIsStoredInTheDirectionGivenAndReplacesTheReverse)
{
    EXPECT_EQ(c->DoyDistanciaDosPuntos(1, 0, 2), -1);
    c->GuardoDistanciaDosPuntos(2, 7, 150.5, 1);  // B to A through 7
    EXPECT_DOUBLE_EQ(c->DoyDistanciaDosPuntos(2, 7, 1), 150.5);
    // clang-format off
    c->GuardoDistanciaDosPuntos(1, 7, 152, 2);    // A to B through 7 replaces it
    EXPECT_EQ(c->DoyDistanciaDosPuntos(2, 7, 1), -1);
    EXPECT_DOUBLE_EQ(c->DoyDistanciaDosPuntos(1, 7, 2), 152);
    c->GuardoDistanciaDosPuntos(1, 8, 300, 2);    // another border keeps both
    // clang-format on
    EXPECT_DOUBLE_EQ(c->DoyDistanciaDosPuntos(1, 8, 2), 300);
    EXPECT_DOUBLE_EQ(c->DoyDistanciaDosPuntos(1, 7, 2), 152);
    EXPECT_EQ(valor(db, "select count(*) from TR600113"), QString("2"));
}

TEST_P(CiudadesEnMotor, MergeMovesEveryReferenceAndDeletesTheCity)
{
    creo_documentos();
    const int a = nueva(858, "MVD");
    const int b = nueva(858, "MONTEVIDEO");
    const int o = nueva(858, "SALTO");
    const QString A = QString::number(a), B = QString::number(b), O = QString::number(o);
    ejecuto(db, "insert into TR600007 values (1," + A + "," + A + "," + A + "," + A + ")");
    ejecuto(db, "insert into TR600007 values (2," + O + "," + A + "," + O + "," + O + ")");
    ejecuto(db, "insert into TR600004 values (1," + A + ")");
    ejecuto(db, "insert into TR600016 values (1," + A + "," + A + ")");

    // The same city twice, or a missing one, does nothing.
    EXPECT_FALSE(c->fusiono(a, a));
    EXPECT_FALSE(c->fusiono(a, 0));
    EXPECT_EQ(c->Doy_nombre(a), QString("MVD"));
    EXPECT_EQ(valor(db, "select destino from TR600004"), A);

    int movidas = -1;
    EXPECT_TRUE(c->fusiono(a, b, &movidas));
    EXPECT_EQ(movidas, 8);  // five of the manifests, one of the CRT, two of the countries of passage
    EXPECT_TRUE(c->Doy_nombre(a).isEmpty());
    EXPECT_EQ(valor(db, "select count(*) from TR600007 where ciudad_partida=" + A + " or ciudad_destino=" + A +
                            " or ciudad_salida=" + A + " or ciudad_entrada=" + A),
              QString("0"));
    EXPECT_EQ(valor(db, "select ciudad_partida from TR600007 where codigo=1"), B);
    EXPECT_EQ(valor(db, "select ciudad_partida from TR600007 where codigo=2"), O);
    EXPECT_EQ(valor(db, "select ciudad_destino from TR600007 where codigo=2"), B);
    EXPECT_EQ(valor(db, "select destino from TR600004"), B);
    EXPECT_EQ(valor(db, "select ciudad_entrada from TR600016"), B);
    EXPECT_EQ(valor(db, "select ciudad_salida from TR600016"), B);

    // Deleting a city clears the references to it.
    c->elimino_con_referencias(b);
    EXPECT_TRUE(c->Doy_nombre(b).isEmpty());
    EXPECT_EQ(valor(db, "select destino from TR600004"), QString("0"));
    EXPECT_EQ(valor(db, "select ciudad_salida from TR600016"), QString("0"));
    EXPECT_EQ(valor(db, "select ciudad_salida from TR600007 where codigo=2"), O);
}

TEST_P(CiudadesEnMotor, MergeWorksBeforeTheDocumentTablesExist)
{
    const int a = nueva(858, "A");
    const int b = nueva(858, "B");
    EXPECT_TRUE(c->fusiono(a, b));
    EXPECT_EQ(valor(db, "select count(*) from TR600098"), QString("1"));
}

// City and (older builds') driver codes get a unique index where the stored
// codes allow it, so two workstations cannot take one code; repeated codes
// are reported at start-up and kept (nothing is deleted).
class IndicesUnicos : public PruebaEnMotor {};
EN_AMBOS_MOTORES(IndicesUnicos);

TEST_P(IndicesUnicos, OlderCityAndDriverTablesGetAUniqueCodeIndexOrAReport)
{
    ejecuto(db, "create table TR600098 (codigo integer, pais integer, codigo_iso varchar(6), nombre varchar(50))");
    ejecuto(db, "create index TR600098PX on TR600098 (codigo)");
    ejecuto(db, "insert into TR600098 values (1, 858, '', 'MONTEVIDEO')");
    ejecuto(db,
            "create table TR600028 (codigo integer, nombre varchar(240), direccion varchar(240), "
            "telefono1 varchar(100), nro_doc varchar(15), pais integer, tipo_doc integer)");
    ejecuto(db, "create index TR600028PX on TR600028 (codigo)");
    ejecuto(db, "insert into TR600028 (codigo, nombre) values (7, 'ANA')");
    ejecuto(db, "insert into TR600028 (codigo, nombre) values (7, 'LUIS')");
    DialogosGrabados dialogos;
    QString informe;
    {
        ciudades_t ciudades(db);
        chofer_t choferes(db);
        EXPECT_EQ(ciudades.informe_indices, "");
        informe = choferes.informe_indices;
        // The data classes show nothing; the drivers' window says it, once.
        EXPECT_TRUE(dialogos.mensajes.isEmpty());
        chofer_t *antes = std::exchange(::chofer, &choferes);
        TfrmChofer primera;
        TfrmChofer segunda;
        ::chofer = antes;
    }
    EXPECT_TRUE(informe.contains("TR600028")) << informe.toStdString();
    EXPECT_TRUE(informe.contains("7/2"));
    EXPECT_TRUE(tiene_indice(indices_de(db, "TR600098"), "TR600098PX", true));
    EXPECT_THROW(ejecuto_o_lanzo(db, "insert into TR600098 (codigo) values (1)"), DbError);
    // Repeated driver codes: the plain index stays, the rows too, and the report names them.
    EXPECT_FALSE(tiene_indice(indices_de(db, "TR600028"), "TR600028PX", true));
    EXPECT_TRUE(tiene_indice(indices_de(db, "TR600028"), "TR600028PX"));
    EXPECT_EQ(valor(db, "select count(*) from TR600028"), "2");
    ASSERT_EQ(dialogos.mensajes.size(), 1);
    EXPECT_EQ(dialogos.ultimo(), informe);

    // Once the rows are put right, the next start makes the index unique and says nothing.
    ejecuto(db, "update TR600028 set codigo = 8 where nombre = 'LUIS'");
    {
        chofer_t choferes(db);
        EXPECT_EQ(choferes.informe_indices, "");
    }
    EXPECT_TRUE(tiene_indice(indices_de(db, "TR600028"), "TR600028PX", true));
}
