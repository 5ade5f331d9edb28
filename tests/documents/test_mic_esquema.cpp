/*
 * Checks that the manifest tables end up the same whichever way a database gets there. The first
 * test builds one database where the mic_t constructor makes the tables before the upgrade steps
 * run and one where the steps run first, then compares the schemas. The second starts from
 * hand-made older tables with rows in them. In both, constructing a mic_t is what creates or
 * completes the tables.
 */
#include <gtest/gtest.h>

#include "core/actualizaciones.h"
#include "core/carga_sql.h"
#include "documents/mic_tablas.h"
#include "mic_prueba.h"

namespace {

const QStringList kTablas = {"TR600007", "TR600008", "TR600009", "TR600012", "TR600013",
                             "TR600015", "TR600016", "TR600019", "TR600128", "DUA00207"};

// A table's schema, parts joined by "|".
QStringList vuelco(DBConn *db, const QString &tabla) { return esquema(db, tabla, u'|'); }

// Bundles the queries an Actualizador works with and the last step it reached, which the tests
// read from ult. Members are built in the order they are declared, so a has to stay last: it takes
// the other four.
struct Cadena {
    explicit Cadena(DBConn *db) : act(db), act1(db), exec(db), a(act, act1, exec, nullptr, ult) {}
    TVlxQuery act, act1, exec;
    int ult = 0;
    Actualizador a;
};

class EsquemaMic : public PruebaEnMotor {
protected:
    // Collects system errors, so a test can check that none came up.
    DialogosGrabados dialogos;
};
EN_AMBOS_MOTORES(EsquemaMic);

}  // namespace

// A database that reached step 80 before the manifest tables existed, started
// with the manifest, ends with the schema of a new database.
TEST_P(EsquemaMic, DatabaseAt80BeforeTheTablesExistedEndsLikeANewOne)
{
    BasePrueba nueva(GetParam());
    olvido_referencias();
    cargo_carpeta_sql(nueva.db(), QStringLiteral(DOVEZIRUV_SOURCE_DIR "/data/mic"));
    {
        mic_t m(nueva.db());
        EXPECT_TRUE(m.se_creo_tabla);
        EXPECT_TRUE(dialogos.errores_sistema.isEmpty());  // a new database is no error
        Cadena c(nueva.db());
        c.a.ejecuto_pendientes();
        ASSERT_EQ(c.ult, Actualizador::kUltimoPaso);
    }

    cargo_carpeta_sql(db, QStringLiteral(DOVEZIRUV_SOURCE_DIR "/data/mic"));
    {
        Cadena c(db);
        c.a.ejecuto_pendientes();
        ASSERT_EQ(c.ult, Actualizador::kUltimoPaso);
    }
    // The tables are created only now, after the last step, so columns that a step would have
    // added must already be part of their creation.
    mic_t vieja(db);
    for (const QString &t : kTablas) {
        const QStringList v = vuelco(db, t);
        // Guards the comparison: two missing tables would have equal, empty schemas.
        EXPECT_GT(v.size(), 3) << t.toStdString();
        EXPECT_EQ(v, vuelco(nueva.db(), t)) << t.toStdString();
    }
    // A second start changes nothing.
    mic_t otra(db);
    EXPECT_FALSE(otra.se_creo_tabla);
    EXPECT_EQ(vuelco(db, "TR600007"), vuelco(nueva.db(), "TR600007"));
}

// An older header table gets its late columns, and its ballast flag from
// whether each manifest carries a CRT.
TEST_P(EsquemaMic, OlderHeaderTableGetsItsLateColumnsAndBallastFlag)
{
    ejecuto(db,
            "create table TR600007 (codigo integer, numero varchar(50), tipo integer, tipo_transp integer, "
            "estado integer, empresa integer, numero_dna varchar(50), deposito varchar(4), fecha_manif varchar(8), "
            "fecha_cruce varchar(8), fecha_llegada varchar(8), dias integer, tipo_reg varchar(1), "
            "observaciones varchar(240), camion integer, semi integer, numerado integer, transito integer, "
            "ciudad_partida integer, ciudad_destino integer, ciudad_salida integer, ciudad_entrada integer, "
            "zezezi_ingreso integer, zezezi_partida integer, zezezi_entrada integer, zezezi_destino integer, "
            "pais_origen integer, pais_destino integer, lugar_op_entrada integer, lugar_op_destino integer, "
            "ruta1 varchar(100), ruta2 varchar(100), ruta3 varchar(100), chofer integer, modificado integer)");
    ejecuto(db,
            "create table TR600008 (codigo integer, orden integer, cod_crt integer, numero_dna integer, "
            "operacion varchar(1), imagen integer, sec_imagen integer, imagen_num integer, sec_imagen_num integer, "
            "despachante integer)");
    ejecuto(db, "insert into TR600007 (codigo, numero) values (1, 'A')");
    ejecuto(db, "insert into TR600007 (codigo, numero) values (2, 'B')");
    // Only manifest 1 gets a CRT, so the flag has to come out as 0 for it and 1 for manifest 2.
    ejecuto(db, "insert into TR600008 (codigo, orden, cod_crt) values (1, 0, 10)");
    creo_tablas_crt(db);
    mic_t m(db);
    EXPECT_FALSE(m.se_creo_tabla);
    EXPECT_TRUE(dialogos.errores_sistema.isEmpty());
    EXPECT_EQ(filas(db, "select codigo, lastre from TR600007 order by codigo"), QStringList({"1|0", "2|1"}));
    const QString columnas = vuelco(db, "TR600007").join(' ');
    // The bar after the name keeps a column from being taken as found when its name only begins a
    // longer one.
    for (const ColumnaMaestra &c : tablas_mic::cabezal().columnas_tardias)
        EXPECT_TRUE(columnas.contains(c.nombre.toLower() + "|")) << c.nombre.toStdString();
    EXPECT_TRUE(vuelco(db, "TR600008").join(' ').contains("pesobruto|"));
    // The late columns carry the upgrade step that adds them.
    QStringList paso49;
    for (const auto &[tabla, c] : columnas_del_paso(49))
        if (tabla == "TR600007")
            paso49 << c.nombre;
    EXPECT_EQ(paso49, QStringList({"celular", "tipo_doc_pre", "tipo_transp_doc_pre", "tipo_mic_doc_pre",
                                   "nro_mic_doc_pre", "depo_mic_doc_pre", "fecha_mic_doc_pre", "gex_doc_pre"}));
    // Manifest 1 was stored before these columns existed, and they have to read as false and 0.
    ASSERT_TRUE(m.cargo(1));
    EXPECT_FALSE(m.OficializaWeb);
    EXPECT_EQ(m.tipo_doc_pre, 0);
    // ruta1 was created with 100 characters, so storing 240 works only once the column has been
    // widened. SQLite does not enforce the length, so the check would show nothing there.
    if (GetParam() == Motor::PostgreSQL) {
        ejecuto(db, "update TR600007 set ruta1='" + QString(240, 'r') + "' where codigo=1");
        EXPECT_EQ(valor(db, "select length(ruta1) from TR600007 where codigo=1"), "240");
    }
}
