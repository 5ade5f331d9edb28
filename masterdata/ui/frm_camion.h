#pragma once
#include <QDialog>

#include "masterdata/ui/frm_vehiculos_chequeos.h"

class QPushButton;
class QToolButton;

// The truck window (caption "Camion"): edits the global truck object.
class Tfrmcamion : public QDialog {
    Q_OBJECT
public:
    explicit Tfrmcamion(QWidget *parent = nullptr);

    QLineEdit *matricula, *marca, *modelo, *ano, *chassis;
    QComboBox *propietario, *semi, *chofer;
    QToolButton *btnNuevoPropietario, *btnNuevoSemi, *btnNuevoChofer;
    QLineEdit *arrastre, *cap_carga, *vol_carga;
    QLineEdit *nroSeguro;
    QLineEdit *vencimientoSeguro;  // dd/MM/yyyy
    QPushButton *btnAceptar, *btnCancelar;

    void Cargo_Form();
    QList<ChequeoVentana> chequeos();
    void okClick();
    void nuevo_propietario();
    void nuevo_chofer();
    void nuevo_semi();

private:
    void lleno_choferes();
    void lleno_semis();
    double vencimiento_ = 0;
};
