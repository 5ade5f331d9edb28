#pragma once
// The designer's view: the arrow keys move the selection a millimetre (a
// tenth with Alt), Delete deletes it, Ctrl and the wheel zoom; a drag on the
// paper selects with a rubber band.
#include <QGraphicsView>

class DisenadorPlantilla;

class VistaDisenador : public QGraphicsView {
public:
    VistaDisenador(QGraphicsScene *s, DisenadorPlantilla *d);

protected:
    void keyPressEvent(QKeyEvent *e) override;
    void wheelEvent(QWheelEvent *e) override;

private:
    DisenadorPlantilla *d_;
};
