/*
 * Checks the print data from its field lists to the XML row-set files written from them. A
 * DatosImpresion_t holds named fields in order, filled by hand, by name, from a hash of entries or
 * from the IMPTE tables, and GeneroArchivo turns them into a packet with a column per field and a
 * single row. The packet tests compare exact bytes, built around the shared kCabeza and kCola. The
 * DatosEnMotor tests run once per database engine and also load the SQL in data/dna, to check that
 * its box names agree with the fields of the data sets.
 */
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>

#include "core/carga_sql.h"
#include "core/dberror.h"
#include "core/registro.h"
#include "entorno_impresion.h"
#include "printing/data_packet.h"
#include "printing/datos_impresion.h"
#include "support/sentencias_grabadas.h"

namespace {

// Reads raw bytes, with no text mode, so the comparisons also see the byte order mark and the CR
// LF pairs. A file that does not open is recorded as a failure but does not stop the test.
QByteArray leo(const QString &ruta)
{
    QFile f(ruta);
    EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << ruta.toStdString();
    return f.readAll();
}

// The fixed start of a packet, from the UTF-8 byte order mark to the point where the column
// descriptions go. A change of one space or line end in the generator breaks every comparison that
// uses it.
const QByteArray kCabeza =
    "\xEF\xBB\xBF"
    "<xml xmlns:s='uuid:BDC6E3F0-6DA3-11d1-A2A3-00AA00C14882'\r\n"
    "  xmlns:dt='uuid:C2F41010-65B3-11d1-A29F-00AA00C14882'\r\n"
    "  xmlns:rs='urn:schemas-microsoft-com:rowset'\r\n"
    "  xmlns:z='#RowsetSchema'>\r\n"
    "<s:Schema id='RowsetSchema'>\r\n"
    "  <s:ElementType name='row' content='eltOnly' rs:updatable='true'>\r\n"
    "\r\n";
// Closes the schema and opens the data, so it goes after the last column and before the row. With
// no columns it follows kCabeza directly.
const QByteArray kCola =
    "\r\n"
    "  </s:ElementType>\r\n"
    "</s:Schema>\r\n"
    "<rs:data>\r\n";

TEST(DataPacket, FieldsOfABoxAndTheLegendGiveTheirColumnsAndOneRow)
{
    BasePrueba base;
    DatosImpresion_t d(base.db());
    DatoImpresion_t *c = d.add();
    c->Nombre = "CAMPO11-0";
    c->Largo = 240;
    // The five XML special characters, a line break and a non-ASCII letter in one value. The text
    // "&amp;" is escaped again to "&amp;amp;", so a reader gets back what was typed, while the CR
    // LF goes out raw and ñ becomes the two UTF-8 bytes C3 B1.
    c->valor = "10 CAJAS\r\nMarca <A> & \"B\" l'x &amp; ñ";
    DatoImpresion_t *pie = d.add();
    pie->Nombre = "Pie";
    pie->Largo = 50;
    pie->valor = "Original";
    QTemporaryDir dir;
    const QString ruta = dir.path() + "/packet.ixml";
    EXPECT_EQ(d.GeneroArchivo(ruta), ruta);
    EXPECT_EQ(leo(ruta),
              kCabeza +
                  "    <s:AttributeType name='CAMPO11-0' rs:number='1' rs:basecolumn='CAMPO11-0'>\r\n"
                  "    <s:datatype dt:type='string' dt:maxLength='240' rs:fixedlength='true'/>\r\n"
                  "    </s:AttributeType>\r\n"
                  "    <s:AttributeType name='Pie' rs:number='2' rs:basecolumn='Pie'>\r\n"
                  "    <s:datatype dt:type='string' dt:maxLength='50' rs:fixedlength='true'/>\r\n"
                  "    </s:AttributeType>\r\n" +
                  kCola +
                  "<z:row CAMPO11-0=\"10 CAJAS\r\nMarca &lt;A&gt; &amp; &quot;B&quot; l&apos;x &amp;amp; \xC3\xB1\""
                  " Pie=\"Original\" />\r\n"
                  "</rs:data>\r\n"
                  "</xml>\r\n");
}

TEST(DataPacket, EveryColumnTypeHasItsLineAndAPacketWithoutFieldsHasAnEmptyRow)
{
    TXMLGenDataPacket p;
    // The name goes between single quotes in the schema, so its own quote is doubled: N'1 is
    // expected as N''1. The length given here is 0, yet the int column must state 4.
    p.AddAtribute("N'1", attint, 0);
    p.AddAtribute("F", attfloat, 0);
    p.AddAtribute("G", attGraphic, 0);
    const QByteArray t = p.texto();
    // clang-format off
    EXPECT_TRUE(t.contains("    <s:AttributeType name='N''1' rs:number='1' rs:basecolumn='N''1'>\r\n"
                           "    <s:datatype dt:type='int'    dt:maxLength='4' rs:precision='10' rs:fixedlength='true'/>\r\n"));
    EXPECT_TRUE(t.contains("    <s:datatype dt:type='float'  dt:maxLength='8' rs:precision='10' rs:fixedlength='true'/>\r\n"));
    // clang-format on
    EXPECT_TRUE(t.contains("    <s:datatype dt:type='bin.hex' SUBTYPE='Graphics' rs:fixedlength='false'/>\r\n"));

    TXMLGenDataPacket vacio;
    vacio.AddData({});
    EXPECT_EQ(vacio.texto(), kCabeza + kCola + "<z:row />\r\n</rs:data>\r\n</xml>\r\n");

    TXMLGenDataPacket malo;
    // A value cast from outside the known column types. Adding it must not throw, since this line
    // is outside the try; the error is due when the packet is written.
    malo.AddAtribute("X", TAttributeTypes(7), 0);
    QTemporaryDir dir;
    try {
        malo.write_xml("x.ixml", dir.path() + "/");
        ADD_FAILURE() << "sin error";
    } catch (const AppError &e) {
        EXPECT_STREQ(e.what(), "Tipo de datos desconocido");
    }
    // The bad type has to be found before a file is created, so a failed packet leaves nothing
    // half written in the folder.
    EXPECT_TRUE(QDir(dir.path()).isEmpty());
}

TEST(DataPacket, PacketsWithoutDestinationGetANewNameInTheTemporaryFolderEachTime)
{
    BasePrueba base;
    DatosImpresion_t d(base.db());
    d.add()->Nombre = "Pie";
    // The folder is escaped because a path may hold characters with a meaning in a pattern. The
    // first group admits a number in exponent form, and seven digits must stand just before the
    // last extension.
    const QRegularExpression forma("^" + QRegularExpression::escape(doy_dir_temp() + "/datos.ixml") +
                                   "[0-9.e-]+[0-9]{7}\\.ixml$");
    QStringList nombres;
    for (int i = 0; i < 20; ++i) {
        nombres << d.GeneroArchivo({});
        EXPECT_TRUE(forma.match(nombres.last()).hasMatch()) << nombres.last().toStdString();
        EXPECT_TRUE(QFile::exists(nombres.last()));
    }
    // Twenty calls in quick succession must give twenty names; one repeated name would leave 19
    // here, and one packet would have overwritten another.
    nombres.removeDuplicates();
    EXPECT_EQ(nombres.size(), 20);
    for (const QString &n : nombres)
        QFile::remove(n);
}

TEST(DatosImpresion, ValuesSetByNameSurviveOnlyTheRefillThatKeepsThem)
{
    BasePrueba base;
    DatosImpresion_t d(base.db());
    for (const char *n : {"CAMPO1-0", "CAMPO2-0", "Pie"})
        d.add()->Nombre = n;
    d.Modifico_Valor("Pie", "Original");
    // Setting a name that is not in the list is neither an error nor a new field: its value still
    // reads as empty. The lookup below also shows that names are case sensitive, as "pie" does not
    // find "Pie".
    d.Modifico_Valor("nada", "x");
    EXPECT_EQ(d.Doy_Item_X_Nombre("pie"), nullptr);
    EXPECT_EQ(d.Doy_Valor_x_nombre_campo("nada"), "");
    EXPECT_TRUE(d.Doy_Item_X_Nombre("Pie")->modificado);

    const QHash<QString, QStringList> entradas{{"CAMPO1-0", {"uno&#13;&#10;bis", "dos"}}};
    // Position 1 is CAMPO2-0, which has no entry in the hash. Its old value must be gone after the
    // refill, or one document would print the data of another.
    d.get_item(1)->valor = "viejo";
    // Each entry of the list ends in CR LF, the last one too. With these flags "Pie" keeps its
    // value and &#13;&#10; stays as written; with both flags reversed, below, "Pie" is emptied and
    // the codes become a real line break.
    d.Relleno(entradas, true, false);
    EXPECT_EQ(d.Doy_Valor_x_nombre_campo("CAMPO1-0"), "uno&#13;&#10;bis\r\ndos\r\n");
    EXPECT_EQ(d.Doy_Valor_x_nombre_campo("CAMPO2-0"), "");
    EXPECT_EQ(d.Doy_Valor_x_nombre_campo("Pie"), "Original");
    d.Relleno(entradas, false, true);
    EXPECT_EQ(d.Doy_Valor_x_nombre_campo("CAMPO1-0"), "uno\r\nbis\r\ndos\r\n");
    EXPECT_EQ(d.Doy_Valor_x_nombre_campo("Pie"), "");
    // The refill empties the value but not the mark, so modificado does not tell that a field
    // still has a value.
    EXPECT_TRUE(d.Doy_Item_X_Nombre("Pie")->modificado);
}

class DatosEnMotor : public PruebaEnMotor {};
EN_AMBOS_MOTORES(DatosEnMotor);

TEST_P(DatosEnMotor, FieldsLoadInTheirOrderAndLoadingTwiceListsThemTwice)
{
    creo_tabla(db, "IMPTE004 (codigo integer, Nombre varchar(100), Lineas integer)", {"2, 'XMLCabezalCRT', 1"});
    // The rows go in as orden 2, 1, 3 and must come out as A, B, C, so the order comes from the
    // column. Z belongs to set 1 and must not appear.
    creo_tabla(db,
               "IMPTE005 (codigoJuego integer, orden integer, Nombre varchar(100), Tipo varchar(100), "
               "largo integer, TipoDato integer)",
               {"2, 2, 'B', 'String', 20, 1", "2, 1, 'A', 'String', 10, 1", "2, 3, 'C', 'Integer', 4, 3",
                "1, 1, 'Z', 'String', 1, 1"});
    DatosImpresion_t d(db);
    Grabador g(db);
    d.CargoPorCodigo(2);
    EXPECT_EQ(g.sentencias, QStringList());  // read by the first question, once
    EXPECT_EQ(d.nombre(), "XMLCabezalCRT");
    EXPECT_TRUE(d.lineas());
    EXPECT_EQ(g.sentencias.size(), 2);
    ASSERT_EQ(d.Count(), 3);
    EXPECT_EQ(d.get_item(0)->Nombre, "A");
    EXPECT_EQ(d.get_item(1)->Largo, 20);
    EXPECT_EQ(d.get_item(2)->Tipo, "Integer");
    EXPECT_EQ(d.get_item(2)->tipo_dato, 3);
    d.CargoPorCodigo(5);  // no such set: name and flag stay
    EXPECT_EQ(d.nombre(), "XMLCabezalCRT");
    d.CargoPorCodigo(2);
    // Loading adds to the list: 3 fields, none from set 5, then 3 again. Whoever wants a clean
    // list needs a new object, as the next test does for each code.
    EXPECT_EQ(d.Count(), 6);
}

// The boxes of the two public forms: the CRT's 24, the MIC/DTA's 40 (the 41st
// is the customs office's own signature and stamp).
TEST_P(DatosEnMotor, ShippedDataSetsAndBoxNamesCoverEveryBoxOfBothForms)
{
    const QString carpeta = QString(DOVEZIRUV_SOURCE_DIR) + "/data/dna";
    ASSERT_NO_THROW(cargo_carpeta_sql(db, carpeta));
    const QStringList antes = filas(db, "select count(*) from IMPTE005") + filas(db, "select count(*) from IMPTE008");
    // The same folder is loaded a second time to show that the scripts can be repeated on a filled
    // database without adding rows.
    ASSERT_NO_THROW(cargo_carpeta_sql(db, carpeta));
    EXPECT_EQ(filas(db, "select count(*) from IMPTE005") + filas(db, "select count(*) from IMPTE008"), antes);

    const QStringList nombres{"XMLCabezalMIC", "XMLCabezalCRT", "XMLMicCrt"};
    QList<QStringList> campos;
    for (int cod = 1; cod <= 3; ++cod) {
        DatosImpresion_t d(db);
        d.CargoPorCodigo(cod);
        EXPECT_EQ(d.nombre(), nombres[cod - 1]);
        QStringList c;
        for (int i = 0; i < d.Count(); ++i) {
            const DatoImpresion_t &f = *d.get_item(i);
            c << f.Nombre;
            EXPECT_EQ(f.Largo, f.Nombre == "Pie" ? 50 : 240) << f.Nombre.toStdString();
        }
        EXPECT_EQ(c.count("Pie"), 1);
        EXPECT_EQ(c.removeDuplicates(), 0);
        campos << c;
    }
    // Every named box belongs to the data set of its sheet.
    const QList<QList<int>> juegos_del_documento{{0}, {1}, {0, 2}, {2}};
    const QStringList cajas =
        filas(db, "select documento, codigo_campo, nombre_campo, tieneVariasLineas from IMPTE008");
    QHash<int, QStringList> codigos;
    for (const QString &f : cajas) {
        const QStringList c = f.split('|');
        const int doc = c[0].toInt();
        codigos[doc] << c[1];
        // The field name is derived from the box code: the part before the first capital, then the
        // place of the final letter, or 0 without one. So 15B gives CAMPO15-2, and 23 in document
        // 4 gives CAMPO23-0B.
        QString esperado = "CAMPO" + c[1].section(QRegularExpression("[A-Z]"), 0, 0) + "-";
        esperado += c[1].back().isLetter() ? QString::number(c[1].back().unicode() - 'A' + 1) : "0";
        EXPECT_EQ(c[2], esperado + (doc == 4 ? "B" : "")) << f.toStdString();
        for (int j : juegos_del_documento[doc - 1])
            EXPECT_TRUE(campos[j].contains(c[2])) << nombres[j].toStdString() << " " << f.toStdString();
        EXPECT_EQ(c[3], f.startsWith("2|11|") ? "1" : "0") << f.toStdString();
    }
    for (int n = 1; n <= 24; ++n)
        EXPECT_TRUE(codigos[2].contains(QString::number(n))) << "CRT " << n;
    for (int n = 1; n <= 40; ++n)
        EXPECT_TRUE(codigos[1].contains(QString::number(n)) || codigos[3].contains(QString::number(n))) << "MIC " << n;
    // The continuation sheet's second CRT, with the sheet's sums and carried totals.
    for (int n = 23; n <= 47; ++n) {
        if (n < 39 || n > 41) {
            EXPECT_TRUE(campos[2].contains("CAMPO" + QString::number(n) + "-0B")) << n;
        }
    }
    EXPECT_TRUE(campos[0].contains("CAMPO15-2"));
    EXPECT_TRUE(campos[1].contains("CAMPO15-18"));
}

}  // namespace
