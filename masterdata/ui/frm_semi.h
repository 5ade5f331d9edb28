#pragma once
// Window of one semi-trailer.
#include <vector>

#include "core/ui/chequeos.h"
#include "core/ui/ventana_registro.h"

class PanelVehiculo;
class QComboBox;
class QPushButton;

// The semi-trailer window (caption "Semis - Acoplados"): edits the global
// semi-trailer object.
class TfrmSemi : public TVentanaRegistro {
    Q_OBJECT
public:
    explicit TfrmSemi(QWidget *parent = nullptr);

    PanelVehiculo *vehiculo;  // plate to owner, then the capacities
    QComboBox *tipo;          // "SemiRemolque", "Acoplado"
    QPushButton *btnAceptar, *btnCancelar;

    void cargo_form();
    std::vector<Chequeo> chequeos();
    void okClick();
};

// The leading digits of a text as a number (0 when it starts otherwise).
int digitos_iniciales(const QString &texto);
