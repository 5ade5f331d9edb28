#pragma once
// The boxes of a manifest's sheets whose text the composition decides in
// code over what their composition row holds, by box name, and why in the
// user's words. The composition uses the table to know which boxes it sets;
// the composition window shows the reason at the box's row, so that a user
// editing that row sees why the printout does not follow it. A CRT's boxes
// (type 2) are composed from their rows alone.
#include <QString>

enum class CajaDecidida {
    // clang-format off
    Ninguna,
    NumeroHoja,    // "k/S": the sheet over the number of sheets
    TipoBulto,     // the package kind the CRT's lines share, "PKG" when they differ
    Mercaderia,    // one group of lines per manifest line of the CRT
    SumaHoja1,     // a continuation sheet's sums, carried totals and totals
    SumaHoja2,
    Arrastre1,
    Arrastre2,
    Total1,
    Total2,
    Registro,      // the customs number and registration date, for print type 1
};
// clang-format on

// What the code decides of box `nombre` in a composition of type `tipo`
// (1 a manifest's face sheet, 3 and 4 its CRT places, 2 a CRT).
CajaDecidida caja_decidida(int tipo, const QString &nombre);
// Why the box does not follow its row; empty for `Ninguna`.
QString motivo_caja_decidida(CajaDecidida c);
