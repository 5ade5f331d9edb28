#pragma once
#include <QDialog>
#include <vector>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;
class Mic_linea_t;
class crt_lin_t;
class mic_t;
struct Chequeo;

// "Modificacion de Linea": the quantities, freight, insurance, package type
// and currency of one allocated CRT line. Only the allocation changes: the CRT
// line is not written.
class Tmodi_linea : public QDialog {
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
    bool cambio_bulto = false;  // a package type chosen by the user

    QLineEdit *bultos, *peso, *valor, *costoflete, *costo_seguro;
    QCheckBox *prorrateo;
    QComboBox *monedas, *tipo_bulto, *cod_bulto;
    QPushButton *btnAceptar, *btnCancelar;

    // Shows the allocation and loads its CRT into the global `crt`.
    void cargo_form(int cod_crt);
    // The quantities and amounts as typed: numbers, none negative, packages
    // and weight above 0.
    std::vector<Chequeo> chequeos();
    void okClick();

private:
    enum class Desde { Bultos, Peso, Valor };
    void edito(Desde desde);
    void muestro_valores();
    void calculo_prorrateo();
    int cod_crt_ = 0;
};
