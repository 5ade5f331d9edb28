#pragma once
// What the truck and semi-trailer windows share: plate, make, model, year,
// chassis, owner (with its "+" button) and the three capacities, with how
// they are shown, read back and checked. The window puts its own rows between
// the owner and the capacities (`filas_propias`, called while the panel is
// built, so the tab order follows the form) and may add more after them.
#include <QWidget>
#include <functional>
#include <vector>

#include "core/ui/chequeos.h"

class DescripcionTabla;
class QComboBox;
class QFormLayout;
class QLineEdit;
class QToolButton;
struct DatosVehiculo;

class PanelVehiculo : public QWidget {
    Q_OBJECT
public:
    // `d`: the record's table, whose columns give the edits' sizes.
    PanelVehiculo(QWidget *padre, const DescripcionTabla &d, const std::function<void(QFormLayout *)> &filas_propias);

    QLineEdit *matricula, *marca, *modelo, *ano, *chassis;
    QComboBox *propietario;  // the owners, sorted
    QToolButton *btnNuevoPropietario;
    QLineEdit *arrastre, *cap_carga, *vol_carga;
    QFormLayout *form;

    void muestro(const DatosVehiculo &d);
    // Everything but the year, which each window reads its own way.
    void leo(DatosVehiculo &d) const;
    // The last checks of both windows: each capacity must read as a number.
    std::vector<Chequeo> chequeos_capacidad() const;
    // Opens the owner window for a new owner; on OK the sorted list is filled
    // again and the new owner chosen.
    void nuevo_propietario();
};

// The plate's check, the same in every vehicle window: a plate of anything
// but capitals and digits is refused saying how one is written; when its
// letters and digits make one, the user is offered that plate instead.
Chequeo chequeo_formato_matricula(QLineEdit *matricula);
// How a plate is written, for the messages that refuse one.
QString texto_formato_matricula();
