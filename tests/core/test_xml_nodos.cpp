/*
 * Checks how values are read from XML by element name, all against one small document. Text and
 * numbers are looked up by exact name first and then through busco_nodo, which ignores case and
 * prefix; dates skip that second search. Missing, empty or unreadable content gives an empty text
 * or 0 rather than an error.
 */
#include <gtest/gtest.h>

#include "core/fechas.h"
#include "core/xml_nodos.h"
#include "support/qt_gtest.h"

namespace {

// Several names differ just in case or prefix, and their order matters: ns:Numero comes after
// Numero, and DUP after dup, so the last match can be told from the first.
const char *kDoc = R"(<r xmlns:ns="urn:x">
  <Numero>7</Numero>
  <ns:Numero> 12 </ns:Numero>
  <ns:Valor>  -3.75kg</ns:Valor>
  <nombre> Pe&#241;a &amp; C&#237;a </nombre>
  <compuesto><a>1</a></compuesto>
  <Fecha>2024-03-05T10:00:00</Fecha>
  <FechaPlana>20240305</FechaPlana>
  <fecha>2024-03-06</fecha>
  <ns:Vence>2024-03-07</ns:Vence>
  <Mal>2024-02-30</Mal>
  <Letras>abc</Letras>
  <Vacio/>
  <dup>1</dup><DUP>2</DUP>
</r>)";

}  // namespace

TEST(XmlNodos, ExactNameFirstThenWithoutCaseOrPrefix)
{
    XmlDoc d;
    ASSERT_TRUE(d.cargo(kDoc)) << d.error().toStdString();
    const XmlNodo r = d.raiz();
    EXPECT_EQ(doy_texto_nodo(r, "Numero"), "7");
    EXPECT_EQ(doy_texto_nodo(r, "numero"), "12");  // found through busco_nodo: the last match wins
    EXPECT_EQ(doy_entero_nodo(r, "numero"), 12);
    EXPECT_EQ(doy_texto_nodo(r, "ns:Numero"), "12");
    // Leading spaces and the trailing unit are ignored.
    EXPECT_DOUBLE_EQ(doy_real_nodo(r, "valor"), -3.75);
    EXPECT_EQ(doy_texto_nodo(r, "nombre"), QString::fromUtf8("Peña & Cía"));
    EXPECT_EQ(doy_entero_nodo(r, "Letras"), 0);
    EXPECT_EQ(doy_texto_nodo(r, "falta"), "");
    EXPECT_EQ(doy_entero_nodo(r, "falta"), 0);
    EXPECT_EQ(doy_texto_nodo(r, "Vacio"), "");
    // Called directly, busco_nodo prefers the last match even over an exact name.
    EXPECT_EQ(busco_nodo(r, "dup").texto(), "2");
    EXPECT_FALSE(busco_nodo(r, "nada").valido());
    EXPECT_FALSE(busco_nodo(XmlNodo(), "nada").valido());
    EXPECT_EQ(doy_texto_nodo(XmlNodo(), "x"), "");
}

TEST(XmlNodos, ElementWithChildrenGivesNothing)
{
    XmlDoc d;
    ASSERT_TRUE(d.cargo(kDoc));
    const XmlNodo r = d.raiz();
    EXPECT_EQ(doy_texto_nodo(r, "compuesto"), "");
    EXPECT_EQ(doy_entero_nodo(r, "compuesto"), 0);
    EXPECT_EQ(doy_fecha_nodo(r, "compuesto", "yyyy-MM-dd"), 0);
}

TEST(XmlNodos, DatesByFormatWithExactNamesOnly)
{
    XmlDoc d;
    ASSERT_TRUE(d.cargo(kDoc));
    const XmlNodo r = d.raiz();
    EXPECT_EQ(doy_fecha_nodo(r, "Fecha", "yyyy-MM-dd"), dias_de_fecha(QDate(2024, 3, 5)));
    // The separators differ from those in the text: the format fixes the positions of the digits,
    // not the signs between them.
    EXPECT_EQ(doy_fecha_nodo(r, "fecha", "yyyy/MM/dd"), dias_de_fecha(QDate(2024, 3, 6)));
    EXPECT_EQ(doy_fecha_nodo(r, "FechaPlana", "yyyyMMdd"), dias_de_fecha(QDate(2024, 3, 5)));
    EXPECT_EQ(doy_fecha_nodo(r, "FECHA", "yyyy-MM-dd"), 0);                                 // no lookup without case
    EXPECT_EQ(doy_fecha_nodo(r, "Vence", "yyyy-MM-dd"), dias_de_fecha(QDate(2024, 3, 7)));  // local name
    EXPECT_EQ(doy_fecha_nodo(r, "vence", "yyyy-MM-dd"), 0);
    EXPECT_EQ(doy_fecha_nodo(r, "Mal", "yyyy-MM-dd"), 0);
    // Without separators the month would be read from "-0", so the date fails and gives 0.
    EXPECT_EQ(doy_fecha_nodo(r, "Fecha", "yyyyMMdd"), 0);
}
