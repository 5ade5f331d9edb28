/*
 * Turns keyboard and wheel input on the design surface into calls on the designer. The view
 * changes no object itself: it works out the distance or factor and the designer applies it to the
 * selection or the zoom.
 */
#include "printing/ui/vista_disenador.h"

#include <QKeyEvent>
#include <QWheelEvent>

#include "printing/ui/disenador_plantilla.h"

VistaDisenador::VistaDisenador(QGraphicsScene *s, DisenadorPlantilla *d) : QGraphicsView(s), d_(d)
{
    setDragMode(QGraphicsView::RubberBandDrag);
    // An object is selected as soon as the band touches its shape; it need not be enclosed.
    setRubberBandSelectionMode(Qt::IntersectsItemShape);
    setBackgroundBrush(QColor(200, 200, 200));
    setViewportUpdateMode(QGraphicsView::MinimalViewportUpdate);
}

void VistaDisenador::keyPressEvent(QKeyEvent *e)
{
    // Y grows downwards, so Up passes a negative step.
    const double paso = (e->modifiers() & Qt::AltModifier) ? 0.1 : 1;
    switch (e->key()) {
    case Qt::Key_Left:
        d_->muevo_seleccion(-paso, 0);
        return;
    case Qt::Key_Right:
        d_->muevo_seleccion(paso, 0);
        return;
    case Qt::Key_Up:
        d_->muevo_seleccion(0, -paso);
        return;
    case Qt::Key_Down:
        d_->muevo_seleccion(0, paso);
        return;
    case Qt::Key_Delete:
        d_->elimino_seleccion();
        return;
    default:
        QGraphicsView::keyPressEvent(e);
    }
}

void VistaDisenador::wheelEvent(QWheelEvent *e)
{
    if (e->modifiers() & Qt::ControlModifier) {
        // The factors are reciprocal (1.25 x 0.8 = 1), so a step in and a step out restore the
        // scale.
        d_->zoom(e->angleDelta().y() > 0 ? 1.25 : 0.8);
        return;
    }
    QGraphicsView::wheelEvent(e);
}
