#pragma once
// The manifest window's "Contenedores" tab: the containers and their
// associations with the allocated lines, each list with its menu; works on
// the global manifest `mic`.
#include <QWidget>

class QAction;
class QTreeWidget;

class panel_mic_contenedores_t : public QWidget {
    Q_OBJECT
public:
    explicit panel_mic_contenedores_t(QWidget *parent = nullptr);

    QTreeWidget *contenedores, *asos_contenedores;
    QAction *Agregar2, *Modificar3, *Eliminar3, *AsociaratodaslasLineas1, *Modificar4, *Eliminar4;

    void muestro_contenedores();
    void muestro_asociaciones();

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
    int elegido() const;
};

// Associates the container with every allocated line of the manifest, with the line's packages.
void asociar_contenedor_a_todas_las_lineas(const QString &contenedor);
