#pragma once
// Window of one representative and its signing certificate.
#include <vector>

#include "core/ui/ventana_registro.h"

class QComboBox;
class QLineEdit;
class QPushButton;
struct Chequeo;  // masterdata/ui/chequeos.h

// The representative window (caption "Datos de Representante"): edits the
// global representative, chooses its signing certificate and saves both on OK.
class TfrmRepresentante : public TVentanaRegistro {
    Q_OBJECT
public:
    // `carpeta_certificados`: the personal certificate store (empty: the default one).
    explicit TfrmRepresentante(QWidget *parent = nullptr, const QString &carpeta_certificados = {});

    QLineEdit *nombre, *direccion;
    QComboBox *tipo_doc;
    QLineEdit *nro_doc;
    QComboBox *certificado;
    QLineEdit *email, *userdna, *passdna;
    QPushButton *btnImportarCertificado;  // "Importar certificado..."
    QPushButton *btnAceptar, *btnCancelar;

    // The loaded representative into the controls.
    void cargo_form();
    std::vector<Chequeo> chequeos();
    void okClick();
    // Asks for a .p12/.pfx file and its password, copies it into the store and
    // selects it; a file that does not open with the password is refused with
    // the reason and nothing is copied.
    void importarCertificadoClick();

private:
    void cargo_certificados();
    QString carpeta_certificados_;
};
