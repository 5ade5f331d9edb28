#pragma once
// The countries of passage of the manifest (group "Paises de Paso") with
// their menu; works on the global manifest `mic`.
#include <QGroupBox>

class QAction;
class QTreeWidget;

class panel_mic_paises_paso_t : public QGroupBox {
    Q_OBJECT
public:
    explicit panel_mic_paises_paso_t(QWidget *parent = nullptr);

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
    int elegido() const;
};
