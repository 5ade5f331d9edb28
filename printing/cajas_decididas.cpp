/*
 * Decides which printed boxes get their value from the program rather than from their stored
 * definition, and gives the Spanish explanation of each case. The sheet composition asks for a
 * box's class by document type and box name, then overwrites the composed text accordingly. Both
 * functions are pure lookups over fixed tables, so the order of calls does not matter. Names match
 * exactly, case included, and an unlisted name yields Ninguna, which leaves the definition in
 * force.
 */
#include "printing/cajas_decididas.h"

#include <QHash>

CajaDecidida caja_decidida(int tipo, const QString &nombre)
{
    // A CRT printed on its own (type 2) stops here, so its CAMPO5-0 prints as defined.
    if (tipo != 1 && tipo != 3 && tipo != 4)
        return CajaDecidida::Ninguna;
    // With 4 CRT places there are 4 / 2 + 1 = 3 sheets, numbered "1/3" to "3/3".
    if (nombre == "CAMPO5-0")
        return CajaDecidida::NumeroHoja;
    if (nombre == "CAMPO4-0" || nombre == "CAMPO6-0")
        return CajaDecidida::Registro;
    // CRT place names count only for types 3 and 4: CAMPO38-0 is Ninguna in a type 1 composition
    // but Mercaderia in type 3.
    if (tipo == 1)
        return CajaDecidida::Ninguna;
    // The places of the CRTs: the first place of a sheet names its boxes
    // "-0", "-1", ...; the second adds a "B".
    static const QHash<QString, CajaDecidida> lugares{
        // clang-format off
        {"CAMPO30-0", CajaDecidida::TipoBulto},   {"CAMPO30-1", CajaDecidida::TipoBulto},
        {"CAMPO30-2", CajaDecidida::TipoBulto},   {"CAMPO30-0B", CajaDecidida::TipoBulto},
        {"CAMPO30-1B", CajaDecidida::TipoBulto},  {"CAMPO30-2B", CajaDecidida::TipoBulto},
        {"CAMPO38-0", CajaDecidida::Mercaderia},  {"CAMPO38-0B", CajaDecidida::Mercaderia},
        {"CAMPO42-0B", CajaDecidida::SumaHoja1},  {"CAMPO43-0B", CajaDecidida::SumaHoja2},
        {"CAMPO44-0B", CajaDecidida::Arrastre1},  {"CAMPO45-0B", CajaDecidida::Arrastre2},
        {"CAMPO46-0B", CajaDecidida::Total1},     {"CAMPO47-0B", CajaDecidida::Total2},
    };
    // clang-format on
    return lugares.value(nombre, CajaDecidida::Ninguna);
}

QString motivo_caja_decidida(CajaDecidida c)
{
    switch (c) {
    case CajaDecidida::Ninguna:
        return {};
    case CajaDecidida::NumeroHoja:
        return "El programa numera las hojas del manifiesto (\"1/3\", \"2/3\", ...): esta definición no se imprime.";
    case CajaDecidida::TipoBulto:
        return "El programa pone el tipo de bulto que comparten las líneas del CRT (\"PKG\" si difieren) en lugar "
               "de las columnas de esta definición; solo se aplican sus referencias y formatos.";
    case CajaDecidida::Mercaderia:
        return "El programa repite esta definición una vez por cada línea del CRT en el manifiesto, con la "
               "cantidad y el tipo de bulto de esa línea, y la continúa en la hoja siguiente si no cabe.";
    case CajaDecidida::SumaHoja1:
    case CajaDecidida::SumaHoja2:
        return "El programa pone la suma de la hoja (campos 31 y 32 de sus CRT): esta definición no se imprime.";
    // The carry starts with the face sheet's amount: with 100 there and 50 on the second sheet,
    // that sheet carries 100 and totals 150, and the third carries 150.
    case CajaDecidida::Arrastre1:
    case CajaDecidida::Arrastre2:
        return "El programa pone lo que suman las hojas anteriores: esta definición no se imprime.";
    case CajaDecidida::Total1:
    case CajaDecidida::Total2:
        return "El programa pone la suma de la hoja más lo que suman las anteriores: esta definición no se "
               "imprime.";
    case CajaDecidida::Registro:
        return "Cuando el tipo de impresión de la aduana es 1, el programa pone aquí el número de aduana del "
               "manifiesto (o su número mientras no lo tenga) y su fecha de registro (o de emisión) al guardarlo "
               "y al aplicar la respuesta de la aduana.";
    }
    // Reached only by a value outside the cases above; with no default, compilers can warn when a
    // new enumerator lacks its text.
    return {};
}
