// The renderer against small templates painted to images: where boxes land
// (millimetres), alignment, wrapping and clipping, substituted texts, hidden
// objects, colours and pictures.
#include <QBuffer>
#include <QImage>
#include <QPainter>

#include "core/dberror.h"
#include "printing/datos_impresion.h"
#include "printing/plantilla_impresion.h"
#include "printing/render.h"
#include "support/base_prueba.h"
#include "support/qt_gtest.h"

#include <gtest/gtest.h>

namespace {

constexpr double kPx = 10;  // pixels to the millimetre of the test images

class Render : public ::testing::Test {
protected:
    void SetUp() override
    {
        t = std::make_unique<PlantillaImpresion_t>(base.db(), base.db());
        t->Ancho = 100;
        t->Alto = 60;
        t->MargenIZQ = 10;
        t->MargenARR = 5;
        juego.setNombre("XMLCabezalCRT");
        for (const char *n : {"CAMPO1-0", "CAMPO2-0", "Pie"})
            juego.add()->Nombre = n;
        f.agrego(&juego);
    }

    Campo_t *objeto(const QString &tipo, double x_mm, double y_mm, double w_mm, double h_mm)
    {
        Campo_t *c = t->Campos.add();
        c->TipoCampo = tipo;
        c->CLeft = x_mm * kUnidadesPorMm;
        c->CTop = y_mm * kUnidadesPorMm;
        c->Width = w_mm * kUnidadesPorMm;
        c->Height = h_mm * kUnidadesPorMm;
        c->FontName = "DejaVu Sans";
        c->FontHeight = -13;
        return c;
    }

    QImage pinto() { return PaginaRender(*t, f).imagen(kPx); }

    BasePrueba base;
    std::unique_ptr<PlantillaImpresion_t> t;
    DatosImpresion_t juego{nullptr};
    FuentesRender f;
};

bool oscuro(QRgb c) { return qGray(c) < 128; }

// Columns (x in pixels) of dark pixels in a row band.
QList<int> columnas_oscuras(const QImage &img, int y0, int y1)
{
    QList<int> xs;
    for (int x = 0; x < img.width(); ++x)
        for (int y = y0; y < y1; ++y)
            if (oscuro(img.pixel(x, y))) {
                xs << x;
                break;
            }
    return xs;
}

// Rows (y in pixels) of dark pixels in a column band.
QList<int> filas_oscuras(const QImage &img, int x0, int x1)
{
    QList<int> ys;
    for (int y = 0; y < img.height(); ++y)
        for (int x = x0; x < x1; ++x)
            if (oscuro(img.pixel(x, y))) {
                ys << y;
                break;
            }
    return ys;
}

// Bands of consecutive values (text lines from dark rows).
int bandas(const QList<int> &v)
{
    int n = 0;
    for (int i = 0; i < v.size(); ++i)
        if (i == 0 || v[i] > v[i - 1] + 1)
            ++n;
    return n;
}

TEST_F(Render, ABoxLandsAtItsMillimetresFromThePaperCornerMarginsIncluded)
{
    Campo_t *c = objeto("TfrxShapeView", 20, 10, 30, 15);
    c->FrameColor = "clBlack";
    c->FrameWidth = "2";
    EXPECT_EQ(rect_objeto_mm(*t, *c), QRectF(30, 15, 30, 15));

    const QImage img = pinto();
    EXPECT_EQ(img.size(), QSize(1000, 600));
    // The frame's left and right sides at 30 and 60 mm, top and bottom at 15 and 30 mm.
    const QList<int> xs = columnas_oscuras(img, 200, 260);
    ASSERT_FALSE(xs.isEmpty());
    EXPECT_NEAR(xs.first(), 300, 4);
    EXPECT_NEAR(xs.last(), 600, 4);
    const QList<int> ys = filas_oscuras(img, 400, 500);
    ASSERT_FALSE(ys.isEmpty());
    EXPECT_NEAR(ys.first(), 150, 4);
    EXPECT_NEAR(ys.last(), 300, 4);
}

TEST_F(Render, TextAlignsLeftRightCentredAndJustifiedInsideTheBox)
{
    struct Caso {
        const char *halign;
        int desde, hasta;  // where the text's ink must begin and end (pixels)
    };
    // A box from 10 to 90 mm on the paper; the engine's inner gap is 2 units (0.53 mm).
    const Caso casos[] = {{"haLeft", 105, 400}, {"haRight", 600, 895}, {"haCenter", 300, 700}, {"", 105, 400}};
    for (const Caso &k : casos) {
        SetUp();
        Campo_t *c = objeto("TfrxMemoView", 0, 0, 80, 10);
        c->Texto = {"Texto corto"};
        c->HAlign = k.halign;
        const QList<int> xs = columnas_oscuras(pinto(), 50, 150);
        ASSERT_FALSE(xs.isEmpty()) << k.halign;
        EXPECT_GE(xs.first(), k.desde) << k.halign;
        EXPECT_LE(xs.last(), k.hasta) << k.halign;
    }

    // Justified: every wrapped line but the last reaches both sides.
    SetUp();
    Campo_t *c = objeto("TfrxMemoView", 0, 0, 80, 30);
    c->HAlign = "haBlock";
    c->Texto = {"uno dos tres cuatro cinco seis siete ocho nueve diez once doce trece catorce quince dieciseis"};
    const QImage img = pinto();
    const QList<int> primera = columnas_oscuras(img, 60, 100);
    ASSERT_FALSE(primera.isEmpty());
    EXPECT_NEAR(primera.first(), 105, 6);
    EXPECT_NEAR(primera.last(), 895, 6);
}

TEST_F(Render, TextWrapsAtWordsAndIsClippedToItsBox)
{
    Campo_t *c = objeto("TfrxMemoView", 0, 0, 40, 60);
    c->Texto = {"palabra palabra palabra palabra palabra palabra"};
    PaginaRender pag(*t, f);
    const QStringList lineas = lineas_envueltas(pag.elementos().at(0));
    ASSERT_GT(lineas.size(), 1);
    EXPECT_EQ(bandas(filas_oscuras(pag.imagen(kPx), 100, 500)), lineas.size());
    for (const QString &l : lineas)
        EXPECT_TRUE(l.trimmed().split(' ').join("").remove("palabra").isEmpty()) << l.toStdString();
    EXPECT_EQ(lineas.join("").simplified(), c->Texto.first());

    // The same text in a box one line high: nothing below the box.
    SetUp();
    c = objeto("TfrxMemoView", 0, 0, 40, 6);
    c->Texto = {"palabra palabra palabra palabra palabra palabra"};
    const QList<int> ys = filas_oscuras(pinto(), 100, 500);
    ASSERT_FALSE(ys.isEmpty());
    EXPECT_LE(ys.last(), 50 + 60);

    // Twenty lines in a box that holds some: the whole lines that fit print,
    // none crosses the box's bottom, nothing is drawn below it.
    SetUp();
    c = objeto("TfrxMemoView", 0, 0, 40, 23);
    QStringList veinte;
    for (int i = 1; i <= 20; ++i)
        veinte << QString("Linea %1").arg(i);
    c->Texto = veinte;
    const PaginaRender caja(*t, f);
    const QStringList dibujadas = lineas_dibujadas(caja.elementos().at(0));
    ASSERT_GE(dibujadas.size(), 3);
    ASSERT_LT(dibujadas.size(), 20);
    EXPECT_EQ(dibujadas, veinte.mid(0, dibujadas.size()));
    const QList<int> filas = filas_oscuras(caja.imagen(kPx), 100, 500);
    EXPECT_EQ(bandas(filas), dibujadas.size());
    EXPECT_LE(filas.last(), 50 + 230);
    // The last drawn line is whole: its band is as tall as the first one's.
    auto alto_banda = [&](int n) {
        int b = 0, alto = 0;
        for (int i = 0; i < filas.size(); ++i) {
            if (i == 0 || filas[i] > filas[i - 1] + 1)
                ++b;
            if (b == n)
                ++alto;
        }
        return alto;
    };
    EXPECT_GE(alto_banda(int(dibujadas.size())), alto_banda(1) - 1);
    // Line breaks of the text start new lines.
    ElementoRender e;
    e.rect_mm = {0, 0, 80, 30};
    e.texto = "a\r\nb\r\nc";
    EXPECT_EQ(lineas_envueltas(e).size(), 3);
}

TEST_F(Render, BoundBoxesAndBracketedFieldsShowTheDataSetValues)
{
    juego.Modifico_Valor("CAMPO1-0", "REMITENTE S.A.");
    juego.Modifico_Valor("CAMPO2-0", "UY123");
    juego.Modifico_Valor("Pie", "Original");
    Campo_t *a = objeto("TfrxMemoView", 0, 0, 50, 10);
    a->DataField = "CAMPO1-0";
    a->DataSetName = "XMLCabezalCRT";
    a->Texto = {"[XMLCabezalCRT. CAMPO1-0 ]"};
    Campo_t *b = objeto("TfrxMemoView", 0, 10, 50, 10);
    b->Texto = {"Numero: [XMLCabezalCRT. CAMPO2-0 ] - [XMLCabezalCRT.\"Pie\"]", "fin"};
    Campo_t *c = objeto("TfrxMemoView", 0, 20, 50, 10);
    c->Texto = {"sin campos"};

    PaginaRender pag(*t, f);
    ASSERT_EQ(pag.elementos().size(), 3u);
    EXPECT_EQ(pag.elementos()[0].texto, "REMITENTE S.A.");
    EXPECT_EQ(pag.elementos()[1].texto, "Numero: UY123 - Original\r\nfin");
    EXPECT_EQ(pag.elementos()[2].texto, "sin campos");
}

TEST_F(Render, AnUnknownDataSetOrFieldPrintsEmptyAndIsNamedOnceWhileTheRestPrints)
{
    struct Caso {
        QString texto, campo, juego, mensaje, faltante;
    };
    const Caso casos[] = {
        {"[XMLOtro. CAMPO1-0 ]", "", "", "No se encontro el juego de datos \"XMLOtro\" de la plantilla",
         "XMLOtro.CAMPO1-0"},
        {"[XMLCabezalCRT. CAMPO99-0 ]", "", "",
         "No se encontro el campo \"CAMPO99-0\" en el juego de datos \"XMLCabezalCRT\"", "XMLCabezalCRT.CAMPO99-0"},
        {"", "CAMPO98-0", "XMLCabezalCRT",
         "No se encontro el campo \"CAMPO98-0\" en el juego de datos \"XMLCabezalCRT\"", "XMLCabezalCRT.CAMPO98-0"},
        {"[Fecha]", "", "", "Expresion desconocida en la plantilla: [Fecha]", "[Fecha]"},
    };
    juego.Modifico_Valor("CAMPO1-0", "REMITENTE S.A.");
    QStringList esperados;
    for (const Caso &k : casos) {
        // Asked alone, the value is an error naming what is missing.
        Campo_t c;
        c.Texto = {k.texto};
        c.DataField = k.campo;
        c.DataSetName = k.juego;
        try {
            texto_objeto(c, f);
            ADD_FAILURE() << k.texto.toStdString();
        } catch (const AppError &e) {
            EXPECT_EQ(e.message(), k.mensaje);
        }
        // On a page it prints empty, twice named once.
        for (int i = 0; i < 2; ++i) {
            Campo_t *o = objeto("TfrxMemoView", 0, 0, 50, 10);
            o->Texto = c.Texto;
            o->DataField = c.DataField;
            o->DataSetName = c.DataSetName;
        }
        esperados << k.faltante;
    }
    Campo_t *bien = objeto("TfrxMemoView", 0, 20, 50, 10);
    bien->Texto = {"Remite: [XMLCabezalCRT. CAMPO1-0 ] [XMLCabezalCRT. CAMPO99-0 ]"};
    const PaginaRender pag(*t, f);
    EXPECT_EQ(pag.faltantes(), esperados);
    ASSERT_EQ(pag.elementos().size(), 9u);
    for (size_t i = 0; i < 8; ++i)
        EXPECT_EQ(pag.elementos()[i].texto, QString()) << i;
    EXPECT_EQ(pag.elementos()[8].texto, "Remite: REMITENTE S.A. ");
}

TEST_F(Render, OnlyTheDataPrintsOnPrePrintedFormsAndUnknownObjectsNever)
{
    objeto("TfrxShapeView", 0, 0, 10, 10);
    objeto("TfrxLineView", 0, 0, 10, 0);
    objeto("TfrxMemoView", 0, 0, 10, 10)->Texto = {"Titulo"};
    Campo_t *d = objeto("TfrxMemoView", 0, 0, 10, 10);
    d->DataField = "Pie";
    d->DataSetName = "XMLCabezalCRT";
    objeto("TfrxPictureView", 0, 0, 10, 10);
    objeto("TfrxMasterData", 0, 0, 10, 10);
    auto tipos = [&] {
        QStringList r;
        const PaginaRender pag(*t, f);
        for (const ElementoRender &e : pag.elementos())
            r << QString::number(e.tipo);
        return r.join(',');
    };
    EXPECT_EQ(tipos(), "1,2,0,0,3");
    t->SoloDatos = true;
    EXPECT_EQ(tipos(), "0,3");
}

TEST(RenderPiezas, ColoursAsTheEngineWritesThem)
{
    const QColor azul(0, 0, 255);
    EXPECT_EQ(color_de_texto("clBlack", Qt::red), QColor(Qt::black));
    EXPECT_EQ(color_de_texto("clRed", Qt::black), QColor(255, 0, 0));
    EXPECT_EQ(color_de_texto("$00FF0000", Qt::black), azul);
    EXPECT_EQ(color_de_texto("16711680", Qt::black), azul);
    EXPECT_EQ(color_de_texto("-16777208", Qt::red), QColor(Qt::black));  // the window text colour
    EXPECT_EQ(color_de_texto("", Qt::red), QColor(Qt::red));
    EXPECT_FALSE(color_de_texto("clNone", Qt::black).isValid());
    EXPECT_EQ(color_windows(0x00FF00), QColor(0, 255, 0));
}

TEST(RenderPiezas, PicturesDecodeFromTheEnginesHexadecimalData)
{
    QImage rojo(4, 3, QImage::Format_RGB32);
    rojo.fill(Qt::red);
    QByteArray png;
    QBuffer b(&png);
    b.open(QIODevice::WriteOnly);
    rojo.save(&b, "PNG");
    // Plain, and after the graphic's class name as the engine streams it.
    const QString plano = QString::fromLatin1(png.toHex());
    const QString con_clase = QString::fromLatin1((QByteArray("\x0ATPngObject") + png).toHex().toUpper());
    for (const QString &hex : {plano, con_clase}) {
        const QImage img = imagen_de_hex(hex);
        ASSERT_FALSE(img.isNull());
        EXPECT_EQ(img.size(), QSize(4, 3));
        EXPECT_EQ(img.pixelColor(1, 1), QColor(Qt::red));
    }
    EXPECT_TRUE(imagen_de_hex("").isNull());
    EXPECT_TRUE(imagen_de_hex("0102030405").isNull());
}

TEST_F(Render, TheBackgroundPictureCoversThePaper)
{
    QImage gris(20, 12, QImage::Format_RGB32);
    gris.fill(QColor(90, 90, 90));
    QByteArray png;
    QBuffer b(&png);
    b.open(QIODevice::WriteOnly);
    gris.save(&b, "PNG");
    const QString hex = QString::fromLatin1(png.toHex());
    for (qsizetype i = 0; i < hex.size(); i += 200)
        t->Img << hex.mid(i, 200);
    const QImage img = pinto();
    EXPECT_EQ(img.pixelColor(5, 5), QColor(90, 90, 90));
    EXPECT_EQ(img.pixelColor(995, 595), QColor(90, 90, 90));
}

TEST(RenderPiezas, PaperFittedToASheetKeepsItsProportions)
{
    QImage dev(10, 10, QImage::Format_RGB32);
    dev.setDotsPerMeterX(10000);
    dev.setDotsPerMeterY(10000);
    EXPECT_EQ(destino_papel(dev, {210, 297}, {}), QRectF(0, 0, 2100, 2970));
    // An A4 page on letter paper: fitted by its height (279.4 / 297).
    const QRectF r = destino_papel(dev, {210, 297}, {true, 1});
    EXPECT_NEAR(r.height(), 2794, 0.5);
    EXPECT_NEAR(r.width(), 2100 * 279.4 / 297, 0.5);
    EXPECT_EQ(papel_salida({210, 297}, {true, 8}), QSizeF(297, 420));
    EXPECT_EQ(papel_salida({297, 210}, {true, 8}), QSizeF(420, 297));
}

}  // namespace

// A hidden object prints nothing; a text box that does not wrap keeps each
// line whole on one line, cut at the box.
TEST_F(Render, HiddenObjectsPrintNothingAndTextWithoutWrapStaysOnOneLine)
{
    Campo_t *c = objeto("TfrxMemoView", 0, 0, 40, 60);
    c->Texto = {"palabra palabra palabra palabra palabra palabra"};
    c->WordWrap = false;
    Campo_t *oculto = objeto("TfrxShapeView", 50, 0, 20, 20);
    oculto->Visible = false;
    const PaginaRender pag(*t, f);
    ASSERT_EQ(pag.elementos().size(), 1u);
    EXPECT_EQ(lineas_envueltas(pag.elementos().at(0)), c->Texto);
    const QImage img = pag.imagen(kPx);
    EXPECT_EQ(bandas(filas_oscuras(img, 100, 500)), 1);
    // Nothing right of the box, nor where the hidden shape stands.
    const QList<int> xs = columnas_oscuras(img, 50, 600);
    ASSERT_FALSE(xs.isEmpty());
    EXPECT_LE(xs.last(), 100 + 400 + 1) << xs.first() << " " << xs.size();
}
