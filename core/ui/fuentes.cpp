/*
 * Queues the font families query on the global pool; the application test precedes the exchange,
 * so an early call leaves the flag unset.
 */
#include "core/ui/fuentes.h"

#include <QCoreApplication>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QThreadPool>
#include <atomic>

void lleno_fuentes_en_segundo_plano()
{
    static std::atomic<bool> pedido{false};
    if (!qobject_cast<QGuiApplication *>(QCoreApplication::instance()) || pedido.exchange(true))
        return;
    QThreadPool::globalInstance()->start([] { QFontDatabase::families(); });
}
