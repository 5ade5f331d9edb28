/*
 * Checks the file form of a print template: the exact bytes TextoArchivo writes, and what
 * CargoDesdeTexto takes from such bytes or from a report written elsewhere. The tests fill the
 * fixture's template p, often through memo, and compare either the whole text or the object
 * elements that objetos cuts out of it. Round trips load the text into a second template, otra,
 * and compare it with p. Documents that must be refused are loaded into p itself, whose text is
 * then compared with the one taken before.
 */
#include <QFile>
#include <QTemporaryDir>

#include "core/dberror.h"
#include "entorno_impresion.h"
#include "support/dialogos_grabados.h"

namespace {

// The three lines that come before the page element, the same for any template tested here. They
// are compared byte by byte, CR LF included, so a change in the writer's fixed header has to be
// repeated here.
const QByteArray kCabeza =
    "<?xml version=\"1.0\" encoding=\"utf-8\"?>\r\n"
    "<TfrxReport Version=\"4.3\" DotMatrixReport=\"False\" IniFile=\"\\Software\\Fast Reports\" "
    "PreviewOptions.Buttons=\"4095\" PreviewOptions.Zoom=\"1\" PrintOptions.Printer=\"Default\" "
    "PrintOptions.PrintOnSheet=\"0\" ReportOptions.CreateDate=\"40631.421830625\" "
    "ReportOptions.Description.Text=\"\" ReportOptions.LastChange=\"40631.7298933912\" "
    "ScriptLanguage=\"PascalScript\" ScriptText.Text=\"begin&#13;&#10;&#13;&#10;end.\" "
    "PropData=\"044C656674025403546F7002080844617461736574730100095661726961626C65730100055374796C650100\">\r\n"
    "  <TfrxDataPage Name=\"Data\" Height=\"1000\" Left=\"0\" Top=\"0\" Width=\"1000\"/>\r\n";

// A template object on a throwaway database; the file functions use none.
class ArchivoPlantilla : public ::testing::Test {
protected:
    // Must stay above p: members are built in the order they are declared, and p takes its
    // database from base.
    BasePrueba base;
    PlantillaImpresion_t p{base.db(), base.db()};

    // Adds a text box to p and returns it, so a test can change it further before writing. The
    // position is 20 by 30 mm at 3.779 units per mm. HAlign and the font are set because the text
    // box test expects them in the file.
    Campo_t *memo(const QString &nombre, const QString &campo, const QStringList &texto)
    {
        Campo_t *c = p.Campos.add();
        c->TipoCampo = "TfrxMemoView";
        c->Nombre = nombre;
        c->CLeft = 75.58;
        c->CTop = 113.37;
        c->Width = 100;
        c->Height = 18.9;
        c->FontCharset = 1;
        c->FontHeight = -11;
        c->FontName = "Arial";
        c->HAlign = "haBlock";
        // An empty field name also leaves the dataset empty, which makes a box bound to nothing. A
        // name of blanks is not empty and keeps the dataset.
        c->DataSetName = campo.isEmpty() ? QString() : "XMLCabezalMIC";
        c->DataField = campo;
        c->Texto = texto;
        return c;
    }
    // The page's object elements, each without its final CR LF (a text box's
    // value may hold line breaks of its own).
    QList<QByteArray> objetos() const
    {
        QList<QByteArray> r;
        // A line with four blanks and "<" opens an object; a later one that is no closing tag
        // belongs to the value of the last object and is put back with its break. A box with the
        // text "uno" spans two lines, the second being just "/> with its quote. Header lines are
        // dropped because no object is open yet, and blank lines are skipped.
        for (const QByteArray &l : p.TextoArchivo().split('\n')) {
            const QByteArray linea = l.endsWith('\r') ? l.chopped(1) : l;
            if (linea.startsWith("    <"))
                r << linea;
            else if (!r.isEmpty() && linea != "  </TfrxReportPage>" && linea != "</TfrxReport>" && !linea.isEmpty())
                r.last() += "\r\n" + linea;
        }
        return r;
    }
};

TEST_F(ArchivoPlantilla, EmptyTemplateGivesTheSixLinesOfTheFixedReport)
{
    // Sizes of 0 are written as they stand, although a document with a paper width or height of 0
    // is refused on reading. That is why the tests that read a file back set Ancho and Alto first.
    EXPECT_EQ(p.TextoArchivo(),
              kCabeza +
                  "  <TfrxReportPage Name=\"Page1\" PaperWidth=\"0\" PaperHeight=\"0\" PaperSize=\"0\" "
                  "LeftMargin=\"0\" RightMargin=\"0\" TopMargin=\"0\" BottomMargin=\"0\" ColumnWidth=\"0\" "
                  "ColumnPositions.Text=\"\" HGuides.Text=\"\" VGuides.Text=\"\" BackPicture.PropData=\"\">\r\n"
                  "  </TfrxReportPage>\r\n"
                  "</TfrxReport>\r\n");
}

TEST_F(ArchivoPlantilla, A4PageLineWritesWholeNumbersWithoutDecimals)
{
    p.TamanoPapel = 9;
    p.Ancho = 210;
    p.Alto = 297;
    p.MargenIZQ = p.MargenDER = p.MargenARR = p.MargenABA = 10;
    p.AnchoColumnas = 47.5;
    // The blanks around the guide are trimmed: the file gets "10".
    p.GuiasH = " 10 ";
    // The pieces of the background are joined with nothing between them, giving 0A1B2C.
    p.Img = QStringList{"0A1B", "2C"};
    // Index 3 is the page line, after the three of kCabeza. The split is at LF, so the CR stays at
    // the end of the expected text.
    EXPECT_EQ(p.TextoArchivo().split('\n').value(3),
              "  <TfrxReportPage Name=\"Page1\" PaperWidth=\"210\" PaperHeight=\"297\" PaperSize=\"9\" "
              "LeftMargin=\"10\" RightMargin=\"10\" TopMargin=\"10\" BottomMargin=\"10\" ColumnWidth=\"47.5\" "
              "ColumnPositions.Text=\"\" HGuides.Text=\"10\" VGuides.Text=\"\" BackPicture.PropData=\"0A1B2C\">\r");
}

TEST_F(ArchivoPlantilla, TextBoxBoundToAFieldWritesTheEngineReferenceAndARawLineBreak)
{
    // The stored form marks the field name with a blank on each side; the file has quotes there,
    // written as &#34;.
    memo("Memo4", "CAMPO4-0", {"[XMLCabezalMIC. CAMPO4-0 ]"});
    // In the bytes expected for this text, the literal is cut after the last \xB1 because the "a"
    // that follows would be read as one more hexadecimal digit.
    memo("Memo9", "", {"Año señal", "dos"});
    const QByteArray archivo = p.TextoArchivo();
    EXPECT_TRUE(archivo.contains(
        "    <TfrxMemoView Name=\"Memo4\" Left=\"75.58\" Top=\"113.37\" Width=\"100\" Height=\"18.9\" "
        "DisplayFormat.DecimalSeparator=\".\" Font.Charset=\"1\" Font.Color=\"0\" Font.Height=\"-11\" "
        "Font.Name=\"Arial\" Font.Style=\"0\" HAlign=\"haBlock\" ParentFont=\"False\" DataSetName=\"XMLCabezalMIC\" "
        "DataField=\"CAMPO4-0\" Text=\"[XMLCabezalMIC.&#34;CAMPO4-0&#34;]\r\n\"/>\r\n"));
    // Without brackets the blanks stay, and the text is UTF-8.
    EXPECT_TRUE(
        archivo.contains("Text=\"A\xC3\xB1o se\xC3\xB1"
                         "al\r\ndos\r\n\"/>\r\n"));
}

TEST_F(ArchivoPlantilla, MarkupCharactersInValuesAreEscapedSoTheFileParses)
{
    memo("Memo<1>", "", {"A & B <C> \"D\""});
    p.Ancho = 210;
    p.Alto = 297;
    const QByteArray archivo = p.TextoArchivo();
    // The ">" stays as it is: XML allows it inside an attribute value, while "<" and "&" must be
    // escaped.
    EXPECT_TRUE(archivo.contains("Name=\"Memo&lt;1>\""));
    EXPECT_TRUE(archivo.contains("Text=\"A &amp; B &lt;C> &quot;D&quot;\r\n\""));
    // Made before the load, so that a message shown during it is recorded and the check that there
    // was none has a meaning.
    DialogosGrabados d;
    PlantillaImpresion_t otra(base.db(), base.db());
    ASSERT_NO_THROW(otra.CargoDesdeTexto(archivo));
    EXPECT_TRUE(d.mensajes.isEmpty());
    ASSERT_EQ(otra.Campos.Count(), 1);
    EXPECT_EQ(otra.Campos.get_item(0)->Nombre, "Memo<1>");
    // The line's break ends the line: no blank added.
    EXPECT_EQ(otra.Campos.get_item(0)->Texto, QStringList{"A & B <C> \"D\""});
}

TEST_F(ArchivoPlantilla, OnlyDataHidesUnboundShapesLinesAndTextBoxesButNeverPictures)
{
    p.SoloDatos = true;
    // Diagonal and Img are set on all four types to show that each writes just its own: the shape
    // neither, the line Diagonal, the picture its data.
    for (const char *tipo : {"TfrxShapeView", "TfrxLineView", "TfrxPictureView", "TfrxMasterData"}) {
        Campo_t *c = p.Campos.add();
        c->TipoCampo = tipo;
        c->Nombre = tipo;
        c->Diagonal = true;
        c->Img = {"FF"};
    }
    memo("MemoPie", "Pie", {"[XMLCabezalMIC. Pie ]"});
    // A field name of blanks counts as no field, so this box is hidden although memo gave it a
    // dataset.
    memo("MemoTitulo", "  ", {"Titulo"});
    const QList<QByteArray> l = objetos();
    ASSERT_EQ(l.size(), 5);  // the master-data band is left out
    EXPECT_EQ(l[0],
              "    <TfrxShapeView Name=\"TfrxShapeView\" Left=\"0\" Top=\"0\" Width=\"0\" Height=\"0\" "
              "Visible=\"False\"/>");
    EXPECT_EQ(l[1],
              "    <TfrxLineView Name=\"TfrxLineView\" Left=\"0\" Top=\"0\" Width=\"0\" Height=\"0\" "
              "Diagonal=\"True\" Visible=\"False\"/>");
    EXPECT_EQ(l[2],
              "    <TfrxPictureView Name=\"TfrxPictureView\" Left=\"0\" Top=\"0\" Width=\"0\" Height=\"0\" "
              "Picture.PropData=\"FF\"/>");
    EXPECT_FALSE(l[3].contains("Visible"));
    // Visible comes right before Text; the order of the attributes is part of what is checked.
    EXPECT_TRUE(l[4].contains("Visible=\"False\" Text="));
}

TEST_F(ArchivoPlantilla, FileReadBackGivesTheTemplateWrittenWithItsGuidesAndColumns)
{
    p.TamanoPapel = 256;
    p.Ancho = 215.9;
    p.Alto = 355.6;
    p.MargenIZQ = 7;
    p.MargenDER = 3.5;
    p.MargenARR = 2;
    p.MargenABA = 1.25;
    p.AnchoColumnas = 12;
    p.TextoColumnas = "5";
    p.GuiasH = "37.79";
    p.GuiasV = "75.58";
    // The file holds one joined string and reading cuts it again every 200 characters. The pieces
    // here have 200, 200 and 2, so the list comes back equal; other lengths would hold the same
    // data in a different list.
    p.Img = QStringList{QString(200, 'A'), QString(200, 'B'), "C1"};
    Campo_t *s = p.Campos.add();
    s->TipoCampo = "TfrxShapeView";
    s->Nombre = "Shape1";
    s->CLeft = 1.5;
    s->Width = 700;
    s->Height = 20;
    s->FrameColor = "clRed";
    s->FrameWidth = "2";
    s->Shape = "skRoundRectangle";
    Campo_t *l = p.Campos.add();
    l->TipoCampo = "TfrxLineView";
    l->Nombre = "Line1";
    l->Diagonal = true;
    l->FrameWidth = "0.5";
    Campo_t *i = p.Campos.add();
    i->TipoCampo = "TfrxPictureView";
    i->Nombre = "Picture1";
    // The same cut applies to an object's picture: pieces of 200 and 1.
    i->Img = QStringList{QString(200, 'D'), "E"};
    Campo_t *m = memo("Memo11", "CAMPO11-0", {"x"});
    m->ParentFont = true;
    m->FontStyle = 1;
    m->FontColor = 255;
    m->FontSize = 9;
    m->DataSet = "XMLCabezalMIC";

    PlantillaImpresion_t otra(base.db(), base.db());
    // The guide must be replaced by the one in the file. Codigo and Nombre are not part of the
    // file, so the load has to leave them alone.
    otra.GuiasH = "otra";
    otra.Codigo = 12;
    otra.Nombre = "Propia";
    ASSERT_NO_THROW(otra.CargoDesdeTexto(p.TextoArchivo()));
    EXPECT_EQ(otra.TamanoPapel, 256);
    // An exact comparison of doubles: the decimals written must be enough to give back the same
    // value, here and in 355.6.
    EXPECT_EQ(otra.Ancho, 215.9);
    EXPECT_EQ(otra.Alto, 355.6);
    EXPECT_EQ(otra.MargenIZQ, 7);
    EXPECT_EQ(otra.MargenDER, 3.5);
    EXPECT_EQ(otra.MargenARR, 2);
    EXPECT_EQ(otra.MargenABA, 1.25);
    EXPECT_EQ(otra.AnchoColumnas, 12);
    EXPECT_EQ(otra.TextoColumnas, "5");
    EXPECT_EQ(otra.GuiasH, "37.79");
    EXPECT_EQ(otra.GuiasV, "75.58");
    EXPECT_EQ(otra.Img, p.Img);
    EXPECT_EQ(otra.Codigo, 12);
    EXPECT_EQ(otra.Nombre, "Propia");
    ASSERT_EQ(otra.Campos.Count(), 4);
    for (int k = 0; k < 4; ++k) {
        // Copies, so that clearing FontSize for the comparison does not alter the template.
        Campo_t esperado = *p.Campos.get_item(k);
        esperado.FontSize = 0;  // not read from files
        Campo_t leido = *otra.Campos.get_item(k);
        EXPECT_EQ(leido, esperado) << esperado.Nombre.toStdString();
    }
}

TEST_F(ArchivoPlantilla, EngineFileReadsEntitiesAndTopLevelObjectsOnly)
{
    // clang-format off
    const QByteArray archivo =
        "<?xml version=\"1.0\" encoding=\"utf-8\"?>\r\n"
        "<TfrxReport Version=\"4.3\">\r\n"
        "  <TfrxDataPage Name=\"Data\" Height=\"1000\" Left=\"0\" Top=\"0\" Width=\"1000\"/>\r\n"
        "  <TfrxReportPage PaperSize=\"9\" Name=\"Page1\" PaperHeight=\"297\" PaperWidth=\"210\" Orientation=\"poPortrait\""
        " HGuides.Text=\"10&#13;&#10;20\" LeftMargin=\"abc\">\r\n"
        "    <TfrxMasterData Name=\"MasterData1\" Height=\"22.68\" Top=\"18.9\">\r\n"
        "      <TfrxMemoView Name=\"Anidado\" Text=\"no\"/>\r\n"
        "    </TfrxMasterData>\r\n"
        "    <TfrxMemoView Name=\"Memo1\" Left=\"3.78\" ParentFont=\"true\" Frame.Typ=\"15\" Font.Size=\"12\""
        " Text=\"[XMLCabezalCRT.&#34;CAMPO11-0&#34;]&#13;&#10;L&#237;nea &amp; m&#225;s\"/>\r\n"
        "  </TfrxReportPage>\r\n"
        "</TfrxReport>\r\n";
    // clang-format on
    p.MargenIZQ = 4;
    // Set before the load, like the left margin, to tell a value that is kept from one that is
    // reset: the file has "abc" as LeftMargin and no background.
    p.Img = {"VIEJA"};
    ASSERT_NO_THROW(p.CargoDesdeTexto(archivo));
    EXPECT_EQ(p.TamanoPapel, 9);
    EXPECT_EQ(p.Ancho, 210);
    // clang-format off
    EXPECT_EQ(p.MargenIZQ, 4);             // not a number: kept
    // clang-format on
    EXPECT_EQ(p.Img, QStringList{"VIEJA"});  // no background in the file: kept
    // The break is written as character references, which XML keeps as a real CR LF inside an
    // attribute.
    EXPECT_EQ(p.GuiasH, "10\r\n20");
    // The band and Memo1. The text box inside the band is not loaded, neither as an object of its
    // own nor in the band's place.
    ASSERT_EQ(p.Campos.Count(), 2);
    EXPECT_EQ(p.Campos.get_item(0)->TipoCampo, "TfrxMasterData");
    const Campo_t &m = *p.Campos.get_item(1);
    EXPECT_EQ(m.Nombre, "Memo1");
    EXPECT_EQ(m.CLeft, 3.78);
    // The file says "true" in lower case, while the writer uses a capital: both are understood.
    EXPECT_TRUE(m.ParentFont);
    // The file gives Font.Size 12, which is not taken.
    EXPECT_EQ(m.FontSize, 0);
    // One entry per line; the engine's quoted reference in its stored form.
    EXPECT_EQ(m.Texto, (QStringList{"[XMLCabezalCRT. CAMPO11-0 ]", "Línea & más"}));
    // Written again, the band is left out.
    EXPECT_EQ(objetos().size(), 1);
}

TEST_F(ArchivoPlantilla, DocumentThatDoesNotParseShowsTheErrorOnceAndChangesNothing)
{
    memo("Memo1", "CAMPO1-0", {"uno"});
    p.Ancho = 210;
    const QByteArray antes = p.TextoArchivo();
    // Each case pairs a document with the start of its message: an element left open, a repeated
    // attribute, a DTD, no page, an object off the paper and one of negative height. Object
    // measures are turned into mm by dividing by 3.779, so -37.79 is reported as -10 mm and 1e300
    // as 2.6462e+299 mm.
    const struct {
        QByteArray texto;
        QString mensaje;
    } casos[] = {
        // clang-format off
        {"<TfrxReport><TfrxReportPage Name=\"Page1\" PaperWidth=\"1\">", 
         "ERROR: pueden existir caracteres no validos en el documento. Verifique"},
        {"<TfrxReport Name=\"a\" Name=\"b\"/>", "ERROR: pueden existir caracteres no validos en el documento. Verifique"},
        {"<!DOCTYPE TfrxReport [<!ENTITY a \"x\">]><TfrxReport/>",
         "ERROR: pueden existir caracteres no validos en el documento. Verifique\n"
         "El documento XML declara un DTD o entidades, que el programa no admite por seguridad"},
        {"<TfrxReport><TfrxDataPage Name=\"Data\"/></TfrxReport>",
         "ERROR: el documento no tiene una pagina de reporte. Verifique"},
        // An object that would print nowhere.
        {"<TfrxReport><TfrxReportPage Name=\"Page1\" PaperWidth=\"210\" PaperHeight=\"297\">"
         "<TfrxMemoView Name=\"Lejos\" Left=\"1e300\" Top=\"0\" Width=\"37.79\" Height=\"37.79\"/>"
         "</TfrxReportPage></TfrxReport>",
         "ERROR: el objeto Lejos está fuera del papel (izquierda 2.6462e+299 mm, arriba 0 mm). Verifique"},
        {"<TfrxReport><TfrxReportPage Name=\"Page1\" PaperWidth=\"210\" PaperHeight=\"297\">"
         "<TfrxMemoView Name=\"Bajo\" Left=\"0\" Top=\"0\" Width=\"37.79\" Height=\"-37.79\"/>"
         "</TfrxReportPage></TfrxReport>",
         "ERROR: el objeto Bajo tiene un tamaño negativo (ancho 10 mm, alto -10 mm). Verifique"},
    };
    // clang-format on
    for (const auto &c : casos) {
        // Written as try and catch because the message is checked as well as the type; the failure
        // line is reached when nothing was thrown.
        try {
            p.CargoDesdeTexto(c.texto);
            ADD_FAILURE() << c.texto.data();
        } catch (const AppError &e) {
            // Followed by the reader's reason.
            EXPECT_TRUE(e.message().startsWith(c.mensaje)) << e.message().toStdString();
        }
        // The cases share one template, so a load that changed something before it failed shows
        // here, at the case that did it.
        EXPECT_EQ(p.TextoArchivo(), antes);
    }
}

TEST_F(ArchivoPlantilla, FileAndStreamHoldTheSameBytesAndAMissingFileIsAnError)
{
    memo("Memo1", "CAMPO1-0", {"uno"});
    p.Ancho = 210;
    p.Alto = 297;
    QTemporaryDir dir;
    const QString ruta = dir.path() + "/plantilla";
    // The target is either a path with a null buffer, as here, or an empty path with a buffer, as
    // below.
    p.SalvoEnArchivo(ruta, nullptr);
    QByteArray memoria;
    p.SalvoEnArchivo({}, &memoria);
    QFile f(ruta);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), memoria);
    PlantillaImpresion_t otra(base.db(), base.db());
    EXPECT_NO_THROW(otra.CargoDesdeArchivo(ruta, nullptr));
    EXPECT_EQ(otra.Campos.Count(), 1);
    EXPECT_THROW(otra.CargoDesdeArchivo(dir.path() + "/no_existe.fr3", nullptr), AppError);
    // The folder does not exist and is not created: saving there throws as well.
    EXPECT_THROW(p.SalvoEnArchivo(dir.path() + "/no/existe/x.fr3", nullptr), AppError);
}

}  // namespace

namespace {

// A paper size the printer could not use refuses the whole file, with its
// own message, and the template keeps what it had.
TEST_F(ArchivoPlantilla, PaperSizeThatIsNoPositiveNumberRefusesTheFile)
{
    p.Ancho = 210;
    p.Alto = 297;
    const QByteArray antes = p.TextoArchivo();
    // Builds the smallest document that reaches the size check: one page with no objects, with the
    // two sizes put in as raw text.
    const auto archivo = [](const QByteArray &ancho, const QByteArray &alto) {
        return "<TfrxReport><TfrxReportPage Name=\"Page1\" PaperWidth=\"" + ancho + "\" PaperHeight=\"" + alto +
               "\"/></TfrxReport>";
    };
    // One side is bad and the other good in each pair, so both sides are checked alone. They cover
    // not-a-number and infinity in either case of letters, zero, a negative, plain text, and
    // 1e400, which is beyond the range of a double.
    const struct {
        QByteArray ancho, alto;
    } malos[] = {{"NaN", "297"}, {"210", "nan"},  {"INF", "297"}, {"210", "-inf"}, {"0", "297"},
                 {"210", "0"},   {"-210", "297"}, {"abc", "297"}, {"1e400", "297"}};
    for (const auto &c : malos) {
        try {
            p.CargoDesdeTexto(archivo(c.ancho, c.alto));
            ADD_FAILURE() << c.ancho.data() << " " << c.alto.data();
        } catch (const AppError &e) {
            // The message repeats the sizes as the document wrote them, so "1e400" appears as such
            // and not as a converted number.
            EXPECT_EQ(e.message(), "ERROR: el tamaño del papel del documento no es válido (ancho " + c.ancho +
                                       ", alto " + c.alto + "). Verifique");
        }
        EXPECT_EQ(p.TextoArchivo(), antes);
    }
    // After the refusals the same template must still take a good document, and without showing a
    // dialog.
    DialogosGrabados d;
    ASSERT_NO_THROW(p.CargoDesdeTexto(archivo("215.9", "279.4")));
    EXPECT_EQ(p.Ancho, 215.9);
    EXPECT_EQ(p.Alto, 279.4);
    EXPECT_TRUE(d.textos().isEmpty());
}

}  // namespace

// A hidden object and a text box that does not wrap say so in the file and
// come back as they were written.
TEST_F(ArchivoPlantilla, HiddenObjectsAndTextWithoutWrapKeepItThroughAFile)
{
    Campo_t *m = memo("Memo1", "CAMPO1-0", {"uno"});
    m->WordWrap = false;
    m->Visible = false;
    memo("Memo2", "CAMPO2-0", {"dos"});
    Campo_t *f = p.Campos.add();
    f->TipoCampo = "TfrxShapeView";
    f->Nombre = "Shape1";
    f->Visible = false;
    const QList<QByteArray> l = objetos();
    ASSERT_EQ(l.size(), 3);
    EXPECT_TRUE(l[0].contains("WordWrap=\"False\" Visible=\"False\" Text=")) << l[0].toStdString();
    // Memo2 keeps the default values, which are left out of the file.
    EXPECT_FALSE(l[1].contains("WordWrap") || l[1].contains("Visible")) << l[1].toStdString();
    EXPECT_TRUE(l[2].endsWith("Visible=\"False\"/>")) << l[2].toStdString();

    p.Ancho = 210;
    p.Alto = 297;
    // Saves to memory and copies the bytes to disk by hand, so the buffer's content is what
    // CargoDesdeArchivo reads.
    QByteArray memoria;
    p.SalvoEnArchivo({}, &memoria);
    QTemporaryDir dir;
    QFile archivo(dir.path() + "/plantilla");
    ASSERT_TRUE(archivo.open(QIODevice::WriteOnly));
    archivo.write(memoria);
    // Closing writes out what is still buffered; without it the load could find an incomplete
    // file.
    archivo.close();
    PlantillaImpresion_t otra(base.db(), base.db());
    ASSERT_NO_THROW(otra.CargoDesdeArchivo(archivo.fileName(), nullptr));
    ASSERT_EQ(otra.Campos.Count(), 3);
    for (int i = 0; i < 3; ++i) {
        // Memo2 matters here too: with neither attribute in the file, it must come back visible
        // and wrapping.
        EXPECT_EQ(otra.Campos.get_item(i)->Visible, p.Campos.get_item(i)->Visible) << i;
        EXPECT_EQ(otra.Campos.get_item(i)->WordWrap, p.Campos.get_item(i)->WordWrap) << i;
    }
}
