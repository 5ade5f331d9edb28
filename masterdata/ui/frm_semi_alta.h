#pragma once
// Quick entry of a semi-trailer.
#include <vector>

#include "core/ui/chequeos.h"
#include "core/ui/ventana_registro.h"

class QComboBox;
class QLineEdit;
class QPushButton;

// The quick semi-trailer entry (caption "Alta de Semi"): plate, make, model,
// year, owner and kind of the global semi-trailer object.
class TfrmAltaSemis : public TVentanaRegistro {
    Q_OBJECT
public:
    explicit TfrmAltaSemis(QWidget *parent = nullptr);

    QLineEdit *matricula, *marca, *modelo, *ano;
    QComboBox *propietario;
    QComboBox *tipo;  // "Acoplado", "Semi Remolque"
    QPushButton *btnAceptar, *btnCancelar;

    std::vector<Chequeo> chequeos();
    void okClick();
};
