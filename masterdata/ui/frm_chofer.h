#pragma once
// Window of one driver.
#include "core/ui/ventana_registro.h"

#include <vector>

#include "core/ui/chequeos.h"

class QComboBox;
class QLineEdit;
class QPushButton;

// The driver window (caption "Chofer"): edits the global driver object.
class TfrmChofer : public TVentanaRegistro {
    Q_OBJECT
public:
    explicit TfrmChofer(QWidget *parent = nullptr);

    QLineEdit *nombre, *direccion;
    QComboBox *pais, *tipo_doc;
    QLineEdit *nro_doc, *telefono1, *telefono2;
    QPushButton *btnAceptar, *btnCancelar;

    // The loaded (or cleared) driver into the controls.
    void cargo_form();
    std::vector<Chequeo> chequeos();
    void okClick();

private:
    void cambio_pais(int indice);
};
