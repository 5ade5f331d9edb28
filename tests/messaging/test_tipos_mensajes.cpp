/*
 * Checks the look-ups of message types on a real table in both engines. The fixture loads the
 * installation's own rows, adds six whose validity is set around today, and limits the object
 * under test to one program. The tests then ask for the same rows by list, name, code, validity
 * and application text, and finally drop the table to see the errors.
 */
#include <gtest/gtest.h>

#include <QComboBox>
#include <QDate>

#include "core/carga_sql.h"
#include "core/dberror.h"
#include "messaging/te_tipos_mensajes.h"
#include "support/base_prueba.h"
#include "support/ventanas_prueba.h"

namespace {

// Year, month and day without separators sort as text in date order. Counting from today keeps the
// rows' validity the same whenever the tests run.
QString dia(int desde_hoy) { return QDate::currentDate().addDays(desde_hoy).toString("yyyyMMdd"); }

}  // namespace

class TiposMensajesEnMotor : public ::testing::TestWithParam<Motor> {
protected:
    void SetUp() override
    {
        SALTO_SIN_POSTGRES(GetParam());
        base = std::make_unique<BasePrueba>(GetParam());
        db = base->db();
        // The installation's own table and rows, then a small fixture of another program.
        cargo_carpeta_sql(db, QString(DOVEZIRUV_SOURCE_DIR) + "/data/dna");
        // Code 3 ends today and code 1 starts tomorrow, the two edges of the validity. The rows
        // are not in code order, so a list that came out in insertion order would fail. Code 5
        // belongs to another program, and code 6 has a quote in its name.
        const struct {
            int codigo;
            const char *nombre;
            QString desde, hasta;
            const char *programa, *xapp;
        } filas[] = {
            {3, "TERMINA HOY", dia(-30), dia(0), "PRUEBA", "  X3  "},
            {1, "EMPIEZA MANANA", dia(1), dia(30), "PRUEBA", "X1"},
            {2, "VIGENTE", dia(-1), dia(1), "PRUEBA", "X2"},
            {4, "VENCIDO", dia(-30), dia(-1), "PRUEBA", ""},
            {5, "DE OTRO", dia(-30), dia(30), "OTRO", "X5"},
            {6, "O'HIGGINS", dia(-30), dia(30), "PRUEBA", ""},
        };
        // The quote in the name is doubled for the SQL literal: O'HIGGINS is inserted as
        // 'O''HIGGINS'.
        for (const auto &f : filas)
            ejecuto(db, QString("insert into TR600115 (codigo, nombre, desde, hasta, programa, xapp) values "
                                "(%1, '%2', '%3', '%4', '%5', '%6')")
                            .arg(f.codigo)
                            .arg(QString(f.nombre).replace("'", "''"), f.desde, f.hasta, f.programa, f.xapp));
        t = std::make_unique<te_tipos_mensajes_t>(db);
        t->programa = "PRUEBA";
    }
    std::unique_ptr<BasePrueba> base;
    DBConn *db = nullptr;
    std::unique_ptr<te_tipos_mensajes_t> t;
};

INSTANTIATE_TEST_SUITE_P(Motores, TiposMensajesEnMotor, ::testing::Values(Motor::SQLite, Motor::PostgreSQL),
                         [](const auto &i) { return std::string(nombre_motor(i.param)); });

TEST_P(TiposMensajesEnMotor, ComboListsTheProgramsTypesValidTodayInCodeOrderWithoutSelection)
{
    QComboBox combo;
    combo.addItems({"viejo"});
    t->cargo_combo(&combo);
    // Codes 2, 3 and 6, in that order. The entry already in the combo is gone, so a load replaces
    // the list and does not add to it.
    EXPECT_EQ(textos_combo(combo), QStringList({"VIGENTE", "TERMINA HOY", "O'HIGGINS"}));
    EXPECT_EQ(combo.currentIndex(), -1);

    // The rows the installation brings for this program fill the combo of a new installation.
    te_tipos_mensajes_t propio(db);
    EXPECT_EQ(propio.programa, QString("CARVANT"));
    propio.cargo_combo(&combo);
    EXPECT_GE(combo.count(), 1);
}

TEST_P(TiposMensajesEnMotor, NameAndCodeLookUpsIgnoreValidityButNotTheProgram)
{
    struct {
        int codigo;
        QString nombre;
    } casos[] = {{1, "EMPIEZA MANANA"}, {4, "VENCIDO"}, {2, "VIGENTE"}, {6, "O'HIGGINS"}, {5, ""}, {99, ""}};
    for (const auto &k : casos) {
        EXPECT_EQ(t->doy_nombre(k.codigo), k.nombre) << k.codigo;
        // Codes 5 and 99 both give an empty name, from which no code could be found again, so only
        // the named ones are looked up in reverse.
        if (!k.nombre.isEmpty()) {
            EXPECT_EQ(t->doy_codigo(k.nombre), k.codigo) << k.nombre.toStdString();
        }
    }
    EXPECT_EQ(t->doy_codigo("DE OTRO"), 0);
    EXPECT_EQ(t->doy_codigo("NO EXISTE"), 0);
    EXPECT_EQ(t->doy_codigo(""), 0);
}

TEST_P(TiposMensajesEnMotor, EnabledAndCurrentTypeFollowTheValidityDays)
{
    EXPECT_TRUE(t->esta_habilitado(3));  // last day today
    EXPECT_TRUE(t->esta_habilitado(2));
    EXPECT_FALSE(t->esta_habilitado(1));  // from tomorrow
    EXPECT_FALSE(t->esta_habilitado(4));  // ended yesterday
    EXPECT_FALSE(t->esta_habilitado(5));  // another program's
    const int vigente = t->tipo_de_envio_vigente();
    // Three types are valid today and the test does not fix which is chosen, so each of them is
    // accepted.
    EXPECT_TRUE(vigente == 2 || vigente == 3 || vigente == 6) << vigente;
    t->programa = "NINGUNO";
    EXPECT_EQ(t->tipo_de_envio_vigente(), -1);
}

TEST_P(TiposMensajesEnMotor, ApplicationTextIsTheOneOfTheCodeAsked)
{
    EXPECT_EQ(t->doy_xapp(4), QString(""));
    // The row holds "  X3  ", with spaces on both sides.
    EXPECT_EQ(t->doy_xapp(3), QString("X3"));  // trimmed
    EXPECT_EQ(t->doy_xapp(2), QString("X2"));
    EXPECT_EQ(t->doy_xapp(99), QString(""));
    EXPECT_EQ(t->doy_xapp(5), QString(""));  // another program's type
    // Each code is read once: a later change of the table is not seen.
    ejecuto(db, "update TR600115 set xapp='NUEVO' where codigo=2");
    // Code 2 was asked for before the update, so its first answer, X2, comes back and not NUEVO.
    EXPECT_EQ(t->doy_xapp(2), QString("X2"));
    EXPECT_EQ(t->doy_xapp(3), QString("X3"));
}

TEST_P(TiposMensajesEnMotor, WithoutTheTableEveryOperationRaisesTheDatabaseError)
{
    // Each test has a BasePrueba of its own, built in SetUp. The object was made while the table
    // still existed, so the errors come from the calls themselves.
    ejecuto(db, "drop table TR600115");
    QComboBox combo;
    EXPECT_THROW(t->cargo_combo(&combo), DbError);
    EXPECT_THROW(t->doy_nombre(1), DbError);
    EXPECT_THROW(t->doy_codigo("X"), DbError);
    EXPECT_THROW(t->tipo_de_envio_vigente(), DbError);
}
