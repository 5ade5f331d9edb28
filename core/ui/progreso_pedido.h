#pragma once
// The progress window of a long piece of work (a web request) run on its own
// thread: a text naming what is under way, a busy bar and "Cancelar", which
// asks the work to end. The window stays up until the work has ended.
#include <QProgressDialog>
#include <functional>

#include "core/trabajo_en_hilo.h"

class TProgresoPedido : public QProgressDialog {
    Q_OBJECT
public:
    explicit TProgresoPedido(const QString &titulo, QWidget *parent = nullptr);

    // Shows `texto`, runs `trabajo` in `t` and hides again.
    void corro(TrabajoEnHilo &t, const QString &texto, const std::function<void()> &trabajo);
    // corro as a way of waiting, for the objects that run the work. With
    // `texto`, that text in place of the one the work gives.
    EsperaTrabajo espera(const QString &texto = {});
};
