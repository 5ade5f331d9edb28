#pragma once
#include <QDialog>

#include "masterdata/ui/frm_vehiculos_chequeos.h"

class QPushButton;
class QToolButton;

// The semi-trailer window (caption "Semis - Acoplados"): edits the global
// semi-trailer object.
class TfrmSemi : public QDialog {
    Q_OBJECT
public:
    explicit TfrmSemi(QWidget *parent = nullptr);

    QLineEdit *matricula, *marca, *modelo, *ano, *chassis;
    QComboBox *propietario;
    QToolButton *btnNuevoPropietario;
    QComboBox *tipo;  // "SemiRemolque", "Acoplado"
    QLineEdit *arrastre, *cap_carga, *vol_carga;
    QPushButton *btnAceptar, *btnCancelar;

    void cargo_form();
    QList<ChequeoVentana> chequeos();
    void okClick();
    // Opens the owner window for a new owner; on OK selects it.
    void nuevo_propietario();
};

// The leading digits of a text as a number (0 when it starts otherwise).
int digitos_iniciales(const QString &texto);
