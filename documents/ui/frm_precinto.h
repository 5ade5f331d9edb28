/*
 * Declares a small modal form whose public `numero` field the caller fills and reads.
 */
#pragma once
#include "core/ui/ventana_registro.h"

class QLineEdit;
class QPushButton;

// "Precinto": one seal number.
class Tfrmprecinto : public TVentanaRegistro {
    Q_OBJECT
public:
    explicit Tfrmprecinto(QWidget *parent = nullptr);

    QLineEdit *numero;
    QPushButton *btnAceptar, *btnCancelar;
};
