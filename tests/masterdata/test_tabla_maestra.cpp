#include <gtest/gtest.h>

#include <QComboBox>

#include "core/descripcion_tabla.h"
#include "core/sql_registro.h"
#include "core/tabla_maestra.h"
#include "support/base_prueba.h"
#include "support/tablas_prueba.h"

namespace {

// A master table of the common shape: text, flag, date and real columns, a
// unique key index and a name index, and one late column.
DescripcionTabla descripcion(bool con_tardia)
{
    DescripcionTabla d{"TRPRUEBA",
                       "codigo",
                       {{"codigo", TipoColumna::Entero},
                        {"nombre", TipoColumna::Texto, 10},
                        {"activo", TipoColumna::Bandera},
                        {"alta", TipoColumna::Fecha},
                        {"peso", TipoColumna::Real}},
                       {{"TRPRUEBAPX", "codigo", true}, {"TRPRUEBAX01", "nombre", false}},
                       {}};
    if (con_tardia)
        d.columnas_tardias = {{"celular", TipoColumna::Texto, 30}};
    return d;
}

const DescripcionTabla &hija()
{
    static const DescripcionTabla d{"TRPRUEBAH",
                                    "codigo",
                                    {{"codigo", TipoColumna::Entero},
                                     {"orden", TipoColumna::Entero},
                                     {"texto", TipoColumna::Texto, 20}},
                                    {},
                                    {}};
    return d;
}

// Makes the connection refuse every write, DDL included: what still works then
// issues none.
void solo_lectura(BasePrueba &b)
{
    if (b.motor() == Motor::SQLite)
        ejecuto(b.db(), "PRAGMA query_only = 1");
    else
        ejecuto(b.db(), "SET SESSION CHARACTERISTICS AS TRANSACTION READ ONLY");
}

int filas(DBConn *db, const QString &tabla) { return valor(db, "select count(*) from " + tabla).toInt(); }

bool hay_indice(BasePrueba &b, const QString &nombre)
{
    if (b.motor() == Motor::SQLite)
        return !valor(b.db(), "select name from sqlite_master where type='index' and name='" + nombre + "'").isEmpty();
    return !valor(b.db(), "select indexname from pg_indexes where indexname='" + nombre.toLower() + "'").isEmpty();
}

class TablaMaestraEnMotor : public PruebaEnMotor {};

EN_AMBOS_MOTORES(TablaMaestraEnMotor);

}  // namespace

TEST_P(TablaMaestraEnMotor, FirstConstructionCreatesTableAndIndexesTheSecondIssuesNoDdl)
{
    {
        TablaMaestra t(db, descripcion(true));
        EXPECT_TRUE(t.preparo());
    }
    EXPECT_TRUE(hay_indice(*base, "TRPRUEBAPX"));
    EXPECT_TRUE(hay_indice(*base, "TRPRUEBAX01"));
    ejecuto(db, "insert into TRPRUEBA (codigo, nombre, celular) values (1, 'UNO', '099')");
    ejecuto(db, "insert into TRPRUEBA (codigo, nombre) values (2, 'UNO')");  // names may repeat
    // The key index is unique.
    EXPECT_THROW(db->exec("insert into TRPRUEBA (codigo, nombre) values (1, 'OTRO')"), DbError);

    solo_lectura(*base);
    TablaMaestra otra(db, descripcion(true));
    bool creada = true;
    EXPECT_NO_THROW(creada = otra.preparo());
    EXPECT_FALSE(creada);
    EXPECT_EQ(otra.doy_nombre(1), QString("UNO"));
}

TEST_P(TablaMaestraEnMotor, LateColumnIsAddedOnce)
{
    TablaMaestra vieja(db, descripcion(false));
    ASSERT_TRUE(vieja.preparo());
    ejecuto(db, "insert into TRPRUEBA (codigo, nombre) values (1, 'UNO')");

    TablaMaestra nueva(db, descripcion(true));
    EXPECT_EQ(nueva.agrego_columnas_tardias(), 1);
    EXPECT_EQ(nueva.agrego_columnas_tardias(), 0);
    EXPECT_FALSE(nueva.preparo());  // the table is there and complete
    RegistroMaestro r;
    r.texto("nombre", "UNO").texto("celular", "099 123");
    nueva.actualizo(1, r);
    EXPECT_EQ(valor(db, "select celular from TRPRUEBA where codigo=1"), QString("099 123"));
}

TEST_P(TablaMaestraEnMotor, ANewRecordSavedTwiceKeepsOneRowAndOneKey)
{
    TablaMaestra t(db, descripcion(true));
    t.preparo();
    ejecuto(db, "insert into TRPRUEBA (codigo, nombre) values (7, 'PREVIO')");

    RegistroMaestro r;
    r.texto("nombre", "NUEVO").bandera("activo", true).fecha("alta", "20240315").real("peso", 12.5);
    const int k = t.salvo(0, r);
    EXPECT_EQ(k, 8);
    RegistroMaestro r2;
    r2.texto("nombre", "NUEVO 2").bandera("activo", false).fecha("alta", 0.0).real("peso", 0.25);
    EXPECT_EQ(t.salvo(k, r2), k);

    EXPECT_EQ(filas(db, "TRPRUEBA"), 2);
    ASSERT_TRUE(t.cargo(k));
    EXPECT_EQ(t.cons().FieldByName("nombre").AsString(), QString("NUEVO 2"));
    EXPECT_FALSE(t.cons().FieldByName("activo").AsBoolean());
    EXPECT_EQ(t.cons().FieldByName("alta").AsString(), QString(""));
    EXPECT_DOUBLE_EQ(t.cons().FieldByName("peso").AsFloat(), 0.25);
    EXPECT_FALSE(t.cargo(99));
}

TEST_P(TablaMaestraEnMotor, AFailedSaveLeavesNoKeyOnlyRow)
{
    TablaMaestra t(db, descripcion(true));
    t.preparo();

    RegistroMaestro malo;
    malo.texto("nombre", "X").entero("no_existe", 1);
    EXPECT_THROW(t.salvo(0, malo), DbError);
    EXPECT_EQ(filas(db, "TRPRUEBA"), 0);

    // A failure of the step after the UPDATE (child rows) undoes the record too.
    RegistroMaestro bueno;
    bueno.texto("nombre", "Y");
    EXPECT_THROW(t.salvo(0, bueno, [](int) { throw DbError("hijos", "falla"); }), DbError);
    EXPECT_EQ(filas(db, "TRPRUEBA"), 0);

    // The connection stays usable: the next save takes key 1.
    EXPECT_EQ(t.salvo(0, bueno), 1);
}

TEST_P(TablaMaestraEnMotor, TextIsCutToTheColumnWidthAndQuotesAreDoubled)
{
    TablaMaestra t(db, descripcion(true));
    t.preparo();
    RegistroMaestro r;
    r.texto("nombre", "O'HARA Y MUCHO MAS");
    const int k = t.salvo(0, r);
    EXPECT_EQ(t.doy_nombre(k), QString("O'HARA Y M"));
    EXPECT_EQ(t.doy_codigo("O'HARA Y M"), k);
}

TEST_P(TablaMaestraEnMotor, LookUpsDuplicateTestAndCombo)
{
    TablaMaestra t(db, descripcion(true));
    t.preparo();
    QComboBox cb;
    cb.addItem("VIEJO");
    t.cargo_combo(&cb);
    EXPECT_EQ(cb.count(), 0);  // empty table: empty combo

    ejecuto(db, "insert into TRPRUEBA (codigo, nombre) values (1, 'ZETA')");
    ejecuto(db, "insert into TRPRUEBA (codigo, nombre) values (2, 'ALFA')");
    ejecuto(db, "insert into TRPRUEBA (codigo, nombre) values (3, '')");

    EXPECT_EQ(t.doy_codigo("ALFA"), 2);
    EXPECT_EQ(t.doy_codigo("alfa"), 0);
    EXPECT_EQ(t.doy_codigo("NADIE"), 0);
    EXPECT_EQ(t.doy_nombre(1), QString("ZETA"));
    EXPECT_EQ(t.doy_nombre(9), QString());

    EXPECT_FALSE(t.existe_nombre("ALFA", 2));  // its own name
    EXPECT_TRUE(t.existe_nombre("ALFA", 0));   // a new record counts every row
    EXPECT_TRUE(t.existe_nombre("ALFA", 1));
    EXPECT_FALSE(t.existe_nombre("ALFA", 1, "codigo>5"));

    t.cargo_combo(&cb);
    ASSERT_EQ(cb.count(), 2);  // the empty name is skipped
    EXPECT_EQ(cb.itemText(0), QString("ALFA"));
    EXPECT_EQ(cb.itemData(0).toInt(), 2);
    EXPECT_EQ(cb.itemText(1), QString("ZETA"));
    EXPECT_EQ(cb.currentIndex(), -1);

    t.elimino(1);
    EXPECT_EQ(t.doy_codigo("ZETA"), 0);
    t.bajo("ALFA");
    EXPECT_EQ(filas(db, "TRPRUEBA"), 1);  // the row without a name stays
}

TEST_P(TablaMaestraEnMotor, AFailedSeedLeavesNoTableAndNamesIt)
{
    TablaMaestra t(db, descripcion(false));
    try {
        t.preparo(
            {"insert into TRPRUEBA (codigo, nombre) values (1, 'UNO')", "insert into TRPRUEBA (nada) values (2)"});
        FAIL() << "the seed error must reach the caller";
    } catch (const DbError &e) {
        EXPECT_TRUE(e.message().contains("No se pudo crear la tabla TRPRUEBA")) << e.what();
    }
    EXPECT_FALSE(t.existe_tabla());
    // The next start builds it.
    EXPECT_TRUE(t.preparo({"insert into TRPRUEBA (codigo, nombre) values (1, 'UNO')"}));
    EXPECT_EQ(filas(db, "TRPRUEBA"), 1);
}

TEST_P(TablaMaestraEnMotor, ChildRowsAreReplacedWithTheirPositionInOneUnit)
{
    ejecuto(db, "create table TRPRUEBAH (codigo integer, orden integer, texto varchar(20))");
    TVlxQuery q(db);
    RegistroMaestro padre;
    padre.entero("codigo", 5);
    auto fila = [](const QString &t) {
        RegistroMaestro r;
        r.texto("texto", t);
        return r;
    };
    ejecuto(db, "insert into TRPRUEBAH values (6, 0, 'OTRO PADRE')");
    reemplazo_hijos(q, hija(), padre, {fila("A"), fila("B"), fila("C")});
    reemplazo_hijos(q, hija(), padre, {fila("X"), fila("Y")}, "orden", 1);
    EXPECT_EQ(valor(db, "select count(*) from TRPRUEBAH where codigo=5"), QString("2"));
    EXPECT_EQ(valor(db, "select texto from TRPRUEBAH where codigo=5 and orden=2"), QString("Y"));
    EXPECT_EQ(valor(db, "select texto from TRPRUEBAH where codigo=6"), QString("OTRO PADRE"));

    // A failing row keeps the previous children.
    RegistroMaestro mala;
    mala.entero("no_existe", 1);
    EXPECT_THROW(reemplazo_hijos(q, hija(), padre, {fila("Z"), mala}), DbError);
    EXPECT_EQ(valor(db, "select count(*) from TRPRUEBAH where codigo=5"), QString("2"));
    EXPECT_EQ(valor(db, "select texto from TRPRUEBAH where codigo=5 and orden=1"), QString("X"));
}

TEST_P(TablaMaestraEnMotor, AFailingProbeInsideATransactionLeavesTheUnitUsable)
{
    TablaMaestra t(db, descripcion(true));
    t.preparo();
    {
        DBConn::Transaction tx(*db);
        ejecuto(db, "insert into TRPRUEBA (codigo, nombre) values (1, 'ANTES')");
        EXPECT_FALSE(existe_sql(t.cons(), "select nada from TRPRUEBA where codigo=0"));
        EXPECT_TRUE(existe_sql(t.cons(), "select celular from TRPRUEBA where codigo=0"));
        EXPECT_FALSE(existe_sql(t.cons(), "select codigo from NO_EXISTE"));
        ejecuto(db, "insert into TRPRUEBA (codigo, nombre) values (2, 'DESPUES')");
        tx.commit();
    }
    EXPECT_EQ(filas(db, "TRPRUEBA"), 2);
}
