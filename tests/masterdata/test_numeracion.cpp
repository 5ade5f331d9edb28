#include <gtest/gtest.h>

#include "masterdata/numeraciones.h"
#include "support/qt_gtest.h"

using namespace numeracion;

namespace {
const QDate k2024(2024, 3, 15);
}

struct CasoFormato {
    const char *formato;
    int numero;
    // clang-format off
    const char *texto;   // what the number gives
    int leido;           // what the text reads back as (minimum 0)
    // clang-format on
};

TEST(FormatoNumeracion, FormatsAndReadsBackATableOfCases)
{
    const CasoFormato casos[] = {
        {"UY1006@00##@yy", 12, "UY1006001224", 12},
        {"UY1006@00##@yy", 12345, "UY10061234524", 12345},
        {"@0000", 7, "0007", 7},
        {"@YYYY-@00000", 12, "2024-00012", 12},
        {"UY@yy@0000", 12, "UY240012", 12},
        // A token that is neither a picture nor a year repeats the previous one.
        {"@ABC@000", 12, "012", 0},
        // Without "@" the format is the text, whatever the number.
        {"SIN NUMERO", 55, "SIN NUMERO", 0},
        // The leftmost 0 sets the minimum; more digits are all written.
        {"@#0", 7, "7", 7},
        {"@0#", 7, "07", 7},
        {"@##0", 7, "7", 7},
        {"@0-000", 12345, "12-345", 12},
        // A blank after "@" or a quoted picture still consume their "@".
        {"UY@ 000", 12, "UY012", 12},
        {"UY@\"000\"", 12, "UY012", 12},
        {"UY@ 00##@ yy", 12, "UY001224", 12},
        {"  UY@000  ", 5, "UY005", 5},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.formato);
        EXPECT_EQ(formateo_numero(c.numero, c.formato, k2024), QString(c.texto));
        EXPECT_EQ(extraigo_numero(c.formato, c.texto, 0), c.leido);
    }
}

TEST(FormatoNumeracion, ReadingBackNeedsThePrefixAndTheMinimum)
{
    const QString f = "UY1006@00##@yy";
    EXPECT_EQ(extraigo_numero(f, "UY1006001224", 13), 0);  // below the minimum
    EXPECT_EQ(extraigo_numero(f, "UY1006001224", 12), 12);
    // clang-format off
    EXPECT_EQ(extraigo_numero(f, "AR1006001224", 0), 0);   // other prefix
    EXPECT_EQ(extraigo_numero(f, "UY1006", 0), 0);         // nothing left
    EXPECT_EQ(extraigo_numero(f, "UY1006  -0524", -10), -5);  // blanks and sign, as a whole number
    EXPECT_EQ(extraigo_numero(f, "UY1006X0012", 0), 0);
    EXPECT_EQ(extraigo_numero(f, "UY100612", 0), 0);        // "12" minus the year's 2 characters
    // clang-format on
    EXPECT_EQ(extraigo_numero("UY1006@00##", "UY100612", 0), 12);
    EXPECT_EQ(extraigo_numero(f, "UY1006999999999999924", 0), 0);  // beyond any document number
}

TEST(FormatoNumeracion, FormatsThatCannotBeReadBackAreRefusedWithAReason)
{
    for (const char *bueno : {"", "   ", "UY1006@00##@yy", "@0000", "@YYYY-@00000", "UY@ 000", "@yyyyMMdd@0000"}) {
        QString motivo;
        EXPECT_TRUE(formato_legible(bueno, &motivo)) << bueno << " " << motivo.toStdString();
    }
    // "@yyd@000" reads back on the first nine days of a month only: refused
    // on such a day too.
    for (const char *malo : {"@ABC@000", "SIN NUMERO", "UY@", "@00@00", "@yy", "@yyd@000"}) {
        QString motivo;
        EXPECT_FALSE(formato_legible(malo, &motivo, QDate(2024, 3, 5))) << malo;
        EXPECT_FALSE(motivo.isEmpty()) << malo;
    }
}

TEST(FormatoNumeracion, FieldsSplitAtArrobaAndBarDroppingQuotes)
{
    EXPECT_EQ(campo_formato("UY1006@00##@yy", 1), QString("UY1006"));
    EXPECT_EQ(campo_formato("UY1006@ 00## @yy", 2), QString("00##"));
    EXPECT_EQ(campo_formato("A|B@C", 2), QString("B"));
    EXPECT_EQ(campo_formato("A@\"0@0\"@C", 2), QString("0@0"));
    EXPECT_EQ(campo_formato("A@B", 3), QString());
    EXPECT_EQ(campo_formato("", 1), QString());
}

// seteo_ultimoNew's decision, over the company's entries in memory.
struct CasoAvance {
    const char *nombre;
    bool con_pais_0, con_destino;
    const char *armado;
    int minimo;
    Numeraciones_t::Avance esperado;
    int mic_destino, mic_pais_0;  // counters after the call
};

TEST(SeteoUltimo, DecidesWhetherTheKeptNumberMovesTheCounter)
{
    using A = Numeraciones_t::Avance;
    // Destination 858 has UY1006@00##@yy with last 11; country 0 has X@0000 with last 40.
    const CasoAvance casos[] = {
        {"proposal kept", true, true, "UY1006001224", 12, A::Guardar, 12, 40},
        {"higher number jumps", true, true, "UY1006005024", 12, A::Guardar, 50, 40},
        {"below the proposal passes", true, true, "UY1006000524", 12, A::SinCambio, 0, 40},
        {"other prefix passes", true, true, "ZZ1006001224", 12, A::SinCambio, 0, 40},
        {"other leading zeros do not rebuild", true, true, "UY1006000001224", 12, A::NoCumple, 12, 40},
        {"only country 0 advances it", true, false, "X0041", 41, A::Guardar, -1, 41},
        {"no entry at all", false, false, "UY1006001224", 12, A::SinCambio, -1, -1},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.nombre);
        Numeraciones_t n(nullptr);
        if (c.con_pais_0) {
            auto *e = n.add();
            e->mic = 40;
            e->formato_mic = "X@0000";
        }
        if (c.con_destino) {
            auto *e = n.add();
            e->pais = 858;
            e->mic = 11;
            e->formato_mic = "UY1006@00##@yy";
        }
        EXPECT_EQ(n.avanzo("MIC", c.armado, c.minimo, 858, k2024), c.esperado);
        if (c.mic_destino >= 0) {
            EXPECT_EQ(n.doy_numeracion_para_pais(858)->mic, c.mic_destino);
        }
        if (c.mic_pais_0 >= 0) {
            EXPECT_EQ(n.doy_numeracion_para_pais(0)->mic, c.mic_pais_0);
        }
    }
}

TEST(SeteoUltimo, TipoSelectsTheCounterAndTheLastEntryOfACountryWins)
{
    Numeraciones_t n(nullptr);
    auto *a = n.add();
    a->pais = 32;
    a->crt = 1;
    a->formato_crt = "A@000";
    auto *b = n.add();
    b->pais = 32;
    b->crt = 7;
    b->mic = 3;
    b->formato_crt = "B@000";
    b->formato_mic = "M@000";
    EXPECT_EQ(n.doy_numeracion_para_pais(32), b);
    EXPECT_EQ(n.avanzo("CRT", "B009", 8, 32), Numeraciones_t::Avance::Guardar);
    EXPECT_EQ(b->crt, 9);
    EXPECT_EQ(b->mic, 3);
    EXPECT_EQ(a->crt, 1);
    EXPECT_EQ(n.avanzo("crt", "B010", 8, 32), Numeraciones_t::Avance::SinCambio);  // exact "CRT" only
    EXPECT_EQ(b->crt, 9);
}
