/*
 * Runs work on a temporary thread while a local event loop and the limit timer run on the calling
 * one. Cancelling only sets flags and nothing stops the thread by force, so corro() returns once
 * the work ends by itself.
 */
#include "core/trabajo_en_hilo.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QThread>
#include <QTimer>
#include <exception>
#include <memory>

void TrabajoEnHilo::corro(const std::function<void()> &trabajo)
{
    // Cleared on each run, so one object can serve several runs in turn.
    cancelado_ = false;
    vencido_ = false;
    std::exception_ptr error;
    std::unique_ptr<QThread> hilo(QThread::create([&] {
        try {
            trabajo();
        } catch (...) {
            // Kept for the calling thread, which reads it only after wait().
            error = std::current_exception();
        }
    }));
    QEventLoop espera;
    // Queued: an end that comes before exec() still ends the wait.
    QObject::connect(hilo.get(), &QThread::finished, &espera, &QEventLoop::quit, Qt::QueuedConnection);
    QTimer vence;
    vence.setSingleShot(true);
    QObject::connect(&vence, &QTimer::timeout, [this] {
        vencido_ = true;
        cancelado_ = true;
    });
    hilo->start();
    if (limite_ms > 0)
        vence.start(limite_ms);
    if (QCoreApplication::instance())
        espera.exec();
    hilo->wait();
    vence.stop();
    if (error)
        std::rethrow_exception(error);
}

void corro_esperando(const EsperaTrabajo &espero, TrabajoEnHilo &t, const QString &texto,
                     const std::function<void()> &trabajo)
{
    if (espero)
        espero(t, texto, trabajo);
    else
        t.corro(trabajo);
}
