#pragma once
#include <QApplication>
#include <QComboBox>
#include <QStringList>
#include <QTimer>
#include <functional>
#include <memory>

#include <gtest/gtest.h>

#include "support/qt_gtest.h"

// The texts a pick list offers, in order.
inline QStringList textos_combo(const QComboBox &c)
{
    QStringList l;
    for (int i = 0; i < c.count(); ++i)
        l << c.itemText(i);
    return l;
}

// Runs `f` on the next modal window of type W as soon as it shows (the test
// then opens it with exec()). Fails the test when none shows within a few
// seconds.
template <typename W>
void al_abrir(std::function<void(W *)> f)
{
    auto *t = new QTimer;
    auto intentos = std::make_shared<int>(0);
    QObject::connect(t, &QTimer::timeout, [t, f, intentos] {
        if (auto *w = qobject_cast<W *>(QApplication::activeModalWidget())) {
            t->stop();
            t->deleteLater();
            f(w);
        } else if (++*intentos > 500) {
            t->stop();
            t->deleteLater();
            ADD_FAILURE() << "no se abrio la ventana esperada";
        }
    });
    t->start(5);
}
