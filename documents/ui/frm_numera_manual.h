#pragma once
#include "core/ui/ventana_registro.h"

class QLineEdit;
class QPushButton;

// "Numeracion Manual del Crt": the CRT entry's number inside the registered
// manifest and its image, typed by hand. OK refuses what is not a whole
// number, naming the field; an empty field reads as 0.
class TFrm_numera_manual : public TVentanaRegistro {
    Q_OBJECT
public:
    explicit TFrm_numera_manual(QWidget *parent = nullptr);

    QLineEdit *conoc, *nro_dna, *imagen, *secuencial;
    QPushButton *btnAceptar, *btnCancelar;
};
