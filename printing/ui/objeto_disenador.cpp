/*
 * Shows one template object on the designer's page and turns mouse actions into moves and resizes.
 * A plain drag is left to Qt and corrected in `itemChange`; a drag that starts on a handle is
 * worked out here, with `asa_` holding the handle's number, or -1 when there is none. Position is
 * kept in `pos()` and size in `rect_`, both in millimetres. The template itself is not written
 * here: a release calls `confirmo_arrastre()`, which can take the new geometry from the item.
 */
#include "printing/ui/objeto_disenador.h"

#include <QGraphicsScene>
#include <QGraphicsSceneMouseEvent>
#include <QPainter>
#include <algorithm>

#include "printing/plantilla_impresion.h"
#include "printing/ui/medidas_disenador.h"
#include "printing/ui/servicios_disenador.h"

using namespace disenador;

ObjetoDisenador::ObjetoDisenador(ServiciosDisenador *d, int indice) : indice_(indice), d_(d)
{
    // Without ItemSendsGeometryChanges Qt would not report moves to `itemChange`, and the grid and
    // paper limits would not apply.
    setFlags(ItemIsSelectable | ItemIsMovable | ItemSendsGeometryChanges);
    setAcceptHoverEvents(true);
    // Drawn once per content and zoom; a move only places the picture.
    setCacheMode(DeviceCoordinateCache);
}

// Unless `llenando()` is true, setPos passes through `itemChange` and the position is snapped and
// clamped like a drag.
void ObjetoDisenador::pongo_rect(const QRectF &r)
{
    // Must come before `rect_` changes, so that the scene can drop the old bounds.
    prepareGeometryChange();
    setPos(r.topLeft());
    rect_ = QRectF(QPointF(0, 0), r.size());
}

QRectF ObjetoDisenador::boundingRect() const { return rect_.adjusted(-kBorde, -kBorde, kBorde, kBorde); }

void ObjetoDisenador::paint(QPainter *p, const QStyleOptionGraphicsItem *, QWidget *)
{
    if (pagina_) {
        p->save();
        if (oculto_)
            p->setOpacity(0.35);
        pagina_->dibujo(*p, QRectF(-kBorde, -kBorde, rect_.width() + 2 * kBorde, rect_.height() + 2 * kBorde));
        p->restore();
    }
    // The floor keeps the division for the handle size away from zero.
    const double px = std::max(0.01, p->worldTransform().m11());  // screen pixels per millimetre
    QPen guia(QColor(150, 150, 150), 0, Qt::DotLine);
    p->setBrush(Qt::NoBrush);
    // An object with nothing to show gets a dotted outline, so it can still be found.
    if (!dibujable_ || !pagina_ || pagina_->elementos().empty()) {
        p->setPen(guia);
        p->drawRect(rect_);
    }
    if (!isSelected())
        return;
    p->setPen(QPen(QColor(0, 90, 200), 0, Qt::DashLine));
    p->drawRect(rect_);
    p->setPen(QPen(QColor(0, 90, 200), 0));
    p->setBrush(Qt::white);
    // Handles keep their size on screen: at 3.5 pixels per millimetre, 7 pixels are 2 mm.
    const double a = kAsa / px;
    for (const QPointF &q : asas())
        p->drawRect(QRectF(q.x() - a / 2, q.y() - a / 2, a, a));
}

QList<QPointF> ObjetoDisenador::asas() const
{
    const QRectF r = rect_;
    // clang-format off
    return {r.topLeft(),  QPointF(r.center().x(), r.top()),    r.topRight(),
            QPointF(r.right(), r.center().y()), r.bottomRight(), QPointF(r.center().x(), r.bottom()),
            r.bottomLeft(), QPointF(r.left(), r.center().y())};
    // clang-format on
}

QVariant ObjetoDisenador::itemChange(GraphicsItemChange change, const QVariant &v)
{
    // Left alone while the designer is filling the page, and during a resize, whose corner has
    // already been snapped.
    if (change == ItemPositionChange && !d_->llenando() && asa_ < 0) {
        // On the millimetre grid (from the margins) and on the paper.
        QPointF q = v.toPointF();
        const QRectF pag = d_->pagina_mm();
        const double mx = d_->plantilla()->MargenIZQ, my = d_->plantilla()->MargenARR;
        // The grid starts at the margins: with mx 7.5, an x of 20.2 becomes round(12.7) + 7.5 =
        // 20.5.
        if (d_->ajusto_a_mm())
            q = QPointF(redondeo_mm(q.x() - mx) + mx, redondeo_mm(q.y() - my) + my);
        // The inner max keeps the range valid for an object wider than the paper, which is held at
        // the left edge.
        q.setX(std::clamp(q.x(), pag.left(), std::max(pag.left(), pag.right() - rect_.width())));
        q.setY(std::clamp(q.y(), pag.top(), std::max(pag.top(), pag.bottom() - rect_.height())));
        return q;
    }
    return QGraphicsItem::itemChange(change, v);
}

void ObjetoDisenador::mousePressEvent(QGraphicsSceneMouseEvent *e)
{
    asa_ = -1;
    // Handles answer only to the left button on the sole selected object; other presses go to Qt
    // for selecting and moving.
    if (isSelected() && e->button() == Qt::LeftButton && scene() && scene()->selectedItems().size() == 1) {
        const double px = std::max(0.01, e->widget() ? d_->escala_vista() : 1.0);
        const QList<QPointF> qs = asas();
        // A handle is hit within 7 screen pixels on each axis, twice the half-size drawn. On a
        // tiny object several may match, and the lowest number wins.
        for (int k = 0; k < qs.size(); ++k)
            if (std::abs(e->pos().x() - qs[k].x()) * px <= kAsa && std::abs(e->pos().y() - qs[k].y()) * px <= kAsa) {
                asa_ = k;
                // Each move starts again from this rectangle, so rounding does not build up during
                // the drag.
                inicio_ = QRectF(pos(), rect_.size());
                e->accept();
                return;
            }
    }
    QGraphicsItem::mousePressEvent(e);
}

void ObjetoDisenador::mouseMoveEvent(QGraphicsSceneMouseEvent *e)
{
    if (asa_ < 0) {
        QGraphicsItem::mouseMoveEvent(e);
        return;
    }
    QPointF q = e->scenePos();
    const double mx = d_->plantilla()->MargenIZQ, my = d_->plantilla()->MargenARR;
    if (d_->ajusto_a_mm())
        q = QPointF(redondeo_mm(q.x() - mx) + mx, redondeo_mm(q.y() - my) + my);
    const QRectF pag = d_->pagina_mm();
    q.setX(std::clamp(q.x(), pag.left(), pag.right()));
    q.setY(std::clamp(q.y(), pag.top(), pag.bottom()));
    QRectF r = inicio_;
    // A line may shrink to zero width or height, as a vertical or horizontal one must; other
    // objects keep at least 1 mm.
    const double minimo = es_linea(*d_->plantilla()->Campos.get_item(indice_)) ? 0 : kMinimo;
    // Numbers follow the order of `asas()`; a corner passes two of these tests, so 6 moves the
    // left and bottom edges. An edge cannot cross its opposite: with the right edge at 50 and the
    // mouse at 60, a box's left edge stops at 49.
    if (asa_ == 0 || asa_ == 6 || asa_ == 7)
        r.setLeft(std::min(q.x(), r.right() - minimo));
    if (asa_ == 2 || asa_ == 3 || asa_ == 4)
        r.setRight(std::max(q.x(), r.left() + minimo));
    if (asa_ == 0 || asa_ == 1 || asa_ == 2)
        r.setTop(std::min(q.y(), r.bottom() - minimo));
    if (asa_ == 4 || asa_ == 5 || asa_ == 6)
        r.setBottom(std::max(q.y(), r.top() + minimo));
    prepareGeometryChange();
    setPos(r.topLeft());
    rect_ = QRectF(QPointF(0, 0), r.size());
    update();
}

void ObjetoDisenador::mouseReleaseEvent(QGraphicsSceneMouseEvent *e)
{
    const bool redimensiono = asa_ >= 0;
    asa_ = -1;
    // Qt never saw the press that began a resize, so it is not given the release either.
    if (!redimensiono)
        QGraphicsItem::mouseReleaseEvent(e);
    // Runs after a plain click too, so it can be called with nothing moved.
    d_->confirmo_arrastre();
}

void ObjetoDisenador::mouseDoubleClickEvent(QGraphicsSceneMouseEvent *) { d_->edito_en_sitio(indice_); }
