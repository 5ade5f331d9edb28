#include "core/ui/ancho_titulo.h"

#include <QApplication>
#include <QDialog>
#include <QEvent>
#include <QFontMetrics>
#include <QPointer>

namespace {

// Room for the title bar's icon and its three buttons, and the margins.
constexpr int kMarcoTitulo = 140;

// Widens each dialog as it shows.
class AnchoTitulos : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject *o, QEvent *e) override
    {
        if (e->type() == QEvent::Show) {
            auto *d = qobject_cast<QDialog *>(o);
            if (d && d->isWindow()) {
                const int ancho = ancho_para_titulo(d);
                if (d->minimumWidth() < ancho)
                    d->setMinimumWidth(ancho);
                if (d->width() < ancho)
                    d->resize(ancho, d->height());
            }
        }
        return false;
    }
};

}  // namespace

int ancho_para_titulo(const QWidget *ventana)
{
    QString titulo = ventana->windowTitle();
    titulo.remove(QStringLiteral("[*]"));
    // The desktop shows the program's display name after the caption when
    // one was set (unset, it reads as the application's name).
    const QString programa = QGuiApplication::applicationDisplayName();
    if (!programa.isEmpty() && programa != QCoreApplication::applicationName() && !titulo.contains(programa))
        titulo += QStringLiteral(" \u2014 ") + programa;
    QFont f = QApplication::font();
    f.setBold(true);
    return QFontMetrics(f).horizontalAdvance(titulo) + kMarcoTitulo;
}

void instalo_ancho_para_titulos()
{
    static QPointer<AnchoTitulos> instalado;
    if (instalado || !qApp)
        return;
    instalado = new AnchoTitulos(qApp);
    qApp->installEventFilter(instalado);
}
