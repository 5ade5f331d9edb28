/*
 * Checks the conversions between dates, numbers and their texts, mostly by running tables of cases
 * through one function each. A date is a double: whole days since 30 December 1899, with the time
 * of day as the fraction. Zero is thus both the base date and the answer to a text that holds no
 * valid date. The number readers also answer 0 to what they refuse, so they report through a flag
 * whether the whole text was a number. The tests share no state and can run in any order.
 */
#include <gtest/gtest.h>

#include <climits>
#include <string>

#include "core/fechas.h"
#include "core/numeros.h"
#include "support/qt_gtest.h"

TEST(Fechas, DateValuesCountFromTheBaseDate)
{
    EXPECT_EQ(dias_de_fecha(QDate(1899, 12, 30)), 0);
    // 31 December 1899 is day 1, so the first day of 1900 is 2 and not 1.
    EXPECT_EQ(dias_de_fecha(QDate(1900, 1, 1)), 2);
    EXPECT_EQ(dias_de_fecha(QDate(2024, 3, 5)), 45356);
    EXPECT_EQ(fecha_de_dias(45356), QDate(2024, 3, 5));
    // The fraction is the part of the day gone by: 0.75 × 24 = 18 hours.
    EXPECT_EQ(fecha_hora_de_dias(45356.75), QDateTime(QDate(2024, 3, 5), QTime(18, 0)));
}

TEST(Fechas, StoredTextsToValues)
{
    // A text of the wrong length, with letters or with an impossible day gives 0, the same value
    // as the base date "18991230", so the result alone cannot tell them apart.
    struct Caso {
        const char *texto;
        double esperado;
    } casos[] = {
        {"20240305", 45356}, {"20240230", 0},  // 30 February
        {"2024030", 0},      {"2024ab05", 0}, {"", 0}, {"18991230", 0},
    };
    for (const auto &c : casos)
        EXPECT_EQ(convierto_fecha(c.texto), c.esperado) << c.texto;
    EXPECT_DOUBLE_EQ(convierto_fecha_hora("20240305120000"), 45356.5);
    // Date and time are judged separately, and a bad half counts as 0 without spoiling the other:
    // here hour 25 is dropped, and below 30 February is dropped while 06:00 stays as 6/24 = 0.25.
    EXPECT_DOUBLE_EQ(convierto_fecha_hora("20240305250000"), 45356);  // invalid time: date only
    EXPECT_DOUBLE_EQ(convierto_fecha_hora("20240230060000"), 0.25);   // invalid date: time only
    EXPECT_EQ(fecha_de_aaaammdd("20240305"), 45356);
    EXPECT_EQ(fecha_de_aaaammdd("2024-03-05"), 0);
    EXPECT_EQ(leo_fecha_dma("5/3/2024"), 45356);
    EXPECT_EQ(leo_fecha_dma("05/03/24"), 45356);
    EXPECT_EQ(leo_fecha_dma("31/02/2024"), 0);
}

TEST(Fechas, SeparatedDateToStoredTextIsPadded)
{
    EXPECT_EQ(convierto_fecha_aaaammdd("31/12/2020", '/'), "20201231");
    EXPECT_EQ(convierto_fecha_aaaammdd("1/2/2020", '/'), "20200201");
    EXPECT_EQ(convierto_fecha_aaaammdd(" 1 - 2 - 2020 ", '-'), "20200201");
    // An empty text stays empty; it is not turned into the base date.
    EXPECT_EQ(convierto_fecha_aaaammdd("", '/'), "");
}

TEST(Fechas, FormatStringsOfStoredDataAndScreens)
{
    // The 45 milliseconds make the "z" cases meaningful: the day fraction has to carry them
    // through to the text.
    const double v = dias_de_fecha_hora(QDateTime(QDate(2024, 3, 5), QTime(7, 8, 9, 45)));
    // "mm" is the month unless it stands next to the time: after hours or before seconds it is
    // minutes, so "yyyyMMddhhmmss" writes 03 first and 08 later. Upper and lower case are equal.
    // "z" writes 45 unpadded, while "zz" and "zzz" both write 045.
    struct Caso {
        const char *formato, *esperado;
    } casos[] = {
        {"dd/mm/yyyy", "05/03/2024"},
        {"dd/MM/yyyy", "05/03/2024"},
        {"d/m/yy", "5/3/24"},
        {"yyyyMMdd", "20240305"},
        {"yyyy-MM-dd", "2024-03-05"},
        {"hh:nn:ss", "07:08:09"},
        {"hh:mm:ss", "07:08:09"},
        {"mm:ss", "08:09"},
        {"yyyymmddhhnnss", "20240305070809"},
        {"yyyyMMddhhnnsszzz", "20240305070809045"},
        {"dd/MM/yyyy hh:nn:ss", "05/03/2024 07:08:09"},
        {"MM/dd/yyyy HH:nn:ss", "03/05/2024 07:08:09"},
        {"DD/MM/YY", "05/03/24"},
        {"yyyyMMddhhmmss", "20240305070809"},
        {"yyyy-MM-dd HH:mm:ss.zzz", "2024-03-05 07:08:09.045"},
        {"hhsszz", "0709045"},
        {"s.z", "9.45"},
        {"dd 'de' mmmm 'de' yyyy", "05 de marzo de 2024"},
        {"dddd d", "martes 5"},
        {"h:nn am/pm", "7:08 am"},
    };
    for (const auto &c : casos)
        EXPECT_EQ(formato_fecha(v, c.formato), QString(c.esperado)) << c.formato;
    // The formatter of values writes day 0 as a date, but the one that takes stored text shows it,
    // like an unreadable text, as blank.
    EXPECT_EQ(formato_fecha(0.0, "yyyyMMdd"), "18991230");
    EXPECT_EQ(formateo_fecha("20240305", "dd/MM/yyyy"), "05/03/2024");
    EXPECT_EQ(formateo_fecha("18991230", "dd/MM/yyyy"), "");
    EXPECT_EQ(formateo_fecha("x", "dd/MM/yyyy"), "");
}

// The listings' shortcut shows what the formatter shows, odd texts included.
TEST(Fechas, ListingDateTextMatchesTheFormatter)
{
    // Both sides are computed, so this fixes only that they agree. The texts sit on the edges: 29
    // February in a leap and a common year, the days around the base date, and a date with a time
    // behind it.
    for (const char *t : {"20240305", "20240229", "20230229", "18991230", "18991231", "19000101", "20241301",
                          "20240431", "00000000", "2024030", "2024-03-05", " 2024030", "20240305123000", "x", ""})
        EXPECT_EQ(fecha_pantalla_de_texto(t), formateo_fecha(t, "dd/MM/yyyy")) << t;
}

// Both end days are included, and the season crosses the year end, so it cannot be tested as one
// range within a single year.
TEST(Fechas, HolidaySeasonFrom20DecemberTo6January)
{
    EXPECT_FALSE(es_temporada_fiestas(QDate(2024, 12, 19)));
    EXPECT_TRUE(es_temporada_fiestas(QDate(2024, 12, 20)));
    EXPECT_TRUE(es_temporada_fiestas(QDate(2025, 1, 6)));
    EXPECT_FALSE(es_temporada_fiestas(QDate(2025, 1, 7)));
}

TEST(Numeros, MasksRoundHalfAwayFromZeroOnTheShortestDecimal)
{
    // 2.675 is held in binary slightly below that value; rounding its shortest decimal text gives
    // 2.68 where the raw binary would give 2.67. A negative that rounds to zero loses its sign.
    // Semicolons separate the positive, negative and zero sections, and the negative one writes
    // its own marks: -5 gives "(5.00)". Digits beyond the mask go before its first placeholder, so
    // 12345 in "0-000" is "12-345".
    struct Caso {
        const char *mascara;
        double valor;
        const char *esperado;
    } casos[] = {
        {"#,##0.00", 1234.5, "1,234.50"},
        {"#,##0.00", 1234567.891, "1,234,567.89"},
        {"#,##0.00", 0.125, "0.13"},
        {"#,##0.00", 2.675, "2.68"},
        {"#,##0.00", -2.675, "-2.68"},
        {"#,##0.00", -0.001, "0.00"},
        {"#,##0.00", 999.995, "1,000.00"},
        {"#.##0,00", 1234.5, "1.234,50"},
        {"#0.00", 1234.5, "1234.50"},
        {"0.000", 12.5, "12.500"},
        {"#.00", 0.5, ".50"},
        {"0.0#", 1.5, "1.5"},
        {"0.0#", 1.257, "1.26"},
        {"000", 7, "007"},
        {"#", 0, ""},
        {"#,##0", 1234567, "1,234,567"},
        {"0,00", 3.5, "3,50"},
        {"$ #,##0.00", 12, "$ 12.00"},
        {"0.00 'kg'", 3, "3.00 kg"},
        {"0.00;(0.00);cero", -5, "(5.00)"},
        {"0.00;(0.00);cero", 0, "cero"},
        // The leftmost 0 sets the digits always written; literals stay in place.
        {"00##", 12, "0012"},
        {"0#", 7, "07"},
        {"#0", 7, "7"},
        {"0-000", 12345, "12-345"},
        {"0-000", 5, "0-005"},
        {"\"N;\"0", 4, "N;4"},
    };
    for (const auto &c : casos)
        EXPECT_EQ(formateo_numero(c.mascara, c.valor), QString(c.esperado)) << c.mascara << " " << c.valor;
    EXPECT_EQ(formateo_3_decimales(12.5), "12.500");
    EXPECT_EQ(formateo_3_decimales(1.0005), "1.001");
    // The last argument is the least width: "12.50" has five characters, so three spaces go in
    // front.
    EXPECT_EQ(formateo_fijo(12.5, 2, 8), "   12.50");
    EXPECT_EQ(formato_decimales(1.005, 2), "1.01");
    struct Corto {
        double valor;
        const char *esperado;
    } cortos[] = {{0.1, "0.1"}, {-3, "-3"}, {0.0001, "0.0001"}, {123456.78, "123456.78"}, {1e20, "1e+20"}};
    for (const auto &c : cortos)
        EXPECT_EQ(decimal_mas_corto(c.valor), QString(c.esperado)) << c.valor;
}

TEST(Numeros, ValReadsTheLeadingNumber)
{
    // Four hundred nines exceed the range of a double without using an exponent.
    const std::string nueves(400, '9');
    struct Caso {
        const char *texto;
        double real;
        // The integer reader stops at a point or an exponent, so "1e3" is 1000 as a real but 1
        // here, and "1e400" still gives 1. Eleven nines fit a real but not an int, hence 0.
        int entero;
        bool completo;
    } casos[] = {
        {"12", 12, 12, true},
        {"  -3.5 ", -3.5, -3, true},
        {"12abc", 12, 12, false},
        {"abc", 0, 0, false},
        {"", 0, 0, false},
        {"1e3", 1000, 1, true},
        {"+.5", 0.5, 0, true},
        // Nothing out of range or not a number gets through as a value.
        {"1e400", 0, 1, false},
        {"-1e400", 0, -1, false},
        {nueves.c_str(), 0, 0, false},
        {"nan", 0, 0, false},
        {"inf", 0, 0, false},
        {"-Infinity", 0, 0, false},
        {"99999999999", 99999999999.0, 0, true},
    };
    for (const auto &c : casos) {
        bool ok = false;
        EXPECT_DOUBLE_EQ(val_real(c.texto, &ok), c.real) << c.texto;
        EXPECT_EQ(ok, c.completo) << c.texto;
        EXPECT_EQ(val_entero(c.texto), c.entero) << c.texto;
    }
    // An integer beyond its range is refused, not cut to the limit.
    bool ok = true;
    // The flag starts true, so the refusal has to clear it; the next call finds it false and has
    // to set it, since the lowest int is still in range.
    EXPECT_EQ(val_entero("2147483648", &ok), 0);
    EXPECT_FALSE(ok);
    EXPECT_EQ(val_entero("-2147483648", &ok), INT_MIN);
    EXPECT_TRUE(ok);
}

TEST(Numeros, TypedNumbersTakeTheDecimalCommaAndEitherGrouping)
{
    // When both marks appear, the last one is the decimal: "1.500,5" and "1,500.5" are both
    // 1500.5. A mark that repeats alone groups thousands. Trailing letters keep the number read so
    // far, but wrong grouping gives 0; both clear the flag.
    struct Caso {
        const char *texto;
        double valor;
        bool completo;
    } casos[] = {
        {"1500,5", 1500.5, true},
        {" -1500,25 ", -1500.25, true},
        {",5", 0.5, true},
        {"1.500,5", 1500.5, true},
        {"1,500.5", 1500.5, true},
        {"1.234.567,89", 1234567.89, true},
        {"1,234,567.89", 1234567.89, true},
        {"1.500.000", 1500000, true},
        {"1,500,000", 1500000, true},
        // A single comma is the decimal one; a single point followed by
        // three digits could be either, and is no number.
        {"1.500", 0, false},
        {"1.5", 1.5, true},
        {"1,500", 1.5, true},
        {"12", 12, true},
        {"", 0, false},
        {"12abc", 12, false},
        // Groups that are not thousands, or a mark after the decimal one.
        {"1.50,5", 0, false},
        {"1,5,0", 0, false},
        {"1,500.5.5", 0, false},
        {"1.500,5,5", 0, false},
        {"12,5abc", 12.5, false},
    };
    for (const auto &c : casos) {
        // Starting from the opposite of the expected answer makes the case fail if the function
        // leaves the flag untouched.
        bool ok = !c.completo;
        EXPECT_DOUBLE_EQ(leo_numero_tecleado(c.texto, &ok), c.valor) << c.texto;
        EXPECT_EQ(ok, c.completo) << c.texto;
    }
}
