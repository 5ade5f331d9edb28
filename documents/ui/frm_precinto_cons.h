#pragma once
#include "core/ui/ventana_registro.h"

class QComboBox;
class QLineEdit;
class QPushButton;

// "Precinto de Consolidado": a seal of a consolidated DUA, its type and number.
class TFrmPrecintoCons : public TVentanaRegistro {
    Q_OBJECT
public:
    explicit TFrmPrecintoCons(QWidget *parent = nullptr);

    QComboBox *tipo_precinto;
    QLineEdit *numero;
    QPushButton *btnAceptar, *btnCancelar;
};
