#pragma once
// The manifest window's "Contenedores" tab: the containers and their
// associations with the allocated lines, each list with its menu; works on
// the manifest it is given.
#include <QWidget>

#include "documents/ui/panel_documento.h"

class QAction;
class QTreeWidget;
class mic_t;

class panel_mic_contenedores_t : public QWidget, public PanelDocumento<mic_t> {
    Q_OBJECT
public:
    // `m`: the manifest whose list this is.
    panel_mic_contenedores_t(mic_t &m, QWidget *parent = nullptr);

    QTreeWidget *contenedores, *asos_contenedores;
    QAction *Agregar2, *Modificar3, *Eliminar3, *AsociaratodaslasLineas1, *Modificar4, *Eliminar4;

    void muestro_contenedores();
    void muestro_asociaciones();
    // Both lists.
    void muestro(const mic_t &) override;
    // The containers are edited on the manifest itself: nothing to read back.
    void leo(mic_t &) const override {}

    void agrego();
    void modifico();
    // Removes the container with its associations: those not registered go,
    // registered ones are marked "B".
    void elimino();
    void asocio_a_todas();
    void modifico_asociacion();
    void elimino_asociacion();

signals:
    // The manifest changed.
    void cambio();

private:
    mic_t &mic_;
    int elegido() const;
};

// Associates the container with every allocated line of the manifest, with the line's packages.
void asociar_contenedor_a_todas_las_lineas(mic_t &m, const QString &contenedor);
