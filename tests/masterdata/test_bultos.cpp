/*
 * Checks the local copy of the package types against the reference it is filled from, using two
 * separate databases that each hold a DUA00016 table. Every call to `arranco` stands for a program
 * start: a new `bultos_t` over the same two databases, so what an earlier one wrote is still
 * there. The first start creates and fills the copy; later ones fetch the missing codes when a
 * type is first read. Tests change either side directly with SQL and then look at what the object
 * answers.
 */
#include <gtest/gtest.h>

#include <QStringList>
#include <memory>

#include "core/dberror.h"
#include "masterdata/bultos.h"
#include "support/base_prueba.h"

class Bultos : public ::testing::TestWithParam<Motor> {
protected:
    void SetUp() override
    {
        SALTO_SIN_POSTGRES(GetParam());
        mic = std::make_unique<BasePrueba>(GetParam());
        dna = std::make_unique<BasePrueba>(GetParam());
        ejecuto(dna->db(),
                "create table DUA00016 (codigo varchar(3), nombre varchar(42), cod_externo varchar(3), "
                "cod_zezezi varchar(255), granel integer)");
        ejecuto(dna->db(), "insert into DUA00016 values ('CJ','CAJA','C1','CJ-A',0)");
        ejecuto(dna->db(), "insert into DUA00016 values ('PL','PALLET','P1','PL-A',0)");
        ejecuto(dna->db(), "insert into DUA00016 values ('GR','GRANEL','G1','GR-A',1)");
    }
    std::unique_ptr<bultos_t> arranco() { return std::make_unique<bultos_t>(mic->db(), dna->db()); }
    std::unique_ptr<BasePrueba> mic, dna;
};

TEST_P(Bultos, FirstStartCopiesTheReferenceAndLaterStartsKeepLocalChanges)
{
    auto b = arranco();
    EXPECT_EQ(valor(mic->db(), "select count(*) from DUA00016"), QString("3"));
    ASSERT_TRUE(b->cargo("GR"));
    EXPECT_TRUE(b->granel);
    EXPECT_EQ(b->codExterno, QString("G1"));

    // Renamed and deleted locally; a new reference type appears.
    b->nombre = "GRANEL SOLIDO";
    b->modificar();
    b->eliminar("PL");
    ejecuto(dna->db(), "insert into DUA00016 values ('TB','TAMBOR','T1','TB-A',0)");

    // The next run copies it when the types are first read, not at its start.
    b = arranco();
    // Three copied rows less the deleted PL. TB is not here yet because nothing has been read.
    EXPECT_EQ(valor(mic->db(), "select count(*) from DUA00016"), QString("2"));
    EXPECT_EQ(b->doy_nombre("GR"), QString("GRANEL SOLIDO"));
    // The `doy_nombre` call just above fetched PL and TB, giving 2 + 2 = 4. GR was not missing, so
    // its local name survived.
    EXPECT_EQ(valor(mic->db(), "select count(*) from DUA00016"), QString("4"));
    EXPECT_EQ(b->doy_nombre("PL"), QString("PALLET"));  // the reference brings it back
    EXPECT_EQ(b->doy_nombre("TB"), QString("TAMBOR"));
    EXPECT_EQ(b->sincronizo_desde_dna(), 0);
}

TEST_P(Bultos, AStartWhenNothingChangedReadsNoReferenceRow)
{
    // The object is dropped at once; only the table it created and filled matters for the second
    // start.
    arranco();
    // The reference is asked only for the codes the copy lacks.
    QStringList referencia;
    observo_sql([&](const DBConn *c, const QString &sql) {
        // Filtering by connection keeps out the reads of the local table, which has the same name.
        if (c == dna->db() && sql.contains("from DUA00016", Qt::CaseInsensitive))
            referencia << sql;
    });
    auto b = arranco();
    // A start on the existing table reads nothing; the first read of a type does.
    EXPECT_TRUE(referencia.isEmpty()) << referencia.join("\n").toStdString();
    b->doy_nombre("CJ");
    // The observer holds `referencia` by reference, so it has to be removed before that list goes
    // out of scope.
    observo_sql({});
    // The read alone: the connection found the reference table at the first start.
    ASSERT_EQ(referencia.size(), 1) << referencia.join("\n").toStdString();
    // The order of the codes in the list is not fixed, so two orders are accepted.
    EXPECT_TRUE(referencia[0].contains("where codigo not in('CJ','GR','PL')") ||
                referencia[0].contains("where codigo not in('CJ','PL','GR')"))
        << referencia[0].toStdString();
    EXPECT_EQ(b->sincronizo_desde_dna(), 0);
}

TEST_P(Bultos, NewTypeWithAnExistingCodeIsRefused)
{
    auto b = arranco();
    b->inicializar();
    b->codigo = "CJ";
    b->nombre = "OTRA CAJA";
    try {
        b->alta();
        ADD_FAILURE() << "a repeated code was inserted";
    } catch (const AppError &e) {
        EXPECT_EQ(e.message(), QString("Ya existe un tipo de bulto con el codigo CJ"));
    }
    EXPECT_EQ(valor(mic->db(), "select count(*) from DUA00016 where codigo='CJ'"), QString("1"));
    EXPECT_EQ(b->doy_nombre("CJ"), QString("CAJA"));

    // No reset is needed after the refused insert: the same object takes new values and saves
    // them.
    b->codigo = "BL";
    b->nombre = "BOLSA";
    b->granel = true;
    b->alta();
    EXPECT_EQ(b->doy_codigo("BOLSA"), QString("BL"));
    EXPECT_TRUE(b->existe("BL"));
}

TEST_P(Bultos, PrintCodeSaveKeepsTheOtherFields)
{
    auto b = arranco();
    b->inicializar();
    b->codigo = "CJ";
    b->nombre = "CAJA";
    b->codZezezi = "CAJA IMPRESA";
    b->granel = true;
    b->modifico_impresion();
    b->inicializar();
    ASSERT_TRUE(b->cargo("CJ"));
    // `codExterno` was not filled in before the save, yet C1 is still stored, so
    // `modifico_impresion` does not write that field.
    EXPECT_EQ(b->codExterno, QString("C1"));
    EXPECT_EQ(b->codZezezi, QString("CAJA IMPRESA"));
    EXPECT_TRUE(b->granel);
    // With true the answer is the reference's code, with false the one saved locally.
    EXPECT_EQ(b->doy_cod_zezezi("CJ", true), QString("CJ-A"));
    EXPECT_EQ(b->doy_cod_zezezi("CJ", false), QString("CAJA IMPRESA"));
}

TEST_P(Bultos, LookupsOfMissingCodesAndListsOfTypes)
{
    auto b = arranco();
    // An unknown code gives a single space, not an empty text, so callers cannot test the result
    // with `isEmpty`.
    EXPECT_EQ(b->doy_nombre("ZZ"), QString(" "));
    EXPECT_EQ(b->doy_codigo("NADA"), QString());
    EXPECT_FALSE(b->cargo("ZZ"));

    EXPECT_EQ(b->nombres(), QStringList({"CAJA", "GRANEL", "PALLET"}));
    EXPECT_EQ(b->codigos().size(), 3);
    // A type without a name keeps its code and its name at the same position.
    ejecuto(mic->db(), "update DUA00016 set nombre='' where codigo='PL'");
    const bultos_t::CodigosNombres tipos = b->codigos_y_nombres();
    ASSERT_EQ(tipos.codigos.size(), 3);
    ASSERT_EQ(tipos.nombres.size(), 3);
    // Trimmed because the unnamed type may come back from `doy_nombre` as a blank, while its entry
    // in the list is empty.
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(b->doy_nombre(tipos.codigos[i]).trimmed(), tipos.nombres[i]);
    // `nombres` drops the unnamed type, so its positions do not match those of `codigos`; pairing
    // them needs `codigos_y_nombres`.
    EXPECT_EQ(b->nombres(), QStringList({"CAJA", "GRANEL"}));
}

TEST_P(Bultos, AReferenceWithoutTheTableCopiesNothing)
{
    ejecuto(dna->db(), "drop table DUA00016");
    auto b = arranco();
    EXPECT_EQ(valor(mic->db(), "select count(*) from DUA00016"), QString("0"));
}

INSTANTIATE_TEST_SUITE_P(Motores, Bultos, ::testing::Values(Motor::SQLite, Motor::PostgreSQL),
                         [](const auto &i) { return std::string(nombre_motor(i.param)); });
