/*
 * Exercises a consolidation (header, DUAs with their seals, deposits) through the database on each
 * engine: saving, loading, refusing, registering, deleting and upgrading. Every test but the
 * upgrade one starts by filling the object with the same sample data and saving it. From there the
 * stored rows are compared as text, or a second object is loaded from the same connection to stand
 * for another workstation. Code 0 means not stored, and a successful save assigns a positive one.
 * Refusals arrive as AppError, and the tests then check that the tables did not change.
 */
#include <gtest/gtest.h>

#include <memory>

#include "core/actualizaciones.h"
#include "core/carga_sql.h"
#include "core/dberror.h"
#include "documents/consolidado.h"
#include "support/tablas_prueba.h"
#include "support/vuelcos_prueba.h"

namespace {

class Consolidacion : public PruebaEnMotor {
protected:
    void SetUp() override
    {
        // The base goes first because it provides db. A skip raised there only returns from the
        // base's own SetUp, so it has to be asked for here before db is used.
        PruebaEnMotor::SetUp();
        if (IsSkipped())
            return;
        c = std::make_unique<Consolidado_t>(db);
    }
    // DUAs 123456, 800001 and 45 (two seals on the first), two deposits.
    void lleno(Consolidado_t &k)
    {
        // Starts from a clean object, so the lists hold just what is added below. The texts carry
        // &, < and > to show that such characters survive a save and a load.
        k.inicializar();
        k.Nombre = "Viaje <1> & 2";
        k.MatriculaTractora = "ABC&1234";
        k.MatriculaRemolque = "R<1";
        k.InicioViaje = QDateTime(QDate(2024, 3, 5), QTime(0, 0));
        // Neither ascending nor descending, so rows that come back in this order prove that the
        // position was stored and not a sort by number.
        const int numeros[] = {123456, 800001, 45};
        for (int n : numeros) {
            TDuaConsolidado *d = k.Duas.add();
            d->dua = n;
            d->ano = 2024;
            d->zezezi = 7;
        }
        TPrecinto *p = k.Duas.get_item(0)->Precintos.add();
        p->tipo = "1";
        p->numero = "S&1";
        p = k.Duas.get_item(0)->Precintos.add();
        p->tipo = "2";
        p->numero = "S2";
        k.Depositos.add()->codigo = "D<1";
        k.Depositos.add()->codigo = "D2";
    }
    // Built in SetUp because it needs db; stays null when the test is skipped.
    std::unique_ptr<Consolidado_t> c;
};

TEST_P(Consolidacion, SaveAndLoadKeepOrderSealsAndDeposits)
{
    lleno(*c);
    c->salvo();
    const int cod = c->codigo;
    ASSERT_GT(cod, 0);
    // orden is the DUA's position in the list, counted from 0.
    EXPECT_EQ(filas(db, "select orden, dua from TR600122 order by orden"),
              QStringList({"0|123456", "1|800001", "2|45"}));
    // A seal is tied to its DUA by orden, and item is its own position within that DUA: "0|1|S2"
    // is the second seal of the first DUA.
    EXPECT_EQ(filas(db, "select orden, item, numero from TR600124 order by orden, item"),
              QStringList({"0|0|S&1", "0|1|S2"}));

    // A separate object, so the values checked can only come from the database and not from what c
    // still has in memory.
    Consolidado_t otro(db);
    ASSERT_TRUE(otro.Cargo(cod));
    EXPECT_EQ(otro.Nombre, "Viaje <1> & 2");
    EXPECT_EQ(otro.MatriculaTractora, "ABC&1234");
    EXPECT_EQ(otro.InicioViaje.date(), QDate(2024, 3, 5));
    EXPECT_EQ(otro.Accion, "A");
    EXPECT_EQ(otro.Operacion, "CON");
    EXPECT_FALSE(otro.Numerado);
    ASSERT_EQ(otro.Duas.Count(), 3);
    EXPECT_EQ(otro.Duas.get_item(1)->dua, 800001);
    EXPECT_EQ(otro.Duas.get_item(2)->zezezi, 7);
    ASSERT_EQ(otro.Duas.get_item(0)->Precintos.Count(), 2);
    EXPECT_EQ(otro.Duas.get_item(0)->Precintos.get_item(1)->numero, "S2");
    EXPECT_EQ(otro.Duas.get_item(1)->Precintos.Count(), 0);
    ASSERT_EQ(otro.Depositos.Count(), 2);
    EXPECT_EQ(otro.Depositos.get_item(0)->codigo, "D<1");
    EXPECT_EQ(otro.Depositos.get_item(1)->codigo, "D2");

    // A second save rewrites the children instead of adding to them.
    otro.Duas.Delete(0);
    // With the first DUA gone the other two move up to positions 0 and 1. Both seals belonged to
    // it, so the seal table ends empty.
    otro.salvo();
    EXPECT_EQ(filas(db, "select orden, dua from TR600122 order by orden"), QStringList({"0|800001", "1|45"}));
    EXPECT_EQ(filas(db, "select count(*) from TR600124"), QStringList({"0"}));

    // A missing code leaves a new consolidation.
    EXPECT_FALSE(otro.Cargo(cod + 100));
    EXPECT_EQ(otro.codigo, 0);
    EXPECT_EQ(otro.Duas.Count(), 0);
}

TEST_P(Consolidacion, BadContentAndDuplicateNameAreRefusedWithNothingSaved)
{
    // This stored copy holds the name that the "same name" case runs into.
    lleno(*c);
    c->salvo();
    struct Caso {
        const char *que;
        std::function<void(Consolidado_t &)> cambio;
        const char *mensaje;
    };
    // Every case also repeats the stored name, yet the first five expect their own message, so the
    // content must be checked ahead of the name. In "twice" the third DUA becomes 123456 with the
    // same ano and zezezi as the first. A seal number of one space counts as missing.
    const std::vector<Caso> casos = {
        {"empty", [](Consolidado_t &k) { k.Duas.Clear(); }, "no tiene Duas"},
        {"seven digits", [](Consolidado_t &k) { k.Duas.get_item(1)->dua = 1234567; }, "de 1 a 6 cifras"},
        {"year 0", [](Consolidado_t &k) { k.Duas.get_item(1)->ano = 0; }, "año"},
        {"twice", [](Consolidado_t &k) { k.Duas.get_item(2)->dua = 123456; }, "dos veces"},
        {"seal", [](Consolidado_t &k) { k.Duas.get_item(0)->Precintos.get_item(0)->numero = " "; }, "sin numero"},
        {"same name", [](Consolidado_t &) {}, "Ya existe otro consolidado"},
    };
    for (const Caso &caso : casos) {
        Consolidado_t k(db);
        lleno(k);
        caso.cambio(k);
        try {
            k.salvo();
            ADD_FAILURE() << caso.que << ": saved";
        } catch (const AppError &e) {
            EXPECT_TRUE(QString::fromStdString(e.what()).contains(QString::fromUtf8(caso.mensaje))) << caso.que;
        }
        // A refused save must not leave a code behind, or the object would pass for a stored one.
        EXPECT_EQ(k.codigo, 0) << caso.que;
    }
    // One header and three DUAs are those of the first save alone.
    EXPECT_EQ(filas(db, "select count(*) from TR600121"), QStringList({"1"}));
    EXPECT_EQ(filas(db, "select count(*) from TR600122"), QStringList({"3"}));
}

TEST_P(Consolidacion, DeleteNumberAndPendingLists)
{
    lleno(*c);
    c->salvo();
    Consolidado_t b(db);
    lleno(b);
    b.Nombre = "Otro";
    b.salvo();
    const QList<OpcionClave> pendientes = c->opciones_envios();
    ASSERT_EQ(pendientes.size(), 2);
    EXPECT_EQ(pendientes[0].texto, "Otro");
    EXPECT_EQ(pendientes[0].clave, QVariant(b.codigo));

    // Registered: nothing pending, left out of the send list; deleting it marks "B".
    c->Numerar(true, "V-9");
    EXPECT_EQ(filas(db, "select numerado, numeroviaje from TR600121 where codigo=" + QString::number(c->codigo)),
              QStringList({"1|V-9"}));
    EXPECT_EQ(c->opciones_envios().size(), 1);
    // Loaded again so that the flags checked come from the row and eliminar works on its current
    // state; registering makes copies loaded earlier out of date.
    c->Cargo(c->codigo);
    EXPECT_TRUE(c->Numerado);
    EXPECT_EQ(c->Accion, "");
    c->eliminar();
    EXPECT_EQ(filas(db, "select accion from TR600121 where codigo=" + QString::number(c->codigo)), QStringList({"B"}));

    // Not registered: its rows go.
    b.eliminar();
    // What remains is c's header, kept and marked, with its three DUAs. Its name is still found
    // afterwards, while a name with no row gives 0.
    EXPECT_EQ(filas(db, "select count(*) from TR600121"), QStringList({"1"}));
    EXPECT_EQ(filas(db, "select count(*) from TR600122"), QStringList({"3"}));
    EXPECT_EQ(c->doy_id_por_nombre("Viaje <1> & 2"), c->codigo);
    EXPECT_EQ(c->doy_id_por_nombre("Otro"), 0);
}

// A save (or a deletion) over a consolidation that another workstation
// changed, registered or deleted since it was loaded is refused and writes
// nothing.
TEST_P(Consolidacion, ASaveOverAChangeMadeElsewhereIsRefused)
{
    lleno(*c);
    c->salvo();
    const int cod = c->codigo;
    struct Caso {
        const char *que;
        std::function<void(Consolidado_t &otro)> cambio;
        const char *mensaje;
    };
    // The cases run in order over the same stored row, so "deleted" has to be last: nothing is
    // left to load after it.
    const std::vector<Caso> casos = {
        {"saved",
         [](Consolidado_t &o) {
             o.MatriculaRemolque = "OTRA";
             o.salvo();
         },
         "modificado en otro puesto"},
        {"registered", [](Consolidado_t &o) { o.Numerar(true, "V-1"); }, "modificado en otro puesto"},
        {"deleted", [](Consolidado_t &o) { o.eliminar(); }, "eliminado en otro puesto"},
    };
    for (const Caso &caso : casos) {
        SCOPED_TRACE(caso.que);
        // Both copies are loaded before the change, which leaves mio holding the older state.
        Consolidado_t mio(db), otro(db);
        ASSERT_TRUE(mio.Cargo(cod));
        ASSERT_TRUE(otro.Cargo(cod));
        caso.cambio(otro);
        // Taken after the other station's change, so the comparison shows that mio added nothing
        // to it. mio alters both the header and the DUA list, so a partial write to either table
        // would show.
        const QStringList antes = filas(db, "select * from TR600121") + filas(db, "select * from TR600122");
        mio.MatriculaTractora = "MIA";
        mio.Duas.Delete(0);
        try {
            mio.salvo();
            ADD_FAILURE() << "saved";
        } catch (const AppError &e) {
            EXPECT_TRUE(e.message().contains(caso.mensaje)) << e.message().toStdString();
        }
        EXPECT_EQ(filas(db, "select * from TR600121") + filas(db, "select * from TR600122"), antes);
        if (QString(caso.que) == "deleted")
            break;
        // Nor is the copy deleted: its rows may be what customs registered meanwhile.
        try {
            mio.eliminar();
            ADD_FAILURE() << "deleted";
        } catch (const AppError &e) {
            EXPECT_TRUE(e.message().contains(caso.mensaje)) << e.message().toStdString();
        }
        EXPECT_EQ(filas(db, "select * from TR600121") + filas(db, "select * from TR600122"), antes);
        // Loaded again, it saves.
        ASSERT_TRUE(mio.Cargo(cod));
        // After the "registered" case the loaded flag is true. It is cleared so that the next case
        // deletes an unregistered consolidation, whose rows go, instead of one that is only marked
        // "B".
        mio.Numerado = false;
        mio.salvo();
    }
}

// Consolidation tables made before the version column get it from its
// upgrade step and end like a new database's.
TEST_P(Consolidacion, OlderTablesGetTheVersionColumnFromTheChain)
{
    // A second database on the same engine, given the older tables by hand; the fixture's db
    // serves as the new one to compare with.
    BasePrueba vieja(GetParam());
    DBConn *v = vieja.db();
    cargo_carpeta_sql(v, QStringLiteral(DOVEZIRUV_SOURCE_DIR "/data/mic"));
    ejecuto(v,
            "create table TR600121 (codigo integer, nombre varchar(50), MatriculaTractora varchar(50), "
            "MatriculaRemolque varchar(50), MatriculaSemiRemolque varchar(50), InicioViaje varchar(8), "
            "Accion varchar(2), Operacion varchar(5), NumeroViaje varchar(50), numerado integer)");
    ejecuto(v, "create unique index TR600121PX on TR600121 (codigo)");
    ejecuto(v,
            "create table TR600122 (codigo integer, orden integer, dua integer, ano integer, zezezi integer, "
            "operacion varchar(3))");
    ejecuto(v, "create table TR600123 (codigo integer, orden integer, deposito varchar(10))");
    ejecuto(v,
            "create table TR600124 (codigo integer, orden integer, item integer, tipo varchar(5), "
            "numero varchar(50))");
    ejecuto(v, "insert into TR600121 (codigo, nombre, Accion, Operacion, numerado) values (1, 'Viejo', 'A', 'CON', 0)");
    ejecuto(v, "insert into TR600122 (codigo, orden, dua, ano, zezezi, operacion) values (1, 0, 45, 2024, 1, '')");
    Consolidado_t k(v);
    {
        // ult starts at 0, so the whole chain is pending, and it is updated by reference to the
        // last step done. The block destroys the queries before k works on the same connection.
        TVlxQuery act(v), act1(v), exec(v);
        int ult = 0;
        Actualizador a(act, act1, exec, nullptr, ult);
        a.ejecuto_pendientes();
        ASSERT_EQ(ult, Actualizador::kUltimoPaso);
    }
    EXPECT_EQ(esquema(v, "TR600121", u'|'), esquema(db, "TR600121", u'|'));
    ASSERT_TRUE(k.Cargo(1));
    k.MatriculaTractora = "ABC";
    k.salvo();
    // The old row was inserted without a version, and its first save leaves it at 1.
    EXPECT_EQ(filas(v, "select MatriculaTractora, version from TR600121"), QStringList({"ABC|1"}));
}

EN_AMBOS_MOTORES(Consolidacion);

}  // namespace
