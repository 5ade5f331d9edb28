#pragma once
#include <QApplication>
#include <QProgressDialog>
#include <QPushButton>
#include <QTimer>
#include <functional>

// Presses "Cancelar" on the progress window of a request run off the
// window's thread, once it shows and `listo` says the server holds the
// request; keeps the text the window showed. While it lives it looks every
// 50 ms.
class CanceloProgreso {
public:
    explicit CanceloProgreso(std::function<bool()> listo)
    {
        QObject::connect(&t_, &QTimer::timeout, [this, listo] {
            auto *p = qobject_cast<QProgressDialog *>(QApplication::activeModalWidget());
            if (!p || !p->isVisible() || !listo())
                return;
            t_.stop();
            etiqueta = p->labelText();
            for (QPushButton *b : p->findChildren<QPushButton *>())
                if (b->text() == "Cancelar")
                    b->click();
        });
        t_.start(50);
    }
    CanceloProgreso(const CanceloProgreso &) = delete;
    CanceloProgreso &operator=(const CanceloProgreso &) = delete;

    QString etiqueta;

private:
    QTimer t_;
};
