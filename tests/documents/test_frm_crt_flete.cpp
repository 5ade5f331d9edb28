// The freight legs of the CRT window: percentages compared in hundredths,
// amounts in cents.
#include <gtest/gtest.h>

#include "core/numeros.h"
#include "documents/ui/desglose_flete.h"
#include "support/qt_gtest.h"

namespace {

// Amounts and percentages are compared as text with two decimals, so binary noise in a double such
// as 1000 * 33.33 / 100 cannot fail a test.
QString dos(double v) { return formato_decimales(v, 2); }

// The percentages must add up to 100 at two decimals: 33.33 + 33.33 + 33.34 passes, while three
// times 33.33 gives 99.99 and is refused. With two legs fixed, a single message naming one of them
// is expected.
TEST(DesgloseFlete, AmountsFromPercentages)
{
    const struct {
        double flete;
        std::array<double, 3> porc;
        std::array<bool, 3> fijo;
        QString mensaje;
        std::array<const char *, 3> importes;
    } casos[] = {
        {1000, {33.33, 33.33, 33.34}, {}, "", {"333.30", "333.30", "333.40"}},
        {1000, {33.3, 33.3, 33.4}, {}, "", {"333.00", "333.00", "334.00"}},
        {1000, {33.33, 33.33, 33.33}, {}, "Los porcentajes deben sumar 100", {}},
        {0, {10, 30, 60}, {}, "Debe ingresar el flete", {}},
        {1000, {10, 30, 60}, {false, true, true}, "Monto de Flete Nacional esta fijado. No se puede recalcular", {}},
    };
    for (const auto &c : casos) {
        DesgloseFlete d;
        d.porcentaje = c.porc;
        d.fijo = c.fijo;
        EXPECT_EQ(calculo_importes(c.flete, d), c.mensaje);
        // Rows that expect a message leave their amounts as null pointers, so the amounts are read
        // only when the message is empty.
        if (c.mensaje.isEmpty()) {
            for (size_t i = 0; i < 3; ++i) {
                EXPECT_EQ(dos(d.importe[i]), c.importes[i]) << i;
            }
        }
    }
}

// The fixed amounts are taken off the freight and the rest is shared in proportion to the free
// legs' percentages. With 100 of 1000 fixed, 900 remains; 60 and 30 split it 2 to 1 into 600 and
// 300, and so do 50 and 25, which end up as 60% and 30%. As doubles, 0.1 + 0.2 is slightly more
// than 0.3, yet that row must not be reported as exceeding the freight.
TEST(DesgloseFlete, PercentagesFromFixedLegs)
{
    const struct {
        double flete;
        std::array<double, 3> porc, importe;
        std::array<bool, 3> fijo;
        QString mensaje;
        std::array<const char *, 3> porc_final, importe_final;
    } casos[] = {
        // The crossing fixed at 100 of 1000: the others keep their share of the rest.
        {1000,
         {0, 60, 30},
         {100, 0, 0},
         {true, false, false},
         "",
         {"10.00", "60.00", "30.00"},
         {"100.00", "600.00", "300.00"}},
        {1000,
         {0, 50, 25},
         {100, 0, 0},
         {true, false, false},
         "",
         {"10.00", "60.00", "30.00"},
         {"100.00", "600.00", "300.00"}},
        // Fixed legs adding up exactly to the freight leave the free leg alone.
        {0.3,
         {0, 0, 55},
         {0.1, 0.2, 7},
         {true, true, false},
         "",
         {"33.33", "66.67", "55.00"},
         {"0.10", "0.20", "7.00"}},
        {100,
         {0, 0, 0},
         {60, 50, 0},
         {true, true, false},
         "El Monto fijado es mayor que el valor total del flete",
         {},
         {}},
        {100, {}, {0, 50, 0}, {true, false, false}, "Debe declarar valor de Cruce", {}, {}},
        {100, {}, {}, {}, "Debe fijar alguno de los valores", {}, {}},
        {0, {}, {10, 0, 0}, {true, false, false}, "Debe ingresar el flete", {}, {}},
    };
    for (const auto &c : casos) {
        // Every row starts from a fresh breakdown, as the calculation writes its results into the
        // same object it reads.
        DesgloseFlete d;
        d.porcentaje = c.porc;
        d.importe = c.importe;
        d.fijo = c.fijo;
        EXPECT_EQ(recalculo_porcentajes(c.flete, d), c.mensaje);
        // As above, rows that expect a message have null expected texts. On success both arrays
        // are checked, because a fixed leg gets a new percentage and a free leg a new amount.
        if (c.mensaje.isEmpty())
            for (size_t i = 0; i < 3; ++i) {
                EXPECT_EQ(dos(d.porcentaje[i]), c.porc_final[i]) << i;
                EXPECT_EQ(dos(d.importe[i]), c.importe_final[i]) << i;
            }
    }
}

}  // namespace
