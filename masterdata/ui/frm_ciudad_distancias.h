#pragma once
// Window of the distance between two cities.
#include "core/ui/ventana_registro.h"

class QComboBox;
class QLineEdit;
class QPushButton;

// Stores the distance between an origin and a destination city through an
// optional border office.
class TFrm_Distancias : public TVentanaRegistro {
    Q_OBJECT
public:
    explicit TFrm_Distancias(QWidget *parent = nullptr);

    QComboBox *pais_origen, *ciudad_origen;
    QComboBox *pais_frontera, *frontera;
    QComboBox *pais_destino, *ciudad_destino;
    QLineEdit *distancia;
    QPushButton *btnLimpiar;  // "Limpiar seleccion"
    QPushButton *BitBtn1;     // Aceptar
    QPushButton *BitBtn2;     // Cancelar

public slots:
    void Limpiar();
    void BitBtn1Click();

private:
    void guardo(double km);
};
