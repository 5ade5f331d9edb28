#pragma once
#include <vector>

#include "core/ui/ventana_registro.h"

class QComboBox;
class QLineEdit;
class QPushButton;

// "Asociacion Crt - Contenedor": the packages of one allocated CRT line in
// one container, and the association's pending change.
class Tfrmasocont : public TVentanaRegistro {
    Q_OBJECT
public:
    explicit Tfrmasocont(QWidget *parent = nullptr);

    QLineEdit *conocimiento, *linea, *contenedor, *bultos;
    QComboBox *operacion;
    QPushButton *btnAceptar, *btnCancelar;
    // The packages of the allocated line: the container cannot hold more.
    double bultos_linea = 0;

    // Packages a whole number, not negative, not above the line's.
    std::vector<Chequeo> chequeos();
    void okClick();
};
