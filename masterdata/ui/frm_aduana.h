#pragma once
// Window of one own customs office.
#include <vector>

#include "core/ui/ventana_registro.h"

class QComboBox;
class QLineEdit;
class QPushButton;
struct Chequeo;  // masterdata/ui/chequeos.h

// The own customs office window (caption "Alta de Zezezis"): creates or edits
// the global office object and saves it on OK.
class Tfrm_Zezezis : public TVentanaRegistro {
    Q_OBJECT
public:
    explicit Tfrm_Zezezis(QWidget *parent = nullptr);

    QComboBox *pais;
    QLineEdit *codigo;
    QLineEdit *nombre;
    QPushButton *btnAceptar, *btnCancelar;

    // The loaded office into the controls; its country cannot change.
    void Cargo_Form();
    std::vector<Chequeo> chequeos();
    void okClick();
};
