#pragma once
// The countries of passage of the manifest (group "Paises de Paso") with
// their menu; works on the manifest it is given.
#include <QGroupBox>
#include "documents/ui/panel_documento.h"

class QAction;
class QTreeWidget;
class mic_t;

class panel_mic_paises_paso_t : public QGroupBox, public PanelDocumento<mic_t> {
    Q_OBJECT
public:
    // `m`: the manifest whose list this is.
    panel_mic_paises_paso_t(mic_t &m, QWidget *parent = nullptr);

    QTreeWidget *paises_paso;
    QAction *Agregar1, *Modificar1, *Eliminar1, *Numerado1, *Nonumerado1;

    void muestro_paises_paso();
    // The list is the manifest's own, edited in place: shown, nothing to read back.
    void muestro(const mic_t &) override { muestro_paises_paso(); }
    void leo(mic_t &) const override {}
    void agrego();
    void modifico();
    void elimino();
    void marco(bool numerado);

signals:
    // The manifest changed.
    void cambio();

private:
    mic_t &mic_;
    int elegido() const;
};
