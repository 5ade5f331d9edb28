/*
 * Pins the exact results of the text helpers (replacing, splitting, cutting, escaping,
 * normalising), of the combo box helpers that tie codes to items, and of the helper that deletes a
 * folder's files. Text results are compared whole, so blanks, letter case and separators count as
 * much as the words. The tests share no state, but the combo test is one sequence in which each
 * step starts from the selection the previous one left.
 */
#include <gtest/gtest.h>

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "core/combos.h"
#include "core/textos.h"
#include "support/qt_gtest.h"

TEST(ReemplazoTexto, FlagsChooseAllAndCase)
{
    struct Caso {
        const char *texto, *buscado, *nuevo;
        int flags;
        const char *esperado;
    } casos[] = {
        {"a&&b", "&", "&amp;", kReemplazoTodos, "a&amp;&amp;b"},
        {"a&&b", "&", "&amp;", 0, "a&amp;&b"},
        {"aAaA", "a", "x", kReemplazoTodos, "xAxA"},
        {"aAaA", "a", "x", kReemplazoTodos | kIgnoroMayusculas, "xxxx"},
        {"aaaa", "aa", "a", kReemplazoTodos, "aa"},  // no overlap, no rescanning of the new text
        {"uno dos", " dos", "", kReemplazoTodos, "uno"},
        {"sin cambio", "", "x", kReemplazoTodos, "sin cambio"},
    };
    for (const auto &c : casos)
        EXPECT_EQ(reemplazo_texto(c.texto, c.buscado, c.nuevo, c.flags), QString(c.esperado)) << c.texto;
}

TEST(DoyCampo, QuotesProtectSeparatorsAndOnlyTheSeparatorSplits)
{
    // Fields count from 1. The quotes are removed and hide their separator, so C;D is field 2 and
    // E is field 3, not 4.
    const QString t = "AB;\"C;D\";E";
    EXPECT_EQ(doy_campo(t, 1, ';', false), "AB");
    EXPECT_EQ(doy_campo(t, 2, ';', false), "C;D");
    EXPECT_EQ(doy_campo(t, 3, ';', false), "E");
    // A field past the last gives the same empty text as a blank one, so the result alone cannot
    // tell them apart.
    EXPECT_EQ(doy_campo(t, 4, ';', false), "");
    EXPECT_EQ(doy_campo("", 1, ';', false), "");
    EXPECT_EQ(doy_campo(" a ; b ", 2, ';', true), "b");
    EXPECT_EQ(doy_campo(" a ; b ", 2, ';', false), " b ");
    // A "|" inside a field is data, not a separator.
    EXPECT_EQ(doy_campo("x|y;z", 1, ';', false), "x|y");
    EXPECT_EQ(doy_campo("x|y;z", 2, ';', false), "z");
    EXPECT_EQ(doy_campo_xml("a,\"b,c\",d", 2, ',', false), "b,c");
}

TEST(SeparoCampos, AppendsKeepsBlanksAndDropsABlankLastField)
{
    // Starts with an element to prove that the call appends to the caller's list instead of
    // clearing it.
    QStringList l{"previo"};
    separo_campos(l, "a; b ;\"c;d\";  ", ';', true);
    EXPECT_EQ(l, QStringList({"previo", "a", " b ", "c;d"}));
    // With false the quotes no longer protect: the separator inside them splits c from d, and the
    // quote marks still disappear.
    EXPECT_EQ(separo_campos("a;\"c;d\"", ';', false), QStringList({"a", "c", "d"}));
    EXPECT_EQ(separo_campos("a;;b", ';', true), QStringList({"a", "", "b"}));
    EXPECT_EQ(separo_campos("a|b;c", ';', true), QStringList({"a|b", "c"}));
    EXPECT_TRUE(separo_campos("", ';', true).isEmpty());
}

TEST(CortoEnLineas, PiecesOfFixedLengthAndCrLfAsBlank)
{
    const QStringList l = corto_en_lineas(QString(401, 'x'), 200);
    ASSERT_EQ(l.size(), 3);
    EXPECT_EQ(l[0].size(), 200);
    EXPECT_EQ(l[1].size(), 200);
    EXPECT_EQ(l[2].size(), 1);
    // The CR LF pair becomes one blank before the cut, so "ab" plus that blank fills the first
    // piece of 3.
    EXPECT_EQ(corto_en_lineas("ab\r\ncd", 3), QStringList({"ab ", "cd"}));
    EXPECT_TRUE(corto_en_lineas("", 200).isEmpty());
}

TEST(TextosVarios, ControlsZerosAndAlphanumerics)
{
    EXPECT_EQ(convierto_controles("OUT", "a b\r\n\t"), "a#32;b#13;#10;#09;");
    EXPECT_EQ(convierto_controles("IN", "a#32;b#13;#10;#09;"), "a b\r\n\t");
    // The direction is case-sensitive: "out" matches neither mode and the text returns unchanged.
    EXPECT_EQ(convierto_controles("out", "a b"), "a b");
    EXPECT_EQ(espacios_a_ceros(" 1 2"), "0102");
    EXPECT_EQ(relleno_ceros("7", 3, true), "007");
    EXPECT_EQ(relleno_ceros("7", 3, false), "700");
    // The width is a minimum; a longer text is never cut.
    EXPECT_EQ(relleno_ceros("1234", 3, true), "1234");
    // Empty text passes, so a caller that needs a value must check for emptiness itself.
    EXPECT_TRUE(es_alfanumerico(""));
    EXPECT_TRUE(es_alfanumerico("AB12"));
    EXPECT_FALSE(es_alfanumerico("Ab12"));
    EXPECT_FALSE(es_alfanumerico("AB 12"));
}

TEST(Escapado, EachEscaperGivesItsExactText)
{
    EXPECT_EQ(codifico_xml(" a&b \"c\" <d> 'e'\r\n "), "a&amp;b &quot;c&quot; &lt;d&gt; &apos;e&apos;");
    EXPECT_EQ(codifico_acentos(QString::fromUtf8("Ñandú & Cía")), "&#209;and&#250; &amp; C&#237;a");
    // The code is padded to three digits ($ is 036), and the soft hyphen U+00AD passes through
    // while its neighbours U+00A0 and U+00A1 are encoded.
    EXPECT_EQ(codifico_entidades_html(QString::fromUtf8("$5 año\u00AD\u00A0¡")), "&#036;5 a&#241;o\u00AD&#160;&#161;");
    EXPECT_EQ(limpio_texto_ascii(QString::fromUtf8("Ñandú?"), 0), "Nandu");
    EXPECT_EQ(limpio_texto_ascii(QString::fromUtf8("A&B <x> Peña\r\n"), 0), "A&amp;B x Pena");
    // UTF-8 read as single bytes, and other Latin-1 characters dropped.
    EXPECT_EQ(limpio_texto_ascii(QString::fromUtf8("CompaÃ±ia Ã\u00ADcono ÃX ü°"), 0), "Compania icono AX ");
    EXPECT_EQ(limpio_texto_ascii("abcdef", 3), "abc");
}

TEST(Escapado, TextForCustomsXml)
{
    EXPECT_EQ(limpio_texto_xml(QString::fromUtf8("Peña & Cía <SA>"), 0), "Pena &amp; Cia SA");
    EXPECT_EQ(limpio_texto_xml("  abcdefg", 5), "abc");  // cut before trimming
    // Input is taken as raw text: an entity already present has its ampersand escaped again, so
    // apply this only once.
    EXPECT_EQ(limpio_texto_xml("a&amp;b", 0), "a&amp;amp;b");
    EXPECT_EQ(limpio_texto_xml(QString::fromUtf8("Ã‘u\r\n\u0081"), 0), "Nu");
    EXPECT_EQ(codifico_amp(" a&b ", 0), "a&amp;b");
    // The limit counts escaped characters: "a&amp;b" is cut to its first 3.
    EXPECT_EQ(codifico_amp("a&b", 3), "a&a");
    EXPECT_EQ(quito_prefijo("Numero"), "Numero");
    EXPECT_EQ(quito_prefijo("ns:Numero"), "Numero");
    // The second piece is returned, not whatever follows the last colon.
    EXPECT_EQ(quito_prefijo("a:b:c"), "b");
}

TEST(NormalizoNroDocumento, RuleChangesOnItsDate)
{
    // Dates are yyyymmdd text. From 20230612 a number keeps only its digits, and one without
    // digits is upper-cased instead. Under both rules only the last 15 characters remain: 19
    // digits lose their first 4.
    struct Caso {
        const char *numero, *fecha, *esperado;
    } casos[] = {
        {"AB-123.45", "20230611", "AB12345"},
        {"AB-123.45", "20230612", "12345"},
        {" nc ", "20230612", "NC"},
        {" nc ", "20230611", "nc"},
        {"1234567890123456789", "20240101", "567890123456789"},
        {"ABCDEFGHIJ-1234567", "20200101", "CDEFGHIJ1234567"},
    };
    for (const auto &c : casos)
        EXPECT_EQ(normalizo_nro_documento(c.numero, c.fecha), QString(c.esperado)) << c.numero << " " << c.fecha;
    EXPECT_EQ(normalizo_nro_documento("AB-1"), "1");  // today is past the change
}

TEST(Combos, CodesAttachedToItems)
{
    QComboBox c;
    agrego_item_combo(&c, "UNO", 1);
    // An item with empty text is not added, hence the count of 2.
    agrego_item_combo(&c, "", 9);
    agrego_item_combo(&c, "DOS", 2);
    EXPECT_EQ(c.count(), 2);
    c.setCurrentIndex(-1);
    // No selection reads as code 0.
    EXPECT_EQ(doy_codigo_combo(&c), 0);
    selecciono_codigo_combo(2, &c);
    EXPECT_EQ(doy_codigo_combo(&c), 2);
    // An unknown code leaves the current selection alone.
    selecciono_codigo_combo(7, &c);
    EXPECT_EQ(c.currentText(), "DOS");
    cargo_combo_ingreso_egreso(&c);
    EXPECT_EQ(c.count(), 3);
    // Code 2 belonged to DOS until the reload; the old items are gone.
    selecciono_codigo_combo(2, &c);
    EXPECT_EQ(c.currentText(), "INTERNACIONAL");
    EXPECT_EQ(doy_nombre_ingreso_egreso(1), "EGRESO");
    EXPECT_EQ(doy_nombre_ingreso_egreso(3), "");
}

TEST(BorroArchivos, FilesGoSubfoldersStay)
{
    QTemporaryDir d;
    // Opening for writing creates the file, and the temporary QFile closes it at the end of the
    // statement.
    QFile(d.filePath("a.txt")).open(QIODevice::WriteOnly);
    QFile(d.filePath(".oculto")).open(QIODevice::WriteOnly);
    QDir(d.path()).mkdir("sub");
    QFile(d.filePath("sub/b.txt")).open(QIODevice::WriteOnly);
    borro_archivos(d.path());
    EXPECT_FALSE(QFile::exists(d.filePath("a.txt")));
    EXPECT_FALSE(QFile::exists(d.filePath(".oculto")));
    EXPECT_TRUE(QFile::exists(d.filePath("sub/b.txt")));
}
