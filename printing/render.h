#pragma once
// Our report engine: draws a print template held in memory on any paint
// device (a printer, a PDF writer, an image, a preview widget) with QPainter,
// taking the values of its bound boxes from print data sets held in memory.
//
//     FuentesRender f;
//     f.agrego(&juego_mic);                      // under its name, "XMLCabezalMIC"
//     PaginaRender pag(plantilla, f);            // every text resolved; unknown fields print empty
//     pag.faltantes();                           // ... and are named here
//     QPainter p(&pdf);
//     pag.dibujo(p, destino_papel(pdf, pag.papel_mm(), {}));
//
// Units: object positions and sizes in report units of 1/96 inch
// (kUnidadesPorMm to the millimetre), measured from the page's left and top
// margins; paper and margins in millimetres; colours as Windows colour values
// (0x00BBGGRR, negative = a system colour, drawn black) or the engine's colour
// names ("clBlack", "$00FF0000").
#include <QColor>
#include <QFont>
#include <QHash>
#include <QImage>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <vector>

#include "printing/campos_plantilla.h"

class DatosImpresion_t;
class PlantillaImpresion_t;
class QPaintDevice;
class QPainter;

// The data sets a page takes its values from, by name (not owned).
class FuentesRender {
public:
    // Under the data set's own name.
    void agrego(const DatosImpresion_t *d);
    void agrego(const QString &nombre, const DatosImpresion_t *d);
    // The value of a field. AppError naming the data set or the field when
    // either is unknown.
    QString valor(const QString &juego, const QString &campo) const;
    // The same, but an unknown data set or field gives an empty value and its
    // name ("DataSet.Field") is added to `faltantes` once.
    QString valor(const QString &juego, const QString &campo, QStringList *faltantes) const;

private:
    QHash<QString, const DatosImpresion_t *> juegos_;
};

// Paper sizes of the paper-size codes (1 letter, 3 tabloid, 5 legal, 8 A3,
// 9 A4), in millimetres; A4 for any other code.
QSizeF papel_de_codigo(int codigo);

// How a page lands on a device: the whole paper at the device's own scale,
// or (ajusto) scaled to fit the paper of code `hoja`, keeping its proportions.
struct AjustePapel {
    bool ajusto = false;
    int hoja = 9;
};
// The device rectangle (device pixels) where the paper of `papel_mm` goes.
QRectF destino_papel(const QPaintDevice &dev, QSizeF papel_mm, AjustePapel ajuste);
// The paper the device must have for that page: the template's own, or the sheet it is fitted to.
QSizeF papel_salida(QSizeF papel_mm, AjustePapel ajuste);

// One object ready to draw: where (millimetres from the paper's corner), what.
struct ElementoRender {
    enum Tipo { Texto, Forma, Linea, Imagen } tipo = Texto;
    QRectF rect_mm;
    QString texto;  // a text box's text, values in place
    QFont fuente;   // pixel size in hundredths of a millimetre
    QColor color;   // text colour, or frame colour
    Qt::Alignment alineacion = Qt::AlignLeft;
    double ancho_marco_mm = 0;
    QString forma;  // "skRectangle", "skRoundRectangle", "skEllipse", "skTriangle", "skDiamond", "skDiagonal1",
                    // "skDiagonal2"
    bool diagonal = false;
    bool ajuste = true;  // a text's lines break at the box's width; false: each stays one line
    QImage imagen;
};

// A template page with every value resolved. A field or data set that the
// sources do not hold (a template converted from an older layout may name
// one) prints empty and is named in `faltantes`, so the rest still prints.
class PaginaRender {
public:
    PaginaRender(const PlantillaImpresion_t &t, const FuentesRender &f);

    // "DataSet.Field" of every value the template names and the sources lack.
    const QStringList &faltantes() const { return faltantes_; }

    QSizeF papel_mm() const { return papel_; }
    const std::vector<ElementoRender> &elementos() const { return elementos_; }
    const QImage &fondo() const { return fondo_; }

    // Draws the page with its paper's corner and size at `destino` (device pixels).
    void dibujo(QPainter &p, const QRectF &destino) const;
    // The page on an image of `px_por_mm` pixels to the millimetre, white paper.
    QImage imagen(double px_por_mm) const;

private:
    QSizeF papel_;
    QImage fondo_;
    std::vector<ElementoRender> elementos_;
    QStringList faltantes_;
};

// ---- Pieces, open for tests ----
// The font a text box is drawn with (the composition measures boxes with it).
QFont fuente_de(const Campo_t &c);
// The object's rectangle on the paper, in millimetres (margins added).
QRectF rect_objeto_mm(const PlantillaImpresion_t &t, const Campo_t &c);
// A text box of the template as the page draws it, without its text: the
// composition measures what a box holds with it.
ElementoRender caja_de_texto(const PlantillaImpresion_t &t, const Campo_t &c);
// A text box's text: the bound field's value, or its own lines (joined by
// CR LF) with every "[DataSet."Field"]" (also stored as "[DataSet. Field ]")
// replaced by the field's value. Unknown names throw AppError, or, with
// `faltantes`, print empty and are noted there.
QString texto_objeto(const Campo_t &c, const FuentesRender &f, QStringList *faltantes = nullptr);
// A colour as the engine writes it: a name, "$BBGGRR" hexadecimal or a decimal
// Windows colour value. Invalid for "clNone".
QColor color_de_texto(const QString &s, QColor defecto);
QColor color_windows(qint64 v);
// A picture from the engine's hexadecimal picture data (class-name prefix and
// length words skipped); a null image when it holds no picture.
QImage imagen_de_hex(const QString &hex);
// Whether the template draws the object: unknown classes never, and with
// SoloDatos an unbound shape, line or text box neither.
bool objeto_visible(const PlantillaImpresion_t &t, const Campo_t &c);
// A text box's text as it wraps inside the box: one entry per line.
QStringList lineas_envueltas(const ElementoRender &e);
// The lines of those that are drawn: every line that fits whole inside the
// box (the first one always, cut by the box when the box is lower than it).
// Text is never drawn outside its box.
QStringList lineas_dibujadas(const ElementoRender &e);
// How many lines of the text as it wraps the box draws: those of
// `lineas_dibujadas`, an empty line counted as one. The one measure of a box,
// for the page and for the composition that fills it: a text whose wrapped
// lines are all counted here is drawn whole.
int lineas_que_entran(const ElementoRender &e);
