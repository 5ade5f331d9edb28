/*
 * Turns a template and its data sets into a list of ready elements and paints that list on any
 * device. The PaginaRender constructor settles paper, background, positions, fonts, colours and
 * texts once; dibujo only reads the result, so one page can be drawn many times at different
 * sizes. Coordinates and font sizes are in hundredths of a millimetre until the painter's scale
 * takes them to the device, so text wraps the same whatever the resolution. Drawing and counting
 * the lines of a text box go through the same walk, recorro_lineas, and therefore agree.
 */
#include "printing/render.h"

#include <QPaintDevice>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>
#include <QTextLayout>
#include <cmath>

#include "core/dberror.h"
#include "printing/datos_impresion.h"
#include "printing/plantilla_impresion.h"

namespace {

// Drawing happens in hundredths of a millimetre.
constexpr double kCentMm = 100.0;
// Report units (1/96 inch) in millimetres.
constexpr double kMmPorUnidad = 25.4 / 96.0;
// The inner gap of a text box, as the engine leaves it (report units).
constexpr double kGapX = 2, kGapY = 1;

double a_mm(double unidades) { return unidades / kUnidadesPorMm; }

// The names are compared with their exact case; any other name, an empty one included, aligns
// left.
Qt::Alignment alineacion_de(const QString &h)
{
    if (h == "haRight")
        return Qt::AlignRight;
    if (h == "haCenter")
        return Qt::AlignHCenter;
    if (h == "haBlock")
        return Qt::AlignJustify;
    return Qt::AlignLeft;
}

// Accepts a decimal comma: "0,5" gives 0.5. Empty text, or text with both separators such as
// "1.234,5" (which becomes "1.234.5"), does not parse and gives the default.
double numero_de(const QString &s, double defecto)
{
    bool ok = false;
    const double v = QString(s).replace(',', '.').trimmed().toDouble(&ok);
    return ok ? v : defecto;
}

QTextOption opcion_texto(const ElementoRender &e)
{
    QTextOption o;
    // With wrapping on, a word longer than the box is broken inside the word instead of running
    // past the edge.
    o.setWrapMode(e.ajuste ? QTextOption::WrapAtWordBoundaryOrAnywhere : QTextOption::NoWrap);
    o.setAlignment(e.alineacion);
    // Unrounded design widths keep the line breaks independent of the pixel grid.
    o.setUseDesignMetrics(true);
    return o;
}

QRectF en_cent(const QRectF &mm)
{
    return {mm.x() * kCentMm, mm.y() * kCentMm, mm.width() * kCentMm, mm.height() * kCentMm};
}

// The gap is taken from both sides: 2 units are about 52.9 hundredths, so a box 96 units wide
// (2540) leaves about 2434 for the text.
QRectF interior_texto(const ElementoRender &e)
{
    const double gx = a_mm(kGapX) * kCentMm, gy = a_mm(kGapY) * kCentMm;
    return en_cent(e.rect_mm).adjusted(gx, gy, -gx, -gy);
}

// Lays one paragraph out at the box's inner width; gives its height.
double armo_parrafo(QTextLayout &lay, const ElementoRender &e, double ancho, QStringList *lineas)
{
    // Font and options must be set before the lines are created, because the breaking depends on
    // them.
    lay.setFont(e.fuente);
    lay.setTextOption(opcion_texto(e));
    lay.beginLayout();
    double y = 0;
    for (QTextLine l = lay.createLine(); l.isValid(); l = lay.createLine()) {
        // A box narrower than its two gaps has a negative inner width; the floor of 1 keeps the
        // width positive.
        l.setLineWidth(std::max(1.0, ancho));
        // Positions count from the paragraph's own top, not the page's; whoever draws a line has
        // to allow for that.
        l.setPosition(QPointF(0, y));
        y += l.height();
        if (lineas)
            *lineas << lay.text().mid(l.textStart(), l.textLength());
    }
    lay.endLayout();
    return y;
}

QStringList parrafos(QString texto)
{
    // CR LF is replaced first, otherwise it would count as two breaks: "a\r\nb" must give two
    // paragraphs, not three. Empty text still gives one empty paragraph.
    texto.replace("\r\n", "\n").replace('\r', '\n');
    return texto.split('\n');
}

// Visits every line of the box's text that is drawn: each line that fits
// whole between the box's inner top and its bottom, the first one always.
// `hago` gets the paragraph's layout, the line and its top (hundredths of a
// millimetre, page coordinates).
// Gives how many lines were taken, an empty paragraph's line counted.
template <class F>
int recorro_lineas(const ElementoRender &e, F hago)
{
    const QRectF marco = en_cent(e.rect_mm);
    const QRectF in = interior_texto(e);
    // Rounding of the layout: a line that reaches the bottom by less than this still fits.
    constexpr double kHolgura = 1;
    double y = in.top();
    int n = 0;
    for (const QString &par : parrafos(e.texto)) {
        // An empty paragraph is laid out as one space, so it takes up the height of a line in the
        // box's font.
        QTextLayout lay(par.isEmpty() ? QStringLiteral(" ") : par);
        armo_parrafo(lay, e, in.width(), nullptr);
        for (int i = 0; i < lay.lineCount(); ++i) {
            const QTextLine l = lay.lineAt(i);
            if (n > 0 && y + l.height() > marco.bottom() + kHolgura)
                return n;
            ++n;
            // A blank line is counted and moves y down, but is not handed to the callback.
            if (!par.isEmpty())
                hago(lay, l, y);
            y += l.height();
        }
    }
    return n;
}

void dibujo_texto(QPainter &p, const ElementoRender &e)
{
    p.save();
    // Intersecting keeps the page's own clip in force; it also cuts a first line that is taller
    // than its box.
    p.setClipRect(en_cent(e.rect_mm), Qt::IntersectClip);
    p.setPen(e.color);
    const double x = interior_texto(e).left();
    // QTextLine::draw adds the line's position within its paragraph to the point given, so l.y()
    // is subtracted to put the line's top exactly at y. The horizontal alignment is already in the
    // line, hence the same x for all.
    recorro_lineas(e, [&](QTextLayout &, const QTextLine &l, double y) { l.draw(&p, QPointF(x, y - l.y())); });
    p.restore();
}

void dibujo_forma(QPainter &p, const ElementoRender &e)
{
    const QRectF r = en_cent(e.rect_mm);
    const double x = r.x(), y = r.y(), w = r.width(), h = r.height();
    if (e.forma == "skRoundRectangle") {
        // The corner radius is a quarter of the shorter side: a box of 20 by 8 mm gets 2 mm.
        const double radio = std::min(std::abs(w), std::abs(h)) / 4;
        p.drawRoundedRect(r, radio, radio);
    } else if (e.forma == "skEllipse") {
        p.drawEllipse(r);
    } else if (e.forma == "skTriangle") {
        p.drawPolygon(QPolygonF({{x + w / 2, y}, {x + w, y + h}, {x, y + h}}));
    } else if (e.forma == "skDiamond") {
        p.drawPolygon(QPolygonF({{x + w / 2, y}, {x + w, y + h / 2}, {x + w / 2, y + h}, {x, y + h / 2}}));
    } else if (e.forma == "skDiagonal1") {
        // This diagonal rises from bottom left to top right; skDiagonal2 falls from top left to
        // bottom right.
        p.drawLine(QPointF(x, y + h), QPointF(x + w, y));
    } else if (e.forma == "skDiagonal2") {
        p.drawLine(QPointF(x, y), QPointF(x + w, y + h));
    } else {
        // Any other name, an empty one included, is drawn as a plain rectangle.
        p.drawRect(r);
    }
}

void dibujo_linea(QPainter &p, const ElementoRender &e)
{
    const QRectF r = en_cent(e.rect_mm);
    if (e.diagonal)
        p.drawLine(r.topLeft(), r.bottomRight());
    else if (std::abs(r.width()) >= std::abs(r.height()))
        p.drawLine(r.topLeft(), QPointF(r.right(), r.top()));
    else
        p.drawLine(r.topLeft(), QPointF(r.left(), r.bottom()));
}

void dibujo_imagen(QPainter &p, const ElementoRender &e)
{
    if (e.imagen.isNull())
        return;
    const QRectF r = en_cent(e.rect_mm);
    // The picture keeps its proportions and sits at the box's top left corner: 200 by 100 pixels
    // in a square box of 1000 fills 1000 by 500, with the rest left empty below.
    QSizeF s = QSizeF(e.imagen.size()).scaled(r.size(), Qt::KeepAspectRatio);
    p.drawImage(QRectF(r.topLeft(), s), e.imagen);
}

// Blanks are removed outside and inside the quotes, so both stored forms of a name give the same
// key. The size check keeps a lone quote mark from being taken as a pair.
QString sin_comillas(QString s)
{
    s = s.trimmed();
    if (s.size() >= 2 && s.startsWith('"') && s.endsWith('"'))
        s = s.mid(1, s.size() - 2).trimmed();
    return s;
}

// Every "[DataSet."Field"]" of the text replaced by the field's value.
QString sustituyo(const QString &texto, const FuentesRender &f, QStringList *faltantes)
{
    QString out;
    qsizetype i = 0;
    while (i < texto.size()) {
        const qsizetype a = texto.indexOf('[', i);
        const qsizetype b = a < 0 ? -1 : texto.indexOf(']', a);
        // A "[" that is never closed is ordinary text: the rest, bracket included, is copied as it
        // stands.
        if (b < 0) {
            out += texto.mid(i);
            break;
        }
        out += texto.mid(i, a - i);
        const QString expr = texto.mid(a + 1, b - a - 1);
        // The first dot divides data set from field; further dots belong to the field's name.
        const qsizetype punto = expr.indexOf('.');
        if (punto < 0) {
            const QString e = "[" + expr + "]";
            // An expression without a dot names no field. Without a list it throws; with one it is
            // noted once, brackets included, and prints nothing.
            if (!faltantes)
                throw AppError("Expresion desconocida en la plantilla: " + e);
            if (!faltantes->contains(e))
                *faltantes << e;
        } else {
            // The value goes straight to the output and is not scanned again, so brackets inside a
            // value print as they are.
            out += f.valor(sin_comillas(expr.left(punto)), sin_comillas(expr.mid(punto + 1)), faltantes);
        }
        i = b + 1;
    }
    return out;
}

}  // namespace

// The font of a text box: points (FontSize) when set, else the height, where
// a negative height is the character height in pixels at 96 dpi and a
// positive one the cell height. Pixel size in hundredths of a millimetre.
QFont fuente_de(const Campo_t &c)
{
    QFont f;
    const bool propia = !c.ParentFont;
    f.setFamily(propia && !c.FontName.trimmed().isEmpty() ? c.FontName.trimmed() : QStringLiteral("Arial"));
    double px96 = 10 * 96.0 / 72.0;  // the page's font: 10 points
    if (propia) {
        if (c.FontSize > 0)
            px96 = c.FontSize * 96.0 / 72.0;
        else if (c.FontHeight < 0)
            px96 = -c.FontHeight;
        else if (c.FontHeight > 0)
            px96 = c.FontHeight * 0.83;  // the cell holds the internal leading
    }
    // For 10 points: 13.33 pixels at 96 dpi, times 0.2646 mm and 100, gives 353. A height of -13
    // gives 344, and a cell height of 16 counts as 13.28 pixels and gives 351. Qt needs a pixel
    // size above 0, hence the floor of 1.
    f.setPixelSize(std::max(1, int(std::lround(px96 * kMmPorUnidad * kCentMm))));
    // Hinting and kerning are off so that character widths scale evenly with the page.
    f.setHintingPreference(QFont::PreferNoHinting);
    f.setKerning(false);
    // The style is a sum of bits, so 5 means bold and underlined; a box with its parent's font has
    // none.
    const int s = propia ? c.FontStyle : 0;
    f.setBold(s & 1);
    f.setItalic(s & 2);
    f.setUnderline(s & 4);
    f.setStrikeOut(s & 8);
    return f;
}

// ---- FuentesRender ----

void FuentesRender::agrego(const DatosImpresion_t *d) { agrego(d->nombre(), d); }

// Names are kept in upper case to make the lookup ignore case; a second set under the same name
// replaces the first. The set must live as long as values are read from here, but a finished
// PaginaRender holds its own copies of the texts.
void FuentesRender::agrego(const QString &nombre, const DatosImpresion_t *d) { juegos_.insert(nombre.toUpper(), d); }

QString FuentesRender::valor(const QString &juego, const QString &campo) const
{
    const DatosImpresion_t *d = juegos_.value(juego.trimmed().toUpper());
    if (!d)
        throw AppError("No se encontro el juego de datos \"" + juego + "\" de la plantilla");
    if (const DatoImpresion_t *x = d->Doy_Item_X_Nombre(campo))
        return x->valor;
    // When the set's own search finds nothing, the first item whose name differs only in case is
    // taken.
    for (int i = 0; i < d->Count(); ++i)
        if (d->get_item(i)->Nombre.compare(campo, Qt::CaseInsensitive) == 0)
            return d->get_item(i)->valor;
    throw AppError("No se encontro el campo \"" + campo + "\" en el juego de datos \"" + juego + "\"");
}

QString FuentesRender::valor(const QString &juego, const QString &campo, QStringList *faltantes) const
{
    if (!faltantes)
        return valor(juego, campo);
    try {
        return valor(juego, campo);
    } catch (const AppError &) {
        const QString n = juego.trimmed() + "." + campo.trimmed();
        if (!faltantes->contains(n))
            *faltantes << n;
        return {};
    }
}

// ---- Paper ----

QSizeF papel_de_codigo(int codigo)
{
    switch (codigo) {
    case 1:
        return {215.9, 279.4};
    case 3:
        return {279.4, 431.8};
    case 5:
        return {215.9, 355.6};
    case 8:
        return {297, 420};
    default:
        return {210, 297};
    }
}

QSizeF papel_salida(QSizeF papel_mm, AjustePapel ajuste)
{
    if (!ajuste.ajusto)
        return papel_mm;
    QSizeF h = papel_de_codigo(ajuste.hoja);
    // The sheet turns with the page.
    if ((papel_mm.width() > papel_mm.height()) != (h.width() > h.height()))
        h.transpose();
    return h;
}

QRectF destino_papel(const QPaintDevice &dev, QSizeF papel_mm, AjustePapel ajuste)
{
    const double sx = dev.logicalDpiX() / 25.4, sy = dev.logicalDpiY() / 25.4;
    if (!ajuste.ajusto)
        return {0, 0, papel_mm.width() * sx, papel_mm.height() * sy};
    const QSizeF hoja = papel_salida(papel_mm, ajuste);
    // The smaller ratio makes both sides fit. Letter on A4: 210 / 215.9 = 0.973 against 297 /
    // 279.4 = 1.063, so the page becomes 210 by 271.8 mm, placed at the top left corner and not
    // centred.
    const double k = std::min(hoja.width() / papel_mm.width(), hoja.height() / papel_mm.height());
    return {0, 0, papel_mm.width() * k * sx, papel_mm.height() * k * sy};
}

// ---- Pieces ----

QRectF rect_objeto_mm(const PlantillaImpresion_t &t, const Campo_t &c)
{
    return {t.MargenIZQ + a_mm(c.CLeft), t.MargenARR + a_mm(c.CTop), a_mm(c.Width), a_mm(c.Height)};
}

ElementoRender caja_de_texto(const PlantillaImpresion_t &t, const Campo_t &c)
{
    ElementoRender e;
    e.tipo = ElementoRender::Texto;
    e.rect_mm = rect_objeto_mm(t, c);
    e.fuente = fuente_de(c);
    // FontColor counts only when the box has its own font. clNone gives an invalid colour, on
    // which dibujo skips the text.
    e.color = c.ParentFont ? QColor(Qt::black) : color_windows(c.FontColor);
    e.alineacion = alineacion_de(c.HAlign.trimmed());
    e.ajuste = c.WordWrap;
    return e;
}

QString texto_objeto(const Campo_t &c, const FuentesRender &f, QStringList *faltantes)
{
    if (!c.DataField.trimmed().isEmpty()) {
        // DataSetName goes before DataSet. A field with neither falls through to the box's own
        // lines.
        const QString juego = !c.DataSetName.trimmed().isEmpty() ? c.DataSetName : c.DataSet;
        if (!juego.trimmed().isEmpty())
            return f.valor(juego, c.DataField.trimmed(), faltantes);
    }
    return sustituyo(c.Texto.join("\r\n"), f, faltantes);
}

QColor color_windows(qint64 v)
{
    // Must be tested before the high byte, which would otherwise turn clNone into black.
    if (v == 0x1FFFFFFF)
        return {};  // clNone
    if (v < 0 || (v & 0xFF000000) != 0)
        return Qt::black;  // a system colour: the window text's
    // Red is the lowest byte: 0x0000FF is pure red and 0xFF0000 pure blue.
    return QColor(int(v & 0xFF), int((v >> 8) & 0xFF), int((v >> 16) & 0xFF));
}

QColor color_de_texto(const QString &s0, QColor defecto)
{
    // clang-format off
    static const QHash<QString, qint64> nombres{
        {"CLBLACK", 0x000000},  {"CLMAROON", 0x000080}, {"CLGREEN", 0x008000}, {"CLOLIVE", 0x008080},
        {"CLNAVY", 0x800000},   {"CLPURPLE", 0x800080}, {"CLTEAL", 0x808000},  {"CLGRAY", 0x808080},
        {"CLSILVER", 0xC0C0C0}, {"CLRED", 0x0000FF},    {"CLLIME", 0x00FF00},  {"CLYELLOW", 0x00FFFF},
        {"CLBLUE", 0xFF0000},   {"CLFUCHSIA", 0xFF00FF}, {"CLAQUA", 0xFFFF00}, {"CLWHITE", 0xFFFFFF},
        {"CLNONE", 0x1FFFFFFF}};
    // clang-format on
    const QString s = s0.trimmed().toUpper();
    if (s.isEmpty())
        return defecto;
    if (nombres.contains(s))
        return color_windows(nombres.value(s));
    // Tested after the table, so only names missing from it become black. Text that is neither a
    // name nor a number gives the default.
    if (s.startsWith("CL"))
        return Qt::black;  // other system colours
    bool ok = false;
    const qint64 v = s.startsWith('$') ? s.mid(1).toLongLong(&ok, 16) : s.toLongLong(&ok);
    return ok ? color_windows(v) : defecto;
}

QImage imagen_de_hex(const QString &hex)
{
    const QByteArray b = QByteArray::fromHex(hex.toLatin1());
    if (b.isEmpty())
        return {};
    QImage img = QImage::fromData(b);
    if (!img.isNull())
        return img;
    // The engine's stream: the graphic's class name after its length byte,
    // a bitmap's length word, then the picture file.
    static const QList<QByteArray> firmas{QByteArray("\x89PNG", 4), QByteArray("\xFF\xD8\xFF", 3), "BM", "GIF8"};
    // Only a signature in the first 64 bytes counts, and only if the data from there on decodes;
    // letters that match by chance, such as "BM", lead on to the next signature.
    for (const QByteArray &f : firmas) {
        const qsizetype i = b.indexOf(f);
        if (i >= 0 && i < 64 && !(img = QImage::fromData(b.mid(i))).isNull())
            return img;
    }
    return {};
}

bool objeto_visible(const PlantillaImpresion_t &t, const Campo_t &c)
{
    const QString &k = c.TipoCampo;
    if (!c.Visible)
        return false;
    if (k == "TfrxPictureView")
        return true;
    if (k != "TfrxMemoView" && k != "TfrxShapeView" && k != "TfrxLineView")
        return false;
    // Bound means having a DataField. A text box whose values come only from bracketed names in
    // its lines counts as unbound and is left out with SoloDatos.
    return !(t.SoloDatos && c.DataField.trimmed().isEmpty());
}

// ---- The page ----

PaginaRender::PaginaRender(const PlantillaImpresion_t &t, const FuentesRender &f)
{
    // Both measures must be positive, otherwise the paper code decides; papel_ thus never has a
    // zero side, by which dibujo divides.
    papel_ = t.Ancho > 0 && t.Alto > 0 ? QSizeF(t.Ancho, t.Alto) : papel_de_codigo(t.TamanoPapel);
    if (!t.Img.isEmpty())
        fondo_ = imagen_de_hex(t.Img.join(QString()));
    for (int i = 0; i < t.Campos.Count(); ++i) {
        const Campo_t &c = *t.Campos.get_item(i);
        // Skipped before its text is resolved, so a hidden object adds nothing to faltantes_.
        if (!objeto_visible(t, c))
            continue;
        ElementoRender e;
        e.rect_mm = rect_objeto_mm(t, c);
        e.color = color_de_texto(c.FrameColor, Qt::black);
        e.ancho_marco_mm = a_mm(numero_de(c.FrameWidth, 1));
        if (c.TipoCampo == "TfrxMemoView") {
            // Replaces the whole element, including the frame colour and width set above; the
            // colour is now the text's.
            e = caja_de_texto(t, c);
            e.texto = texto_objeto(c, f, &faltantes_);
        } else if (c.TipoCampo == "TfrxShapeView") {
            e.tipo = ElementoRender::Forma;
            e.forma = c.Shape.trimmed();
        } else if (c.TipoCampo == "TfrxLineView") {
            e.tipo = ElementoRender::Linea;
            e.diagonal = c.Diagonal;
        } else {
            e.tipo = ElementoRender::Imagen;
            e.imagen = imagen_de_hex(c.Img.join(QString()));
        }
        elementos_.push_back(std::move(e));
    }
}

void PaginaRender::dibujo(QPainter &p, const QRectF &destino) const
{
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    p.translate(destino.topLeft());
    // From here on one unit is a hundredth of a millimetre: A4 is 21000 wide, so on 2100 pixels
    // the scale is 0.1. The clip and all drawing below rely on it.
    p.scale(destino.width() / (papel_.width() * kCentMm), destino.height() / (papel_.height() * kCentMm));
    const QRectF hoja(0, 0, papel_.width() * kCentMm, papel_.height() * kCentMm);
    p.setClipRect(hoja);
    if (!fondo_.isNull())
        p.drawImage(hoja, fondo_);
    for (const ElementoRender &e : elementos_) {
        if (e.tipo == ElementoRender::Texto) {
            if (e.color.isValid())
                dibujo_texto(p, e);
            continue;
        }
        // Handled before the colour check, so a picture is drawn even when its frame colour is
        // clNone.
        if (e.tipo == ElementoRender::Imagen) {
            dibujo_imagen(p, e);
            continue;
        }
        if (!e.color.isValid())
            continue;
        QPen pen(e.color, e.ancho_marco_mm * kCentMm);
        // Mitred joins keep the corners of thick frames sharp.
        pen.setJoinStyle(Qt::MiterJoin);
        p.setPen(pen);
        p.setBrush(Qt::NoBrush);
        if (e.tipo == ElementoRender::Forma)
            dibujo_forma(p, e);
        else
            dibujo_linea(p, e);
    }
    p.restore();
}

QImage PaginaRender::imagen(double px_por_mm) const
{
    // Rounded up so the last partial pixel is kept: A4 at 3.78 pixels per mm gives 794 by 1123.
    // The page is still drawn at its exact size, 793.8 by 1122.66.
    QImage img(int(std::ceil(papel_.width() * px_por_mm)), int(std::ceil(papel_.height() * px_por_mm)),
               QImage::Format_RGB32);
    img.setDotsPerMeterX(int(std::lround(px_por_mm * 1000)));
    img.setDotsPerMeterY(int(std::lround(px_por_mm * 1000)));
    // A new QImage holds undefined pixels, so it must be filled before painting.
    img.fill(Qt::white);
    QPainter p(&img);
    dibujo(p, QRectF(0, 0, papel_.width() * px_por_mm, papel_.height() * px_por_mm));
    return img;
}

// The box's height plays no part here, so lines that would not be drawn are listed too.
QStringList lineas_envueltas(const ElementoRender &e)
{
    QStringList out;
    const double ancho = interior_texto(e).width();
    for (const QString &par : parrafos(e.texto)) {
        QTextLayout lay(par);
        armo_parrafo(lay, e, ancho, &out);
    }
    return out;
}

// Blank lines are left out: "a", an empty line and "b" in a tall enough box give two entries here,
// while lineas_que_entran gives 3.
QStringList lineas_dibujadas(const ElementoRender &e)
{
    QStringList out;
    recorro_lineas(e, [&](QTextLayout &lay, const QTextLine &l, double) {
        out << lay.text().mid(l.textStart(), l.textLength());
    });
    return out;
}

int lineas_que_entran(const ElementoRender &e)
{
    return recorro_lineas(e, [](QTextLayout &, const QTextLine &, double) {});
}
