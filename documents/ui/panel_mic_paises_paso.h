#pragma once
// The countries of passage of the manifest (group "Paises de Paso") with
// their menu; works on the manifest it is given.
#include <QGroupBox>

class QAction;
class QTreeWidget;
class mic_t;

class panel_mic_paises_paso_t : public QGroupBox {
    Q_OBJECT
public:
    // `m`: the manifest whose list this is.
    panel_mic_paises_paso_t(mic_t &m, QWidget *parent = nullptr);

    QTreeWidget *paises_paso;
    QAction *Agregar1, *Modificar1, *Eliminar1, *Numerado1, *Nonumerado1;

    void muestro_paises_paso();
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
