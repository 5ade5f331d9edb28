#pragma once
// Window of one truck.
#include <vector>

#include "core/ui/chequeos.h"
#include "core/ui/ventana_registro.h"

class PanelVehiculo;
class QComboBox;
class QLineEdit;
class QPushButton;
class QToolButton;

// The truck window (caption "Camion"): edits the global truck object.
class Tfrmcamion : public TVentanaRegistro {
    Q_OBJECT
public:
    explicit Tfrmcamion(QWidget *parent = nullptr);

    PanelVehiculo *vehiculo;  // plate to owner, then the capacities
    QComboBox *semi, *chofer;
    QToolButton *btnNuevoSemi, *btnNuevoChofer;
    QLineEdit *nroSeguro;
    QLineEdit *vencimientoSeguro;  // dd/MM/yyyy
    QPushButton *btnAceptar, *btnCancelar;

    void Cargo_Form();
    std::vector<Chequeo> chequeos();
    void okClick();
    void nuevo_chofer();
    void nuevo_semi();

private:
    void lleno_choferes();
    void lleno_semis();
    double vencimiento_ = 0;
};
