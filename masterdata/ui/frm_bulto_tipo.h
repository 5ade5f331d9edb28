#pragma once
// Window of the package types' print codes and bulk flags.
#include "core/ui/ventana_registro.h"

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;

// The customs print code and the bulk flag of the package types (caption
// "Tipo de bulto").
class TfrmTipoDeBulto : public TVentanaRegistro {
    Q_OBJECT
public:
    explicit TfrmTipoDeBulto(QWidget *parent = nullptr);

    QComboBox *cboNombre, *cboCodigo;
    QLineEdit *txtCodigoZezezi;  // the reference copy's code, read only
    QLineEdit *txtCodZezeziMic;  // the operational copy's print code
    QCheckBox *chkGranel;
    QPushButton *btnOk, *btnCancelar;

    void muestro_tipo_bulto();
    void btnOkClick();

private:
    void eligio_codigo(int indice);
    void eligio_nombre(int indice);
    // Something differs from the type as shown.
    bool hubo_cambios() const;

    QString impresion_cargada_;  // the print code and bulk flag as shown
    bool granel_cargado_ = false;
};
