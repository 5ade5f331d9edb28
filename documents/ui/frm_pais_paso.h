#pragma once
#include "core/ui/ventana_registro.h"

class QComboBox;
class QPushButton;
class QToolButton;
class pais_paso_t;

// "Pais de Paso": one country a manifest's trip passes through, with its entry
// and exit cities, customs offices and operative places.
class Tfrm_pais_paso : public TVentanaRegistro {
    Q_OBJECT
public:
    explicit Tfrm_pais_paso(QWidget *parent = nullptr);

    pais_paso_t *p = nullptr;

    QComboBox *paises;
    QComboBox *ciudad_entrada, *zezezi_entrada, *lugar_entrada;
    QComboBox *ciudad_salida, *zezezi_salida, *lugar_salida;
    QToolButton *SpeedButton5, *SpeedButton1, *SpeedButton11, *SpeedButton2;
    QPushButton *OK, *CancelBtn;

    void Cargo_form();
    void okClick();

private:
    int pais() const;
    void cambio_pais();
    void cambio_aduana(QComboBox *aduana, QComboBox *lugar);
    void nueva_ciudad(QComboBox *ciudad);
    void edito_ciudad(QComboBox *ciudad);
};
