/*
 * Runs the XML document class through building, saving, loading and refusing. Trees made in one
 * document are saved and parsed by a second one, so a check on the second covers both directions.
 * Input comes in as bytes, as decoded text and from a file, and a refused load has to leave a
 * reason in error(). Several checks compare Spanish message texts, some of them whole, so
 * rewording a message breaks tests here.
 */
#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include "platform/xml_doc.h"
#include "support/qt_gtest.h"

TEST(XmlDoc, BuildsSerializesAndReadsBack)
{
    // The texts carry &, angle brackets, quotes and accented letters, so equality after the second
    // parse shows that escaping and encoding undo each other.
    XmlDoc d;
    XmlNodo raiz = d.creo("DAE");
    raiz.fijo_atributo("version", "1 & 2");
    XmlNodo obj = raiz.agrego_hijo("Objeto");
    obj.agrego_hijo("Nombre", "Peña <SA> & \"Cía\"");
    obj.agrego_hijo("Vacio");

    // The flag decides whether the XML declaration goes out: with true the bytes open with it,
    // with false they open with the root element itself.
    const QByteArray con = d.guardo(true);
    EXPECT_TRUE(con.startsWith("<?xml version=\"1.0\" encoding=\"UTF-8\"?>")) << con.constData();
    const QByteArray sin = d.guardo(false);
    EXPECT_TRUE(sin.startsWith("<DAE")) << sin.constData();

    XmlDoc l;
    ASSERT_TRUE(l.cargo(con)) << l.error().toStdString();
    EXPECT_EQ(l.raiz().nombre(), QString("DAE"));
    EXPECT_EQ(l.raiz().atributo("version"), QString("1 & 2"));
    XmlNodo n = l.raiz().hijo("Objeto").hijo("Nombre");
    ASSERT_TRUE(n.valido());
    EXPECT_EQ(n.texto(), QString("Peña <SA> & \"Cía\""));
    // An element counts as text as long as it has no child elements: Nombre with its text and the
    // empty Vacio both qualify, Objeto with two children doesn't.
    EXPECT_TRUE(n.es_elemento_texto());
    EXPECT_TRUE(l.raiz().hijo("Objeto").hijo("Vacio").es_elemento_texto());
    EXPECT_FALSE(l.raiz().hijo("Objeto").es_elemento_texto());
    // Names are matched with their case, and a miss gives a node that is not valid, which the
    // caller has to test.
    EXPECT_FALSE(l.raiz().hijo("objeto").valido());
    EXPECT_EQ(l.raiz().hijo("Objeto").hijos().size(), 2);
}

TEST(XmlDoc, Windows1252OnSaveAndBackFromFile)
{
    // The euro sign tells windows-1252 from ISO-8859-1: the first has it at byte 80, the second
    // has no euro at all.
    XmlDoc d;
    d.creo("r").agrego_hijo("n", "Ñandú €");
    const QByteArray b = d.guardo(true, CodificacionXml::Windows1252);
    EXPECT_TRUE(b.contains("encoding=\"windows-1252\"")) << b.constData();
    // The literal is split because a hex escape takes every hex digit that follows: written in one
    // piece, the a of "and" would become part of the number after \x. The bytes are D1 for Ñ, FA
    // for ú and 80 for the euro.
    EXPECT_TRUE(
        b.contains("\xd1"
                   "and\xfa \x80"))
        << b.constData();

    QTemporaryDir dir;
    const QString ruta = dir.filePath("a.xml");
    ASSERT_TRUE(d.guardo_archivo(ruta, true, CodificacionXml::Windows1252));
    // The load is told no encoding, so the one declared inside the file has to be enough to bring
    // the letters back.
    XmlDoc l;
    ASSERT_TRUE(l.cargo_archivo(ruta)) << l.error().toStdString();
    EXPECT_EQ(l.raiz().hijo("n").texto(), QString("Ñandú €"));
}

TEST(XmlDoc, ParseErrorsSayWhatAndWhere)
{
    XmlDoc d;
    // The b element is still open when </a> arrives on the second line, hence "línea 2" in the
    // message.
    EXPECT_FALSE(d.cargo("<a>\n<b></a>"));
    EXPECT_TRUE(d.vacio());
    EXPECT_TRUE(d.error().contains("línea 2")) << d.error().toStdString();
    // Empty input is an error with a message, not an empty document that loaded well.
    EXPECT_FALSE(d.cargo(""));
    EXPECT_FALSE(d.error().isEmpty());
    EXPECT_FALSE(d.cargo_archivo("/no/existe.xml"));
    EXPECT_TRUE(d.error().contains("/no/existe.xml"));
    // After failed loads there is no root, and saving gives no bytes, not even a declaration.
    EXPECT_TRUE(d.guardo().isEmpty());
}

TEST(XmlDoc, TextAlreadyDecodedIgnoresTheDeclaredEncoding)
{
    XmlDoc d;
    // The string is already Unicode, so the label describes bytes that no longer exist. Applying
    // it to a UTF-8 copy would turn ñ into two characters.
    ASSERT_TRUE(d.cargo_texto("<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><a>ñ</a>")) << d.error().toStdString();
    EXPECT_EQ(d.raiz().texto(), QString("ñ"));
}

TEST(XmlDoc, NamespacesPrefixesAndDefaultNamespaceForNewChildren)
{
    XmlDoc d;
    ASSERT_TRUE(d.cargo("<r xmlns='urn:a' xmlns:ns='urn:b'><ns:Numero> 12 </ns:Numero></r>"));
    XmlNodo n = d.raiz().hijos().value(0);
    EXPECT_EQ(n.nombre(), QString("ns:Numero"));
    EXPECT_EQ(n.nombre_local(), QString("Numero"));
    EXPECT_EQ(n.prefijo(), QString("ns"));
    EXPECT_EQ(n.uri_espacio(), QString("urn:b"));
    // A child added without a prefix takes the default namespace in scope, urn:a; one named with
    // ns: takes the URI bound to that prefix. Saving and loading again shows that both survive as
    // markup.
    XmlNodo h = d.raiz().agrego_hijo("Nuevo", "x");
    EXPECT_EQ(h.uri_espacio(), QString("urn:a"));
    XmlNodo p = d.raiz().agrego_hijo("ns:Otro");
    EXPECT_EQ(p.uri_espacio(), QString("urn:b"));
    XmlDoc l;
    ASSERT_TRUE(l.cargo(d.guardo(false)));
    EXPECT_EQ(l.raiz().hijo("Nuevo").texto(), QString("x"));
    EXPECT_TRUE(l.raiz().hijo("ns:Otro").valido());
}

// A document that declares a DTD or entities is refused before any entity is
// read, from memory, from decoded text and from a file, with the reason; a
// document with only the predefined and character references reads as ever.
TEST(XmlDoc, ADocumentWithADtdOrEntitiesIsRefused)
{
    // Entity a is 50,000 characters long and each b names it ten times, so b3 stands for 500,000.
    // The root uses b3 four times, once in the attribute and three times in the text: about
    // 2,000,000 characters out of some 50 KB of input.
    QByteArray bomba = "<?xml version=\"1.0\"?>\n<!DOCTYPE r [\n<!ENTITY a \"" + QByteArray(50000, 'x') + "\">\n";
    for (int i = 0; i < 4; ++i)
        bomba += "<!ENTITY b" + QByteArray::number(i) + " \"&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;\">\n";
    bomba += "]>\n<r at=\"&b3;\">&b3;&b3;&b3;</r>";
    // The last two cases declare no entity: the DOCTYPE alone is enough for the refusal.
    const QByteArray casos[] = {
        bomba,
        "<!DOCTYPE r SYSTEM \"r.dtd\"><r/>",
        "<!DOCTYPE html PUBLIC \"-//W3C//DTD XHTML 1.0 Strict//EN\" "
        "\"http://www.w3.org/TR/xhtml1/DTD/xhtml1-strict.dtd\">"
        "<html xmlns=\"http://www.w3.org/1999/xhtml\"><body>Mantenimiento</body></html>",
    };
    QTemporaryDir dir;
    for (const QByteArray &c : casos) {
        XmlDoc d;
        EXPECT_FALSE(d.cargo(c));
        EXPECT_TRUE(d.vacio());
        EXPECT_TRUE(d.error().contains("declara un DTD o entidades")) << d.error().toStdString();
        EXPECT_FALSE(d.cargo_texto(QString::fromUtf8(c)));
        EXPECT_TRUE(d.error().contains("declara un DTD o entidades")) << d.error().toStdString();
        // The same file serves each case, so Truncate drops the previous one, and closing flushes
        // the bytes before the load reads them.
        const QString ruta = dir.filePath("e.xml");
        QFile f(ruta);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(c);
        f.close();
        EXPECT_FALSE(d.cargo_archivo(ruta));
        EXPECT_TRUE(d.error().contains("declara un DTD o entidades")) << d.error().toStdString();
        EXPECT_TRUE(d.error().contains(ruta)) << d.error().toStdString();
    }
    XmlDoc d;
    ASSERT_TRUE(d.cargo("<r a=\"&lt;&#65;\">&amp;&#xF1;</r>")) << d.error().toStdString();
    EXPECT_EQ(d.raiz().texto(), QString("&ñ"));
    EXPECT_EQ(d.raiz().atributo("a"), QString("<A"));
}

// Every document read passes the limits before the parser sees it: a
// document past one (its attributes counted on one element and in all,
// however the document is encoded; its text in CDATA sections as well) is
// refused within a second, saying which limit it passed, and one at the
// limits is read.
TEST(XmlDoc, ADocumentPastTheLimitsIsRefusedFastSayingWhichOne)
{
    // The names are numbered because XML forbids repeating an attribute in an element; equal names
    // would be refused for that and not for their count.
    const auto atributos = [](int n) {
        QByteArray r;
        for (int i = 0; i < n; ++i)
            r += " a" + QByteArray::number(i) + "=\"1\"";
        return r;
    };
    // `total` attributes, 50 on each element.
    const auto repartidos = [&](qint64 total) {
        // Fifty stays under the limit of 64 per element, so only the total can trip. The division
        // drops a remainder, so `total` should be a multiple of 50: 100000 gives 2000 elements.
        const QByteArray e = "<X" + atributos(50) + "/>";
        return "<r>" + e.repeated(total / 50) + "</r>";
    };
    const auto cdata = [](qint64 caracteres) {
        // The text is split over sections of 50,000 characters with the remainder outside them:
        // 10000001 gives 200 sections and a single y. The limit is therefore passed only if the
        // pieces are added up.
        const QByteArray trozo = "<![CDATA[" + QByteArray(50000, 'x') + "]]>";
        return "<r><d>" + trozo.repeated(caracteres / 50000) + QByteArray(caracteres % 50000, 'y') + "</d></r>";
    };
    const auto utf16 = [](const QByteArray &utf8) {
        const QString t = QString::fromUtf8(utf8);
        // FF FE marks little-endian UTF-16. The code units are copied as the machine stores them,
        // two bytes each, which agrees with the mark on a little-endian machine.
        return QByteArray("\xff\xfe", 2) + QByteArray(reinterpret_cast<const char *>(t.utf16()), t.size() * 2);
    };
    const QByteArray raiz80000 = "<r" + atributos(80000) + "/>";
    struct Caso {
        const char *nombre;
        QByteArray texto;
        QString error;  // empty: read
    };
    // Limits are tried on both sides where that is cheap to build: 64 attributes are read and 65
    // refused, 10,000,000 characters are read and one more refused. The error column holds only
    // the middle of the message.
    const QList<Caso> casos{
        {"64 atributos", "<r" + atributos(64) + "/>", {}},
        {"65 atributos", "<r" + atributos(65) + "/>", "tiene un elemento con más de 64 atributos (<r>)"},
        {"80.000 atributos", raiz80000, "tiene un elemento con más de 64 atributos (<r>)"},
        {"80.000 atributos en UTF-16", utf16("<?xml version=\"1.0\" encoding=\"UTF-16\"?>" + raiz80000),
         "tiene un elemento con más de 64 atributos (<r>)"},
        {"100.000 atributos", repartidos(100000), {}},
        {"4.000.000 atributos", repartidos(4000000), "tiene más de 100,000 atributos XML en total (el último en <X>)"},
        {"texto al límite en CDATA", cdata(10000000), {}},
        {"texto de 10 MB en CDATA", cdata(10000001), "tiene un texto de más de 10,000,000 caracteres (en <d>)"},
        {"texto de 50 MB", "<r><d>" + QByteArray(50 * 1024 * 1024, 'x') + "</d></r>",
         "tiene un texto de más de 10,000,000 caracteres (en <d>)"},
        {"257 niveles", QByteArray("<n>").repeated(257) + QByteArray("</n>").repeated(257),
         "anida sus elementos más de 256 niveles (en <n>)"},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nombre);
        QElapsedTimer reloj;
        // The clock starts once the inputs exist, so building them, some of many megabytes,
        // doesn't count against the second allowed for a refusal.
        reloj.start();
        XmlDoc d;
        const bool leido = d.cargo(c.texto);
        if (c.error.isEmpty()) {
            EXPECT_TRUE(leido) << d.error().toStdString();
        } else {
            EXPECT_FALSE(leido);
            EXPECT_EQ(d.error(), "El documento XML " + c.error + ", más de lo que el programa lee: no se leyó");
            EXPECT_LT(reloj.elapsed(), 1000);
        }
    }
}
