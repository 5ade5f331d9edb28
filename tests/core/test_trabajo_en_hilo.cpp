#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QEventLoop>
#include <QPushButton>
#include <QThread>
#include <QTimer>
#include <stdexcept>

#include "core/trabajo_en_hilo.h"
#include "core/ui/progreso_pedido.h"

namespace {

// Waits until asked to end, at most `ms`.
void espero_cancelar(const TrabajoEnHilo &t, int ms)
{
    QElapsedTimer r;
    r.start();
    while (!t.cancelado() && r.elapsed() < ms)
        QThread::msleep(10);
}

// The work runs on another thread while this one keeps handling its events;
// its failure comes back here; the limit and a cancel both ask it to end.
TEST(TrabajoEnHilo, RunsTheWorkElsewhereKeepsEventsGoingAndEndsItOnLimitOrCancel)
{
    TrabajoEnHilo t;
    Qt::HANDLE hilo = nullptr;
    bool evento = false;
    QTimer::singleShot(50, [&] { evento = true; });
    t.corro([&] {
        hilo = QThread::currentThreadId();
        QThread::msleep(300);
    });
    EXPECT_NE(hilo, QThread::currentThreadId());
    EXPECT_TRUE(evento);
    EXPECT_FALSE(t.vencido());

    EXPECT_THROW(t.corro([] { throw std::runtime_error("falla"); }), std::runtime_error);

    t.limite_ms = 200;
    QElapsedTimer r;
    r.start();
    t.corro([&] { espero_cancelar(t, 10000); });
    EXPECT_TRUE(t.vencido());
    EXPECT_LT(r.elapsed(), 3000);

    t.limite_ms = 0;
    QTimer::singleShot(100, [&] { t.cancelo(); });
    t.corro([&] { espero_cancelar(t, 10000); });
    EXPECT_TRUE(t.cancelado());
    EXPECT_FALSE(t.vencido());
}

// The progress window shows only while its work runs; "Cancelar" asks the
// work to end and the window stays until it has.
TEST(TrabajoEnHilo, TheProgressWindowShowsWhileTheWorkRunsAndCancels)
{
    TProgresoPedido p("Envio");
    QEventLoop l;
    QTimer::singleShot(100, &l, &QEventLoop::quit);
    l.exec();
    EXPECT_FALSE(p.isVisible());

    TrabajoEnHilo t;
    bool visible_al_cancelar = false;
    QTimer::singleShot(200, [&] {
        visible_al_cancelar = p.isVisible();
        for (QPushButton *b : p.findChildren<QPushButton *>())
            if (b->text() == "Cancelar")
                b->click();
    });
    p.corro(t, "Enviando el manifiesto M-1", [&] { espero_cancelar(t, 10000); });
    EXPECT_TRUE(visible_al_cancelar);
    EXPECT_TRUE(t.cancelado());
    EXPECT_FALSE(p.isVisible());
    QTimer::singleShot(100, &l, &QEventLoop::quit);
    l.exec();
    EXPECT_FALSE(p.isVisible());
}

}  // namespace
