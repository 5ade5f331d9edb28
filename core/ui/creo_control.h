#pragma once
#include <QString>
#include <QWidget>

// A control of type W in `padre`, named `nombre` (the name tests and the
// window's own code find it by).
template <class W>
W *creo_control(QWidget *padre, const QString &nombre)
{
    auto *w = new W(padre);
    w->setObjectName(nombre);
    return w;
}
