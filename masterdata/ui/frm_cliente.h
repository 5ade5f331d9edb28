#pragma once
// Window of one client.
#include <vector>

#include "core/ui/ventana_registro.h"

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;
struct Chequeo;  // masterdata/ui/chequeos.h

// The client window (caption "Datos del Cliente"): edits the global client
// object and saves it on OK.
class Tfrmcliente : public TVentanaRegistro {
    Q_OBJECT
public:
    explicit Tfrmcliente(QWidget *parent = nullptr);

    QLineEdit *nombre, *direccion, *ciudad;
    QComboBox *paises;
    QComboBox *tipo_doc;
    QLineEdit *nro_doc;
    QComboBox *tipo_doc_dgi;
    QLineEdit *telefono1, *telefono2, *fax;
    QCheckBox *chkDuplicados;
    QPushButton *r, *btnCancelar;

    // The loaded client into the controls.
    void cargo_form();
    // The checks of OK, in order.
    std::vector<Chequeo> chequeos();
    // OK: checks, copies into the client and saves it; the window closes only
    // when the client was saved.
    void rClick();

private:
    void cambio_pais();
    int pais_elegido() const;
};
