/*
 * Checks how an itinerary is stored and read back for one departure, destination and office.
 * Saving joins the lines, cuts the text into rows of up to 240 characters, three at most, and
 * replaces what the same key held; loading returns the pieces in order. The `ruta_t` constructor
 * prepares the table, so a test that changes the table by hand must build a new object afterwards.
 */
#include <gtest/gtest.h>

#include <memory>

#include "masterdata/ruta.h"
#include "support/base_prueba.h"

class Rutas : public ::testing::TestWithParam<Motor> {
protected:
    void SetUp() override
    {
        SALTO_SIN_POSTGRES(GetParam());
        base = std::make_unique<BasePrueba>(GetParam());
        r = std::make_unique<ruta_t>(base->db());
    }
    std::unique_ptr<BasePrueba> base;
    std::unique_ptr<ruta_t> r;
};

TEST_P(Rutas, LongItineraryIsStoredInPiecesOf240)
{
    // 300 characters make two rows, of 240 and 60, and loading returns them as two pieces.
    const QString texto = QString(240, 'A') + QString(60, 'B');
    ASSERT_TRUE(r->salvo(1, 2, {texto}, 5));
    EXPECT_EQ(valor(base->db(), "select count(*) from TR600117"), QString("2"));
    QStringList l;
    ASSERT_TRUE(r->cargo(1, 2, l, 5));
    EXPECT_EQ(l, QStringList({QString(240, 'A'), QString(60, 'B')}));
}

TEST_P(Rutas, MemoLinesAreJoinedByBlanksAndSavingReplaces)
{
    ASSERT_TRUE(r->salvo(1, 2, {"  POR RUTA 5", "HASTA FRONTERA  "}, 0));
    QStringList l{"sin tocar"};
    ASSERT_TRUE(r->cargo(1, 2, l, 0));
    EXPECT_EQ(l, QStringList({"POR RUTA 5 HASTA FRONTERA"}));

    ASSERT_TRUE(r->salvo(1, 2, {}, 0));  // an empty itinerary only deletes
    EXPECT_EQ(valor(base->db(), "select count(*) from TR600117"), QString("0"));
    l = QStringList{"sin tocar"};
    // A load that finds nothing returns false and leaves the caller's list alone.
    EXPECT_FALSE(r->cargo(1, 2, l, 0));
    EXPECT_EQ(l, QStringList({"sin tocar"}));
}

TEST_P(Rutas, EachOfficeKeepsItsOwnRouteAndNoOfficeDoesNotMixThem)
{
    ASSERT_TRUE(r->salvo(1, 2, {"POR ADUANA 5"}, 5));
    ASSERT_TRUE(r->salvo(1, 2, {"POR ADUANA 7"}, 7));
    QStringList l;
    // No office (0) is a key of its own, so the routes of offices 5 and 7 are not offered for it.
    EXPECT_FALSE(r->cargo(1, 2, l, 0));
    EXPECT_TRUE(l.isEmpty());
    ASSERT_TRUE(r->salvo(1, 2, {"SIN ADUANA"}, 0));
    ASSERT_TRUE(r->cargo(1, 2, l, 0));
    EXPECT_EQ(l, QStringList({"SIN ADUANA"}));
    ASSERT_TRUE(r->cargo(1, 2, l, 7));
    EXPECT_EQ(l, QStringList({"POR ADUANA 7"}));
    EXPECT_EQ(valor(base->db(), "select count(*) from TR600117"), QString("3"));

    // An own office (negative code) neither replaces nor reads the route without office.
    ASSERT_TRUE(r->salvo(1, 2, {"POR ADUANA PROPIA"}, -3));
    ASSERT_TRUE(r->cargo(1, 2, l, -3));
    EXPECT_EQ(l, QStringList({"POR ADUANA PROPIA"}));
    ASSERT_TRUE(r->cargo(1, 2, l, 0));
    EXPECT_EQ(l, QStringList({"SIN ADUANA"}));
}

TEST_P(Rutas, TextBeyondThreePiecesIsRefusedAndTheStoredRouteStays)
{
    ASSERT_TRUE(r->salvo(1, 2, {"ANTERIOR"}, 0));
    // 720 is three times 240 and just fits; one character more would need a fourth row.
    EXPECT_TRUE(r->salvo(3, 4, {QString(720, 'X')}, 0));
    EXPECT_FALSE(r->salvo(1, 2, {QString(721, 'X')}, 0));
    QStringList l;
    ASSERT_TRUE(r->cargo(1, 2, l, 0));
    EXPECT_EQ(l, QStringList({"ANTERIOR"}));
    ruta_t otra(base->db());  // a second start changes nothing
    ASSERT_TRUE(otra.cargo(3, 4, l, 0));
    EXPECT_EQ(l.size(), 3);
}

TEST_P(Rutas, AnOlderNarrowTextColumnIsWidenedToHoldAWholePiece)
{
    r.reset();
    ejecuto(base->db(), "drop table TR600117");
    ejecuto(base->db(), "create table TR600117 (partida integer,destino integer,orden integer,texto varchar(100))");
    // PostgreSQL refuses 240 characters in a varchar(100), so the constructor has to widen the
    // column before the save. SQLite does not enforce the length.
    r = std::make_unique<ruta_t>(base->db());
    ASSERT_TRUE(r->salvo(1, 2, {QString(240, 'A')}, 0));
    QStringList l;
    ASSERT_TRUE(r->cargo(1, 2, l, 0));
    EXPECT_EQ(l, QStringList({QString(240, 'A')}));
}

INSTANTIATE_TEST_SUITE_P(Motores, Rutas, ::testing::Values(Motor::SQLite, Motor::PostgreSQL),
                         [](const auto &i) { return std::string(nombre_motor(i.param)); });
