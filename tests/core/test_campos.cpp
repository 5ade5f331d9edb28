// Columns bound to members through a table's description: the description
// gives each column's type, width and lateness, and the list reads and writes
// by them.
#include <gtest/gtest.h>

#include <QDate>

#include "core/campos.h"
#include "core/fechas.h"
#include "support/base_prueba.h"
#include "support/tablas_prueba.h"

namespace {

// The member types differ from the column types on purpose: tipo_doc is an int and fecha_texto a
// double, yet both are bound to text columns. lineas has no column of its own and only feeds the
// computed lastre.
struct Fila {
    QString nombre;
    int tipo_doc = 0;
    double fecha_texto = 0, fecha = 0, monto = 0;
    bool activo = false;
    QString operacion;
    int lineas = 0;
    int tarde = 0;
};

const DescripcionTabla &tabla_fila()
{
    using T = TipoColumna;
    // codigo is described here but bound to no member in campos_fila, so it never shows up in the
    // assignments. tarde stands in a list apart from the ordinary columns, which is what lets a
    // table without it still be loaded and written.
    static const DescripcionTabla d{"TPRUEBA",
                                    "codigo",
                                    {{"codigo", T::Entero},
                                     {"nombre", T::Texto, 5},
                                     {"tipo_doc", T::Texto, 2},
                                     {"fecha_texto", T::Texto, 8},
                                     {"fecha", T::Fecha},
                                     {"monto", T::Real},
                                     {"activo", T::Bandera},
                                     {"operacion", T::Texto, 1},
                                     {"lastre", T::Bandera}},
                                    {},
                                    {{"tarde", T::Entero, 0, 70}}};
    return d;
}

const Campos<Fila> &campos_fila()
{
    // The order of these bindings is the order of the assignments the first test expects.
    // operacion pairs its member with a function that supplies "A" when the text is empty; lastre
    // has a function and no member, so there is nothing to load into or clear.
    static const Campos<Fila> c{tabla_fila(),
                                {{"nombre", &Fila::nombre},
                                 {"tipo_doc", &Fila::tipo_doc},
                                 {"fecha_texto", &Fila::fecha_texto},
                                 {"fecha", &Fila::fecha},
                                 {"monto", &Fila::monto},
                                 {"activo", &Fila::activo},
                                 {"operacion", &Fila::operacion,
                                  [](const Fila &f) { return f.operacion.isEmpty() ? QString("A") : f.operacion; }},
                                 {"lastre", [](const Fila &f) { return f.lineas == 0; }},
                                 {"tarde", &Fila::tarde}}};
    return c;
}

class CamposDescritos : public PruebaEnMotor {};
EN_AMBOS_MOTORES(CamposDescritos);

}  // namespace

TEST_P(CamposDescritos, WritesEachColumnAsItsDescriptionSaysAndLeavesOutLateOnesTheTableLacks)
{
    Fila f;
    // The width of 5 counts characters before quoting: the text is cut to ABC'D, and only then is
    // the quote doubled, giving 'ABC''D'.
    f.nombre = "ABC'DEFG";
    f.tipo_doc = 7;
    f.fecha_texto = dias_de_fecha(QDate(2024, 3, 5));
    f.fecha = dias_de_fecha(QDate(2024, 3, 6));
    f.monto = 1.5;
    f.activo = true;
    f.tarde = 3;
    TVlxQuery q(db);
    const Campos<Fila> &c = campos_fila();
    EXPECT_EQ(c.tabla(), "TPRUEBA");
    EXPECT_EQ(sql_asignaciones(c.valores(f), q, c.descripcion()),
              "nombre='ABC''D', tipo_doc='7', fecha_texto='20240305', fecha='20240306', monto=1.500000, activo=1, "
              "operacion='A', lastre=1, tarde=3");
    f.operacion = "MX";
    f.lineas = 2;
    // The predicate answers false for every name, yet only tarde drops out, so it has a say over
    // late columns alone. "MX" is cut to width 1, and two lineas turn lastre into 0.
    EXPECT_EQ(sql_asignaciones(c.valores(f, [](const QString &) { return false; }), q, c.descripcion()),
              "nombre='ABC''D', tipo_doc='7', fecha_texto='20240305', fecha='20240306', monto=1.500000, activo=1, "
              "operacion='M', lastre=0");
}

TEST_P(CamposDescritos, LoadsFromAnOlderTableAndNeverReadsNorClearsAComputedColumn)
{
    ejecuto(db,
            "create table TPRUEBA (codigo integer, nombre varchar(5), tipo_doc varchar(2), fecha_texto "
            "varchar(8), fecha varchar(8), monto double precision, activo integer, operacion varchar(1), "
            "lastre integer)");
    ejecuto(db, "insert into TPRUEBA values (1, 'UNO', ' 7', '20240305', '20240306', 2.25, 1, 'M', 1)");
    Fila f;
    // A nonzero start shows that loading leaves the member of an absent column as it was, instead
    // of zeroing it.
    f.tarde = 9;
    // With 4 here lastre would compute to false while the row stores 1, so the stored value
    // visibly has no effect on lineas.
    f.lineas = 4;
    TVlxQuery q(db);
    q.Open({"select * from TPRUEBA"});
    campos_fila().cargo(f, q);
    q.Close();
    EXPECT_EQ(f.nombre, "UNO");
    EXPECT_EQ(f.tipo_doc, 7);
    EXPECT_EQ(f.fecha_texto, dias_de_fecha(QDate(2024, 3, 5)));
    EXPECT_EQ(f.fecha, dias_de_fecha(QDate(2024, 3, 6)));
    EXPECT_EQ(f.monto, 2.25);
    EXPECT_TRUE(f.activo);
    EXPECT_EQ(f.operacion, "M");
    EXPECT_EQ(f.tarde, 9);  // the older table has no such column
    // Clearing goes by the bindings, not by what was loaded: tarde returns to 0, while lineas,
    // bound to no column, keeps its 4.
    campos_fila().limpio(f);
    EXPECT_EQ(f.nombre, "");
    EXPECT_EQ(f.tarde, 0);
    EXPECT_EQ(f.lineas, 4);
}

TEST(CamposDescritosLista, AColumnTheDescriptionLacksOrAMemberOfAnotherTypeIsRefused)
{
    // The extra parentheses keep the macro from splitting the braced list at its commas. One
    // undescribed name is enough to refuse the list, though nombre is valid.
    EXPECT_THROW((Campos<Fila>{tabla_fila(), {{"nombre", &Fila::nombre}, {"sin_describir", &Fila::tarde}}}),
                 std::logic_error);
    EXPECT_THROW((Campos<Fila>{tabla_fila(), {{"monto", &Fila::tipo_doc}}}), std::logic_error);
    EXPECT_THROW((Campos<Fila>{tabla_fila(), {{"fecha", &Fila::activo}}}), std::logic_error);
}
