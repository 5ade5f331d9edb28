#pragma once
// Window of one entry of a company's document numbering.
#include "core/ui/ventana_registro.h"

class QComboBox;
class QLineEdit;
class QPushButton;
struct Numeracion_t;

// Edits one numbering entry of a company: destination country, last numbers
// issued and the two formats. The caller sets `n` before showing it.
class Tfrm_numeraciones : public TVentanaRegistro {
    Q_OBJECT
public:
    explicit Tfrm_numeraciones(QWidget *parent = nullptr);

    Numeracion_t *n = nullptr;

    QComboBox *pais;
    QLineEdit *ultimo_mic;
    QLineEdit *ultimo_crt;
    QLineEdit *formato_mic;
    QLineEdit *formato_crt;
    QPushButton *BitBtn1;  // Aceptar
    QPushButton *BitBtn2;  // Cancelar

    // Shows the entry `n`.
    void cargo_form();

public slots:
    // Stores the fields into `n` and closes with OK; a format whose numbers
    // could not be read back from a document is refused.
    void BitBtn1Click();
};
