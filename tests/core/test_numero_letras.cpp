/*
 * Checks amounts spelled out in Spanish words and the check digit of container numbers. The
 * expected texts are compared blank by blank, including leading and doubled blanks, so tidying the
 * spacing breaks these tests.
 */
#include <gtest/gtest.h>

#include "core/numero_letras.h"
#include "support/qt_gtest.h"

TEST(ImporteEnLetras, WordsWithTheirExactBlanks)
{
    struct Caso {
        double importe;
        const char *esperado;
    } casos[] = {
        {1234.50, " mil doscientos treinta y cuatro con 50/100"},
        {2000, "dos mil  con 0/100"},
        {100, "cien  con 0/100"},
        {101, "ciento uno con 0/100"},
        {115, "ciento quince  con 0/100"},
        {21, "veintiuno con 0/100"},
        {30, "treinta con 0/100"},
        {1000000, " un millon  con 0/100"},
        {2001000, "dos millones  mil  con 0/100"},
        {0.05, " con 5/100"},
        {0.125, " con 13/100"},
        {999999999.99,
         "novecientos noventa y nueve millones novecientos noventa y nueve mil novecientos noventa y "
         "nueve con 99/100"},
        {1001001, " un millon  mil uno con 0/100"},
        {-1234.5, " mil doscientos treinta y cuatro con 50/100"},  // the magnitude's words
        {0, " con 0/100"},
    };
    // Cents are rounded, not cut: 0.125 is exact in binary and gives 13. One thousand is plain
    // "mil", with no number before it.
    for (const auto &c : casos)
        EXPECT_EQ(importe_en_letras(c.importe), QString(c.esperado)) << c.importe;
}

TEST(ImporteEnLetras, HundredsDivideTheNumber)
{
    // The argument is also an output: the last three digits are spelled and removed, so 1234567
    // gives the words for 567 and leaves 1234 for the next call.
    qint64 n = 1234567;
    EXPECT_EQ(centena_en_letras(n), "quinientos sesenta y siete");
    EXPECT_EQ(n, 1234);
    qint64 cero = 5000;
    EXPECT_EQ(centena_en_letras(cero), "");
    EXPECT_EQ(cero, 5);
}

// Position i weighs 2^i. For CSQU 305438 the letters 13, 30, 28, 32 add 441 and the digits 5744;
// 6185 modulo 11 is 3. Without the U the digits keep their weights: 185 + 5744 = 5929, a multiple
// of 11.
TEST(ContenedorDigito, Iso6346CheckDigit)
{
    struct Caso {
        const char *propietario, *numero;
        int digito;
    } casos[] = {
        {"CSQU", "305438", 3},
        {"MSKU", "907032", 3},
        {"CSQU", "000007", 0},  // sum modulo 11 gives 10
        {"CSQ", "305438", 0},   // a missing letter counts 0 (sum 5929)
    };
    for (const auto &c : casos)
        EXPECT_EQ(digito_control_contenedor(c.propietario, c.numero), c.digito) << c.propietario << c.numero;
    EXPECT_EQ(valor_letra_contenedor("A"), 10);
    EXPECT_EQ(valor_letra_contenedor("K"), 21);
    // Letter values skip multiples of 11, so K is 21 and L is 23. Lower case or more than one
    // letter gives 0.
    EXPECT_EQ(valor_letra_contenedor("L"), 23);
    EXPECT_EQ(valor_letra_contenedor("V"), 34);
    EXPECT_EQ(valor_letra_contenedor("a"), 0);
    EXPECT_EQ(valor_letra_contenedor("AB"), 0);
}
