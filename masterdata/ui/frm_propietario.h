#pragma once
// Window of one vehicle owner.
#include "core/ui/ventana_registro.h"

#include <vector>

#include "core/ui/chequeos.h"

class QComboBox;
class QLineEdit;
class QPushButton;

// The owner window (caption "Propietarios"): edits the global owner object.
class Tprop : public TVentanaRegistro {
    Q_OBJECT
public:
    explicit Tprop(QWidget *parent = nullptr);

    QLineEdit *nombre, *direccion;
    QComboBox *pais;
    QComboBox *tipo_doc;
    QLineEdit *nro_doc;
    QComboBox *tipo_doc_rep;
    QLineEdit *nro_doc_rep;
    QLineEdit *telefono1, *telefono2, *fax, *contacto, *email, *rol;
    QPushButton *btnAceptar, *btnCancelar;

    // The loaded owner into the controls.
    void Cargo_Form();
    std::vector<Chequeo> chequeos();
    // Checks, copies the controls into the owner and saves it; closes with OK.
    void okClick();
};
