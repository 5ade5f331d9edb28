#pragma once
#include <vector>

#include "core/ui/ventana_registro.h"

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;
class Mic_linea_t;
class crt_lin_t;
class crt_t;
class mic_t;
struct Chequeo;

// "Modificacion de Linea": the quantities, freight, insurance and currency of
// one allocated CRT line. Only the allocation changes: the CRT line is not
// written. The package kind is the CRT line's (what customs is sent), shown
// and not chosen here. Closing it with changes asks as every record window
// does.
class Tmodi_linea : public TVentanaRegistro {
    Q_OBJECT
public:
    explicit Tmodi_linea(QWidget *parent = nullptr);

    Mic_linea_t *lin_Mic = nullptr;
    // The manifest that holds the allocation: its other allocations of the
    // CRT count in the freight and insurance (none when null).
    const mic_t *manifiesto = nullptr;
    crt_lin_t *c = nullptr;
    double aux_bultos = 0, aux_pesobruto = 0, aux_valor = 0, aux_montoflete = 0, aux_montoseguro = 0;
    bool cargando = false, modifico = false;
    // Weight and value the user typed: the proration from the packages does
    // not overwrite them.
    bool peso_tecleado = false, valor_tecleado = false;

    QLineEdit *bultos, *peso, *valor, *costoflete, *costo_seguro;
    QCheckBox *prorrateo;
    QComboBox *monedas, *tipo_bulto, *cod_bulto;
    QPushButton *btnAceptar, *btnCancelar;

    // Shows the allocation of the CRT `documento`, loaded with its lines by
    // the caller (null when it was not found).
    void cargo_form(crt_t *documento);
    // The quantities and amounts as typed: numbers, packages whole, none
    // negative, packages and weight above 0.
    std::vector<Chequeo> chequeos();
    void okClick();

private:
    enum class Desde { Bultos, Peso, Valor };
    void edito(Desde desde);
    void muestro_valores();
    void calculo_prorrateo();
    crt_t *documento_ = nullptr;
};

// The weight and value of `bultos` packages of a CRT line holding
// `bultos_linea` packages of `peso_linea` kg and `valor_linea`: in proportion,
// rounded as the dialog shows them (three and two decimals); the whole line's
// own figures for all its packages. False when the line has no packages.
struct Prorrateo {
    double peso = 0, valor = 0;
};
bool prorrateo_por_bultos(double bultos, double bultos_linea, double peso_linea, double valor_linea, Prorrateo &r);

// The container associations of an allocation whose packages went from
// `antes` to `ahora`: a single association that held all of them follows (an
// association already registered becomes a modification). True when the
// associations left still add up to more than `ahora` (the user must fix
// them: a send refuses them).
bool ajusto_asociaciones(Mic_linea_t &l, double antes, double ahora);
