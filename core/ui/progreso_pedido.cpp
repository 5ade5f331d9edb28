#include "core/ui/progreso_pedido.h"

#include "core/trabajo_en_hilo.h"

TProgresoPedido::TProgresoPedido(const QString &titulo, QWidget *parent) : QProgressDialog(parent)
{
    setObjectName("progreso");
    setWindowTitle(titulo);
    setWindowModality(Qt::ApplicationModal);
    setRange(0, 0);
    setCancelButtonText("Cancelar");
    setMinimumDuration(0);
    setAutoClose(false);
    setAutoReset(false);
    setMinimumWidth(420);
    // The dialog would show itself after the minimum duration even while no
    // work runs: it shows only in corro.
    reset();
}

void TProgresoPedido::corro(TrabajoEnHilo &t, const QString &texto, const std::function<void()> &trabajo)
{
    setLabelText(texto);
    // "Cancelar" (or closing the window) asks the work to end; the window
    // stays up until it has.
    const auto c = connect(this, &QProgressDialog::canceled, this, [this, &t] {
        t.cancelo();
        setLabelText(labelText() + "\nCancelando...");
        show();
    });
    show();
    struct Oculto {
        TProgresoPedido *p;
        QMetaObject::Connection c;
        ~Oculto()
        {
            disconnect(c);
            p->hide();
            p->reset();
        }
    } oculto{this, c};
    t.corro(trabajo);
}

EsperaTrabajo TProgresoPedido::espera(const QString &texto)
{
    return [this, texto](TrabajoEnHilo &t, const QString &propio, const std::function<void()> &trabajo) {
        corro(t, texto.isEmpty() ? propio : texto, trabajo);
    };
}
