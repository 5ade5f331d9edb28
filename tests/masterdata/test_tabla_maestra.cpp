/*
 * Exercises master tables and their child rows on both database engines, checking the results with
 * raw SQL so that the code under test does not vouch for itself. The fixture gives each test its
 * connection as `db` and the engine as `base`. Most master-table tests describe a table, have
 * preparo() create it, then save, look up or delete through the object. The child-row tests create
 * their tables by hand and compare what is stored before and after a replacement or an in-place
 * update. Failures are provoked with unknown columns or a throwing callback, and row counts then
 * show what was undone.
 */
#include <gtest/gtest.h>

#include <QComboBox>

#include "core/descripcion_tabla.h"
#include "core/sql_registro.h"
#include "core/tabla_maestra.h"
#include "support/base_prueba.h"
#include "support/sentencias_grabadas.h"
#include "support/tablas_prueba.h"

namespace {

// A master table of the common shape: text, flag, date and real columns, a
// unique key index and a name index, and one late column.
DescripcionTabla descripcion(bool con_tardia)
{
    // `nombre` is only 10 characters wide, and the text-cutting test depends on that width. The
    // last, empty list is the late columns, filled in below on request.
    DescripcionTabla d{"TRPRUEBA",
                       "codigo",
                       {{"codigo", TipoColumna::Entero},
                        {"nombre", TipoColumna::Texto, 10},
                        {"activo", TipoColumna::Bandera},
                        {"alta", TipoColumna::Fecha},
                        {"peso", TipoColumna::Real}},
                       {{"TRPRUEBAPX", "codigo", true}, {"TRPRUEBAX01", "nombre", false}},
                       {}};
    // The same table with and without `celular` stands for a newer and an older description, so
    // one test can create the table with the first and upgrade it with the second.
    if (con_tardia)
        d.columnas_tardias = {{"celular", TipoColumna::Texto, 30}};
    return d;
}

const DescripcionTabla &hija()
{
    // Static because callers receive a reference, which must outlive the call.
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

// An index that is not there yields no row, which is read here as an empty value.
bool hay_indice(BasePrueba &b, const QString &nombre)
{
    if (b.motor() == Motor::SQLite)
        return !valor(b.db(), "select name from sqlite_master where type='index' and name='" + nombre + "'").isEmpty();
    // PostgreSQL folds unquoted identifiers to lower case, so TRPRUEBAPX is catalogued as
    // trpruebapx and the upper-case name would never match.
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

    // Must come after the inserts above, since from here on a write fails. The second construction
    // and preparo() therefore pass only if they just read.
    solo_lectura(*base);
    TablaMaestra otra(db, descripcion(true));
    // Starts as true so that the check for false proves preparo() returned and answered false.
    bool creada = true;
    EXPECT_NO_THROW(creada = otra.preparo());
    EXPECT_FALSE(creada);
    EXPECT_EQ(otra.doy_nombre(1), QString("UNO"));
}

TEST_P(TablaMaestraEnMotor, LateColumnIsAddedOnce)
{
    TablaMaestra vieja(db, descripcion(false));
    // Creates the table without `celular`, the state an older description leaves behind.
    ASSERT_TRUE(vieja.preparo());
    ejecuto(db, "insert into TRPRUEBA (codigo, nombre) values (1, 'UNO')");

    TablaMaestra nueva(db, descripcion(true));
    // The result is the number of columns added: 1 on the first call, 0 once `celular` exists.
    EXPECT_EQ(nueva.agrego_columnas_tardias(), 1);
    EXPECT_EQ(nueva.agrego_columnas_tardias(), 0);
    EXPECT_FALSE(nueva.preparo());  // the table is there and complete
    RegistroMaestro r;
    r.texto("nombre", "UNO").texto("celular", "099 123");
    // Writing and reading back the new column shows that it is usable, not merely reported as
    // added.
    nueva.actualizo(1, r);
    EXPECT_EQ(valor(db, "select celular from TRPRUEBA where codigo=1"), QString("099 123"));
}

TEST_P(TablaMaestraEnMotor, ANewRecordSavedTwiceKeepsOneRowAndOneKey)
{
    TablaMaestra t(db, descripcion(true));
    t.preparo();
    // Inserted behind the object's back, so the next key has to come from the table's contents: 7
    // is taken and the new record gets 8.
    ejecuto(db, "insert into TRPRUEBA (codigo, nombre) values (7, 'PREVIO')");

    RegistroMaestro r;
    r.texto("nombre", "NUEVO").bandera("activo", true).fecha("alta", "20240315").real("peso", 12.5);
    // Key 0 asks for a new record and the return value is the key it was given. Passing that key
    // back, as below, updates the same row.
    const int k = t.salvo(0, r);
    EXPECT_EQ(k, 8);
    RegistroMaestro r2;
    // A date of 0.0 means no date: it replaces 20240315 and reads back as empty text. 0.25 has an
    // exact binary form, so it survives the round trip.
    r2.texto("nombre", "NUEVO 2").bandera("activo", false).fecha("alta", 0.0).real("peso", 0.25);
    EXPECT_EQ(t.salvo(k, r2), k);

    // The earlier row 7 plus a single row 8; a second insert would make it 3.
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
    // The table has no such column, so the database rejects the statement. The valid `nombre`
    // beside it must not be stored either.
    malo.texto("nombre", "X").entero("no_existe", 1);
    EXPECT_THROW(t.salvo(0, malo), DbError);
    EXPECT_EQ(filas(db, "TRPRUEBA"), 0);

    // A failure of the step after the UPDATE (child rows) undoes the record too.
    RegistroMaestro bueno;
    bueno.texto("nombre", "Y");
    // The callback runs inside the save and its exception reaches the caller. `bueno` itself is
    // valid, as the last save of this test shows, so the failure comes from the callback alone.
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
    // Cut to 10 characters this is O'HARA Y M. The apostrophe counts once, so the width applies to
    // the text itself and not to its doubled form in SQL.
    r.texto("nombre", "O'HARA Y MUCHO MAS");
    const int k = t.salvo(0, r);
    EXPECT_EQ(t.doy_nombre(k), QString("O'HARA Y M"));
    // The search text holds a quote as well, so lookups need the same doubling as saves.
    EXPECT_EQ(t.doy_codigo("O'HARA Y M"), k);
}

TEST_P(TablaMaestraEnMotor, LookUpsDuplicateTestAndCombo)
{
    TablaMaestra t(db, descripcion(true));
    t.preparo();
    QComboBox cb;
    // A leftover entry, to show that loading clears the combo even when the table has no rows.
    cb.addItem("VIEJO");
    t.cargo_combo(&cb);
    EXPECT_EQ(cb.count(), 0);  // empty table: empty combo

    ejecuto(db, "insert into TRPRUEBA (codigo, nombre) values (1, 'ZETA')");
    ejecuto(db, "insert into TRPRUEBA (codigo, nombre) values (2, 'ALFA')");
    ejecuto(db, "insert into TRPRUEBA (codigo, nombre) values (3, '')");

    EXPECT_EQ(t.doy_codigo("ALFA"), 2);
    // Names match by exact case, and 0 is the answer for no match.
    EXPECT_EQ(t.doy_codigo("alfa"), 0);
    EXPECT_EQ(t.doy_codigo("NADIE"), 0);
    EXPECT_EQ(t.doy_nombre(1), QString("ZETA"));
    // QString compares null and empty as equal, so this accepts either for an unknown key.
    EXPECT_EQ(t.doy_nombre(9), QString());

    // The second argument is the key to leave out of the search. ALFA belongs to key 2, so leaving
    // out 2 finds nothing, while leaving out 0 or 1 finds it.
    EXPECT_FALSE(t.existe_nombre("ALFA", 2));  // its own name
    EXPECT_TRUE(t.existe_nombre("ALFA", 0));   // a new record counts every row
    EXPECT_TRUE(t.existe_nombre("ALFA", 1));
    // The extra condition narrows the search: the only ALFA has key 2, which fails codigo>5.
    EXPECT_FALSE(t.existe_nombre("ALFA", 1, "codigo>5"));

    t.cargo_combo(&cb);
    ASSERT_EQ(cb.count(), 2);  // the empty name is skipped
    // Sorted by name, not key: ALFA (2) comes before ZETA (1). Each item carries its key as data.
    EXPECT_EQ(cb.itemText(0), QString("ALFA"));
    EXPECT_EQ(cb.itemData(0).toInt(), 2);
    EXPECT_EQ(cb.itemText(1), QString("ZETA"));
    // Nothing is preselected after loading.
    EXPECT_EQ(cb.currentIndex(), -1);

    t.elimino(1);
    EXPECT_EQ(t.doy_codigo("ZETA"), 0);
    // Deletes by name, where elimino() above deletes by key.
    t.bajo("ALFA");
    EXPECT_EQ(filas(db, "TRPRUEBA"), 1);  // the row without a name stays
}

TEST_P(TablaMaestraEnMotor, AFailedSeedLeavesNoTableAndNamesIt)
{
    TablaMaestra t(db, descripcion(false));
    try {
        // The first seed is valid and the second names an unknown column, so the failure arrives
        // when the table and one row already exist.
        t.preparo(
            {"insert into TRPRUEBA (codigo, nombre) values (1, 'UNO')", "insert into TRPRUEBA (nada) values (2)"});
        FAIL() << "the seed error must reach the caller";
    } catch (const DbError &e) {
        EXPECT_TRUE(e.message().contains("No se pudo crear la tabla TRPRUEBA")) << e.what();
    }
    // The table itself is undone, not just its rows; otherwise the next preparo() would find it
    // and skip the seeds.
    EXPECT_FALSE(t.existe_tabla());
    // The next start builds it.
    EXPECT_TRUE(t.preparo({"insert into TRPRUEBA (codigo, nombre) values (1, 'UNO')"}));
    EXPECT_EQ(filas(db, "TRPRUEBA"), 1);
}

TEST_P(TablaMaestraEnMotor, ChildRowsAreReplacedWithTheirPositionInOneUnit)
{
    ejecuto(db, "create table TRPRUEBAH (codigo integer, orden integer, texto varchar(20))");
    TVlxQuery q(db);
    // The parent record holds the key values that pick out its children, here codigo=5.
    RegistroMaestro padre;
    padre.entero("codigo", 5);
    auto fila = [](const QString &t) {
        RegistroMaestro r;
        r.texto("texto", t);
        return r;
    };
    // A row of another parent, which none of the replacements may touch.
    ejecuto(db, "insert into TRPRUEBAH values (6, 0, 'OTRO PADRE')");
    reemplazo_hijos(q, hija(), padre, {fila("A"), fila("B"), fila("C")});
    // Positions are written to `orden` counting from 1, so X gets 1 and Y gets 2. The three
    // earlier rows give way to these two.
    reemplazo_hijos(q, hija(), padre, {fila("X"), fila("Y")}, "orden", 1);
    EXPECT_EQ(valor(db, "select count(*) from TRPRUEBAH where codigo=5"), QString("2"));
    EXPECT_EQ(valor(db, "select texto from TRPRUEBAH where codigo=5 and orden=2"), QString("Y"));
    EXPECT_EQ(valor(db, "select texto from TRPRUEBAH where codigo=6"), QString("OTRO PADRE"));

    // A failing row keeps the previous children.
    RegistroMaestro mala;
    mala.entero("no_existe", 1);
    // The good row Z precedes the bad one, so keeping X and Y means the whole replacement is
    // undone, not only the failing row.
    EXPECT_THROW(reemplazo_hijos(q, hija(), padre, {fila("Z"), mala}), DbError);
    EXPECT_EQ(valor(db, "select count(*) from TRPRUEBAH where codigo=5"), QString("2"));
    EXPECT_EQ(valor(db, "select texto from TRPRUEBAH where codigo=5 and orden=1"), QString("X"));
}

// Rows brought from what is stored to what memory holds: only the changed
// columns of the changed rows, one UPDATE per change, found by position or
// by key; anything that cannot be matched so is left to a whole rewrite.
TEST_P(TablaMaestraEnMotor, ChangedChildRowsAreUpdatedInPlaceOrLeftToAWholeRewrite)
{
    static const DescripcionTabla d{"TRPRUEBAK",
                                    "codigo",
                                    {{"codigo", TipoColumna::Entero},
                                     {"grupo", TipoColumna::Entero},
                                     {"orden", TipoColumna::Entero},
                                     {"texto", TipoColumna::Texto, 20},
                                     {"marca", TipoColumna::Bandera}},
                                    {},
                                    {}};
    ejecuto(db,
            "create table TRPRUEBAK (codigo integer, grupo integer, orden integer, texto varchar(20), marca "
            "integer)");
    TVlxQuery q(db);
    const RegistroMaestro padre = RegistroMaestro().entero("codigo", 5);
    const auto fila = [](int grupo, int orden, const QString &t, bool m) {
        return RegistroMaestro().entero("grupo", grupo).entero("orden", orden).texto("texto", t).bandera("marca", m);
    };
    const QList<RegistroMaestro> antes{fila(1, 0, "A", false), fila(1, 1, "B", false), fila(2, 0, "C", false)};
    // Resets the table to a known state before each case. The order column is left empty because
    // these rows carry their own `orden`.
    const auto guardo = [&](const QList<RegistroMaestro> &filas) {
        ejecuto(db, "delete from TRPRUEBAK where codigo in (5, 6)");
        ejecuto(db, "insert into TRPRUEBAK values (6, 1, 0, 'OTRO PADRE', 0)");
        reemplazo_hijos(q, d, padre, filas, {});
    };
    const auto guardadas = [&] {
        QStringList l;
        TVlxQuery c(db);
        // Sorting by codigo puts parent 5 first and the other parent's row last, although codigo
        // itself is not in the output.
        c.Open({"select grupo, orden, texto, marca from TRPRUEBAK order by codigo, grupo, orden"});
        for (; !c.Eof(); c.Next())
            l << QStringList{c.Field(0).AsString(), c.Field(1).AsString(), c.Field(2).AsString(), c.Field(3).AsString()}
                     .join("|");
        return l;
    };
    // These columns tell one row from another within the same parent; orden 0 alone occurs in both
    // groups.
    const QStringList claves{"grupo", "orden"};

    // Nothing changed: no statement.
    guardo(antes);
    {
        // Records the statements sent while it lives, so the block holds only the call being
        // checked.
        Grabador g(db);
        EXPECT_TRUE(actualizo_hijos(q, d, padre, antes, antes, claves));
        EXPECT_TRUE(g.sentencias.isEmpty()) << g.sentencias.join(" | ").toStdString();
    }

    // Two rows of two groups changed alike, one otherwise.
    const QList<RegistroMaestro> ahora{fila(1, 0, "A", true), fila(1, 1, "X", false), fila(2, 0, "C", true)};
    // Rows (1,0) and (2,0) both change marca to 1 and share one UPDATE, with one condition per
    // group. Row (1,1) changes only texto and gets its own. Unchanged columns do not appear.
    compruebo(db, [&] { EXPECT_TRUE(actualizo_hijos(q, d, padre, antes, ahora, claves)); },
              {"update TRPRUEBAK set marca=1\\nwhere (codigo=5 and grupo=1 and orden in (0)) or (codigo=5 and grupo=2 "
               "and orden in (0))\\n",
               "update TRPRUEBAK set texto='X'\\nwhere (codigo=5 and grupo=1 and orden in (1))\\n"});
    EXPECT_EQ(guardadas(), (QStringList{"1|0|A|1", "1|1|X|0", "2|0|C|1", "1|0|OTRO PADRE|0"}));

    // By position: the order column from its first value.
    guardo(antes);
    const QList<RegistroMaestro> sin_orden{RegistroMaestro().texto("texto", "A"),
                                           RegistroMaestro().texto("texto", "B")};
    // Leaves parent 5 with two rows, and the next statement shifts their orden from 0 and 1 to 1
    // and 2, to match a first position of 1.
    ejecuto(db, "delete from TRPRUEBAK where codigo=5 and grupo=2");
    ejecuto(db, "update TRPRUEBAK set orden=orden+1 where codigo=5");
    EXPECT_TRUE(
        actualizo_hijos(q, d, padre, sin_orden, {sin_orden[0], RegistroMaestro().texto("texto", "Y")}, {}, "orden", 1));
    // The second row in the list is found at orden 2 and becomes Y; the rows themselves name
    // neither grupo nor orden.
    EXPECT_EQ(guardadas(), (QStringList{"1|1|A|0", "1|2|Y|0", "1|0|OTRO PADRE|0"}));

    // What cannot be matched: rows added or removed, a key changed, a row
    // that is not stored as `antes` says.
    guardo(antes);
    EXPECT_FALSE(actualizo_hijos(q, d, padre, antes, antes.mid(1), claves));
    EXPECT_FALSE(actualizo_hijos(q, d, padre, antes, {antes[0], antes[1], fila(2, 1, "C", true)}, claves));
    // Row (1,1) is now stored as (1,7), so the change of its text to X finds no row to update.
    ejecuto(db, "update TRPRUEBAK set orden=7 where codigo=5 and grupo=1 and orden=1");
    EXPECT_FALSE(actualizo_hijos(q, d, padre, antes, ahora, claves));
}

TEST_P(TablaMaestraEnMotor, AFailingProbeInsideATransactionLeavesTheUnitUsable)
{
    TablaMaestra t(db, descripcion(true));
    t.preparo();
    {
        // PostgreSQL refuses further statements in a transaction after one fails, until a
        // rollback. A failing probe must therefore undo its own error without losing the insert
        // made before it.
        DBConn::Transaction tx(*db);
        ejecuto(db, "insert into TRPRUEBA (codigo, nombre) values (1, 'ANTES')");
        EXPECT_FALSE(existe_sql(t.cons(), "select nada from TRPRUEBA where codigo=0"));
        // No row has codigo 0, yet the answer is true: the probe tells whether the statement can
        // run, not whether it returns rows.
        EXPECT_TRUE(existe_sql(t.cons(), "select celular from TRPRUEBA where codigo=0"));
        EXPECT_FALSE(existe_sql(t.cons(), "select codigo from NO_EXISTE"));
        ejecuto(db, "insert into TRPRUEBA (codigo, nombre) values (2, 'DESPUES')");
        tx.commit();
    }
    // Both the row from before the probes and the one from after them were committed.
    EXPECT_EQ(filas(db, "TRPRUEBA"), 2);
}
