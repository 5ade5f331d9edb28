#include "core/ui/precarga.h"

#include <QCoreApplication>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QImageReader>
#include <QThreadPool>
#include <atomic>

void precargo_en_segundo_plano()
{
    static std::atomic<bool> pedido{false};
    if (!qobject_cast<QGuiApplication *>(QCoreApplication::instance()) || pedido.exchange(true))
        return;
    QThreadPool::globalInstance()->start([] {
        QFontDatabase::families();
        // The image format plugins, which the first picture read with its
        // format to be found (the tool bars' extension arrow) loads all of.
        QImageReader::supportedImageFormats();
    });
}
