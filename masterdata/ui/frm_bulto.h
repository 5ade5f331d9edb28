#pragma once
// Window of one package type.
#include "core/ui/ventana_registro.h"

class QCheckBox;
class QLineEdit;
class QPushButton;

// One package type (caption "Tipo de bulto"): a new one, or the loaded one
// once `cargo_form` showed it. Edits the global package-type object.
class TfrmBulto : public TVentanaRegistro {
    Q_OBJECT
public:
    explicit TfrmBulto(QWidget *parent = nullptr);

    bool alta = true;  // false once cargo_form showed a stored type
    QLineEdit *txtCodigo, *txtNombre, *txtExterno, *txtZezezi;
    QCheckBox *chkGranel;
    QPushButton *btnAceptar, *btnCancelar;

    void cargo_form();
    // Refuses an empty code; saves and closes, or shows why the save failed
    // and stays open.
    void okClick();
};
