#pragma once
// The designer's paper: white at its size with a shadow, the template's
// background picture, its margins and guides, and a millimetre ruler along
// the top and left edges. Drawn behind every object.
#include <QGraphicsItem>
#include <QImage>
#include <QSizeF>

class PlantillaImpresion_t;

class HojaDisenador : public QGraphicsItem {
public:
    HojaDisenador(const PlantillaImpresion_t &t, QSizeF papel);
    QRectF boundingRect() const override;
    void paint(QPainter *p, const QStyleOptionGraphicsItem *, QWidget *) override;

private:
    const PlantillaImpresion_t &t_;
    QSizeF papel_;
    QImage fondo_;
};
