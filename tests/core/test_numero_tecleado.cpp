// What a number field takes from what is typed, and how it shows a number back.
#include <gtest/gtest.h>

#include "core/numeros.h"

// One table per kind of field: the value read, and whether the field refuses
// the text with a message that names it.
TEST(NumeroTecleado, AmbiguousPointsAndFractionalPackagesAreRefusedNamingTheField)
{
    const struct {
        const char *texto;
        Tecleo clase;
        double valor;  // read by leo_numero_tecleado
        bool leido;    // read completely
        bool rechazo;  // refused with a message naming the field
    } casos[] = {
        // clang-format off
        {"1.200",   Tecleo::Entero,  0,      false, true},   // thousands or 1.2?
        {"41.600",  Tecleo::Decimal, 0,      false, true},
        {"45.000",  Tecleo::Decimal, 0,      false, true},
        {"-1.500",  Tecleo::Decimal, 0,      false, true},
        {"1,5",     Tecleo::Entero,  1.5,    true,  true},   // half a package
        {"1.5",     Tecleo::Entero,  1.5,    true,  true},
        {"1,5",     Tecleo::Decimal, 1.5,    true,  false},
        {"1.5",     Tecleo::Decimal, 1.5,    true,  false},
        {"41,600",  Tecleo::Decimal, 41.6,   true,  false},  // a single comma is the decimal one
        {"1.200,5", Tecleo::Decimal, 1200.5, true,  false},
        {"1.200.000", Tecleo::Entero, 1200000, true, false},
        {"0.200",   Tecleo::Decimal, 0.2,    true,  false},  // no thousands start with 0
        {"1200.500", Tecleo::Decimal, 1200.5, true, false},  // four digits before: a decimal point
        {"1200",    Tecleo::Entero,  1200,   true,  false},
        {" 500 ",   Tecleo::Entero,  500,    true,  false},
        {"abc",     Tecleo::Entero,  0,      false, false},  // left to the field's own check
        {"",        Tecleo::Entero,  0,      false, false},
        // clang-format on
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.texto);
        bool ok = !c.leido;
        EXPECT_DOUBLE_EQ(leo_numero_tecleado(c.texto, &ok), c.valor);
        EXPECT_EQ(ok, c.leido);
        const QString m = aviso_tecleo(c.texto, "Bultos", c.clase);
        EXPECT_EQ(!m.isEmpty(), c.rechazo) << m.toStdString();
        if (!m.isEmpty()) {
            EXPECT_TRUE(m.contains("\"Bultos\"")) << m.toStdString();
        }
    }
    // The refusal of an ambiguous text says how to type either meaning.
    EXPECT_EQ(aviso_tecleo("1.200", "Cap. Carga"),
              QString("El valor de \"Cap. Carga\" (1.200) es ambiguo: escriba 1200 (sin punto) para un numero "
                      "entero, o 1,200 con coma decimal."));
}

// Every figure a field shows reads back as the same value, never as an
// ambiguous text.
TEST(NumeroTecleado, FieldsShowTheDecimalCommaAndReadBackWhatTheyShow)
{
    EXPECT_EQ(numero_campo(1.2, 3), QString("1,200"));
    EXPECT_EQ(numero_campo(45000, 3, 10), QString(" 45000,000"));
    EXPECT_EQ(numero_campo(2.675, 2), QString("2,68"));
    EXPECT_EQ(entero_campo(500), QString("500"));
    EXPECT_EQ(entero_campo(499.999959), QString("499,999959"));
    for (double v : {1.2, 41.6, 45000.0, 1200.5, 0.001, 5146.04, 123456.789}) {
        for (int decimales : {2, 3}) {
            const QString t = numero_campo(v, decimales);
            bool ok = false;
            EXPECT_DOUBLE_EQ(leo_numero_tecleado(t, &ok), val_real(formato_decimales(v, decimales))) << t.toStdString();
            EXPECT_TRUE(ok) << t.toStdString();
            EXPECT_TRUE(aviso_tecleo(t, "X").isEmpty()) << t.toStdString();
        }
    }
}

// A whole-number field: the value read and the refusal, which names the
// field (and what it counts); an empty field is refused only when required.
TEST(NumeroTecleado, WholeNumberFieldsReadWholeNumbersAndRefuseTheRestNamingTheField)
{
    const struct {
        const char *texto;
        bool requerido;
        int valor;
        bool leido;
        const char *aviso;  // "" when taken
    } casos[] = {
        // clang-format off
        {"1,5",         false, 0,       false, "El valor de \"Dias\" (1,5) debe ser un numero entero de dias."},
        {"1.5",         false, 0,       false, "El valor de \"Dias\" (1.5) debe ser un numero entero de dias."},
        {"1.200",       false, 0,       false, "El valor de \"Dias\" (1.200) es ambiguo: escriba 1200 (sin punto) "
                                               "para un numero entero, o 1,200 con coma decimal."},
        {"",            true,  0,       false, "Debe indicar \"Dias\": un numero entero de dias."},
        {"  ",          false, 0,       false, ""},
        {"abc",         false, 0,       false, "El valor de \"Dias\" (abc) no es un numero entero de dias."},
        {"12abc",       false, 0,       false, "El valor de \"Dias\" (12abc) no es un numero entero de dias."},
        {"99999999999", false, 0,       false, "El valor de \"Dias\" (99999999999) es demasiado grande."},
        {"3",           true,  3,       true,  ""},
        {" 7 ",         false, 7,       true,  ""},
        {"2,0",         false, 2,       true,  ""},
        {"1.500.000",   false, 1500000, true,  ""},
        {"-2",          false, -2,      true,  ""},
        {"2e3",         false, 0,       false, "El valor de \"Dias\" (2e3) no es un numero entero de dias."},
        {"0x10",        false, 0,       false, "El valor de \"Dias\" (0x10) no es un numero entero de dias."},
        {"\u00a05",     false, 5,       true,  ""},
        // clang-format on
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.texto);
        bool ok = !c.leido;
        EXPECT_EQ(leo_entero_tecleado(c.texto, &ok), c.valor);
        EXPECT_EQ(ok, c.leido);
        EXPECT_EQ(aviso_entero(c.texto, "Dias", c.requerido, "dias"), QString(c.aviso));
    }
    EXPECT_EQ(aviso_entero("1,5", "Copias", false), QString("El valor de \"Copias\" (1,5) debe ser un numero entero."));
}
