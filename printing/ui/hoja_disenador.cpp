/*
 * Paints the sheet under the template's objects in scene millimetres, with the paper's corner at
 * the origin and the ruler in negative coordinates. The background picture is built once, in the
 * constructor, while margins and guides are read from the template at each paint, so the template
 * must outlive the item. As the item's pixels are cached, a changed margin or guide shows only
 * once the item is updated.
 */
#include "printing/ui/hoja_disenador.h"

#include <QPainter>

#include "printing/plantilla_impresion.h"
#include "printing/ui/medidas_disenador.h"

using namespace disenador;

HojaDisenador::HojaDisenador(const PlantillaImpresion_t &t, QSizeF papel) : t_(t), papel_(papel)
{
    // Below the default z of 0, so the sheet stays under items that keep it.
    setZValue(-10);
    setCacheMode(DeviceCoordinateCache);
    if (!t.Img.isEmpty())
        fondo_ = imagen_de_hex(t.Img.join(QString()));
}

QRectF HojaDisenador::boundingRect() const
{
    // Starts 8 mm before the paper for the ruler and ends 2 mm past it for the shadow: a 210 mm
    // wide sheet spans -8 to 212.
    return QRectF(-kRegla, -kRegla, papel_.width() + kRegla + 2, papel_.height() + kRegla + 2);
}

void HojaDisenador::paint(QPainter *p, const QStyleOptionGraphicsItem *, QWidget *)
{
    const QRectF hoja(QPointF(0, 0), papel_);
    p->fillRect(hoja.translated(0.8, 0.8), QColor(120, 120, 120));
    p->fillRect(hoja, Qt::white);
    if (!fondo_.isNull())
        p->drawImage(hoja, fondo_);
    // Margins and guides.
    const QRectF util(t_.MargenIZQ, t_.MargenARR, papel_.width() - t_.MargenIZQ - t_.MargenDER,
                      papel_.height() - t_.MargenARR - t_.MargenABA);
    // A pen of width 0 is one device pixel wide at any zoom.
    p->setPen(QPen(QColor(190, 190, 190), 0, Qt::DashLine));
    p->setBrush(Qt::NoBrush);
    p->drawRect(util);
    p->setPen(QPen(QColor(60, 160, 220), 0, Qt::DashDotLine));
    for (const QString &g : lista_guias(t_.GuiasH)) {
        // Guides are stored in template units counted from the margin, not from the paper's edge.
        const double y = util.top() + a_mm(g.toDouble());
        p->drawLine(QPointF(0, y), QPointF(papel_.width(), y));
    }
    for (const QString &g : lista_guias(t_.GuiasV)) {
        const double x = util.left() + a_mm(g.toDouble());
        p->drawLine(QPointF(x, 0), QPointF(x, papel_.height()));
    }
    // The millimetre ruler along the top and left edges.
    p->fillRect(QRectF(-kRegla, -kRegla, papel_.width() + kRegla, kRegla), QColor(240, 240, 230));
    p->fillRect(QRectF(-kRegla, 0, kRegla, papel_.height()), QColor(240, 240, 230));
    p->setPen(QPen(Qt::black, 0));
    QFont f;
    // Font pixels are scene units here, so the digits are about 3 mm high.
    f.setPixelSize(3);
    p->setFont(f);
    for (int mm = 0; mm <= int(papel_.width()); ++mm) {
        // Long ticks at 10 mm, middle ones at 5; the labels count centimetres, so the tick at 30
        // mm reads "3".
        const double largo = mm % 10 == 0 ? 4 : mm % 5 == 0 ? 2.5 : 1.2;
        p->drawLine(QPointF(mm, -largo), QPointF(mm, 0));
        if (mm % 10 == 0 && mm > 0)
            p->drawText(QPointF(mm + 0.5, -kRegla + 3), QString::number(mm / 10));
    }
    for (int mm = 0; mm <= int(papel_.height()); ++mm) {
        const double largo = mm % 10 == 0 ? 4 : mm % 5 == 0 ? 2.5 : 1.2;
        p->drawLine(QPointF(-largo, mm), QPointF(0, mm));
        if (mm % 10 == 0 && mm > 0)
            p->drawText(QPointF(-kRegla + 0.3, mm - 0.5), QString::number(mm / 10));
    }
}
