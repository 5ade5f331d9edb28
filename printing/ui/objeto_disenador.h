#pragma once
// One object of the designer's page: drawn by the renderer alone on a page of
// its size (cached per content and zoom), selected, dragged on the
// millimetre grid and kept on the paper, resized by its eight handles; a
// double click opens its text in place. The designer tells it what to show
// and takes the end of every drag as one change.
#include <QGraphicsItem>
#include <QList>
#include <QPointF>
#include <QRectF>
#include <memory>

#include "printing/render.h"

class ServiciosDisenador;

class ObjetoDisenador : public QGraphicsItem {
public:
    ObjetoDisenador(ServiciosDisenador *d, int indice);

    int indice_;
    QRectF rect_;  // local: (0, 0, width, height), millimetres
    std::unique_ptr<PaginaRender> pagina_;
    bool dibujable_ = false;
    bool oculto_ = false;  // not printed: drawn faint

    // Places the object at `r` (paper millimetres).
    void pongo_rect(const QRectF &r);

    QRectF boundingRect() const override;
    void paint(QPainter *p, const QStyleOptionGraphicsItem *, QWidget *) override;

    // The eight handles: corners and middles, clockwise from the top left.
    QList<QPointF> asas() const;

protected:
    QVariant itemChange(GraphicsItemChange change, const QVariant &v) override;
    void mousePressEvent(QGraphicsSceneMouseEvent *e) override;
    void mouseMoveEvent(QGraphicsSceneMouseEvent *e) override;
    void mouseReleaseEvent(QGraphicsSceneMouseEvent *e) override;
    void mouseDoubleClickEvent(QGraphicsSceneMouseEvent *) override;

private:
    ServiciosDisenador *d_;
    int asa_ = -1;
    QRectF inicio_;
};
