#pragma once
// One piece of work that may take long (a web request) run on a thread of its
// own, while the calling thread keeps handling its events: the windows
// repaint and a progress window's "Cancelar" is heard. Only the work runs on
// the other thread; the caller keeps every database connection on its own.
//
//     TrabajoEnHilo t;
//     t.limite_ms = 60000;
//     pedido.cancelado = [&t] { return t.cancelado(); };
//     t.corro([&] { r = cliente.ejecuto(pedido); });
//     if (t.vencido()) ...
#include <QString>
#include <atomic>
#include <functional>

class TrabajoEnHilo {
public:
    // Runs `trabajo` and returns when it has ended. An exception thrown by
    // the work is thrown again here. When `limite_ms` is above 0 and the work
    // is still running after that long, cancelado() turns true (vencido()
    // says why); the work is expected to look at cancelado() and end.
    void corro(const std::function<void()> &trabajo);

    // Asks the running work to end (any thread).
    void cancelo() { cancelado_ = true; }
    bool cancelado() const { return cancelado_; }
    // The time limit ran out.
    bool vencido() const { return vencido_; }

    int limite_ms = 0;

private:
    std::atomic<bool> cancelado_{false};
    std::atomic<bool> vencido_{false};
};

// How a window waits for a piece of work: it runs `trabajo` in `t` while it
// shows `texto` and offers "Cancelar" (TProgresoPedido::espera).
using EsperaTrabajo = std::function<void(TrabajoEnHilo &t, const QString &texto, const std::function<void()> &trabajo)>;

// Runs `trabajo` in `t` through `espero`; without one, with nothing shown.
void corro_esperando(const EsperaTrabajo &espero, TrabajoEnHilo &t, const QString &texto,
                     const std::function<void()> &trabajo);
