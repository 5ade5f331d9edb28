#pragma once
// Adds or edits a personal document type (caption "Documentos Personales"): the
// country, the name and the customs authority's code of the document. Edits the
// global object `Tipo_Doc_Personal`.
#include <vector>

#include "core/ui/chequeos.h"
#include "core/ui/ventana_registro.h"

class QComboBox;
class QLineEdit;
class QPushButton;

class TFrm_DocumentosPersonales : public TVentanaRegistro {
    Q_OBJECT
public:
    explicit TFrm_DocumentosPersonales(QWidget *parent = nullptr);

    QComboBox *cboPais;
    QLineEdit *txtNombre, *txtCodigo;
    QPushButton *btnAceptar, *btnCancelar;

    // Selects the loaded type's country and fills both edits.
    void Cargo_Form();
    // Runs the checks in order; the first failing one shows its message,
    // focuses its field and keeps the window open. Then copies and saves.
    void okClick();
    std::vector<Chequeo> chequeos() const;
};
