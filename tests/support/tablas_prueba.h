#pragma once
#include <QStringList>
#include <memory>

#include <gtest/gtest.h>

#include "support/base_prueba.h"

// A fresh database of the test's engine (the parameter) for each test; the
// PostgreSQL run is skipped when no cluster is at hand. A fixture with set-up
// of its own calls PruebaEnMotor::SetUp() first and returns when IsSkipped().
//
// `db` is the operational database; db_dna() the customs reference database,
// a database of its own on a connection of its own, as an installation has
// them (made at first use). A reference table goes into db_dna(), never into
// `db`.
class PruebaEnMotor : public ::testing::TestWithParam<Motor> {
protected:
    void SetUp() override;
    DBConn *db_dna();
    std::unique_ptr<BasePrueba> base;
    DBConn *db = nullptr;

private:
    std::unique_ptr<BasePrueba> base_dna_;
};

// Runs the fixture's tests on SQLite and on PostgreSQL, each named after its engine.
#define EN_AMBOS_MOTORES(fixture)                                                                   \
    INSTANTIATE_TEST_SUITE_P(Motores, fixture, ::testing::Values(Motor::SQLite, Motor::PostgreSQL), \
                             [](const auto &i) { return std::string(nombre_motor(i.param)); })

// Creates `definicion` ("NAME (columns...)") and inserts one row per entry of
// `filas` (the text between the parentheses of "values (...)").
void creo_tabla(DBConn *db, const QString &definicion, const QStringList &filas = {});

// The reference countries table (DUA00007) and the personal document types
// (TR600112) with the columns the windows read, holding `filas`.
void creo_paises(DBConn *db, const QStringList &filas);
void creo_tipos_documento(DBConn *db, const QStringList &filas);

// The menu tables (TRMENU01 entries, TRMENU02 captions) as an installation may
// have them: no key, so that broken data (a repeated id) can be stored too.
void creo_tablas_menu(DBConn *db);
