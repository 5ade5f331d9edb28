#pragma once
#include <vector>

#include "core/ui/chequeos.h"
#include "core/ui/ventana_registro.h"

class QComboBox;
class QLineEdit;
class QPushButton;
class QToolButton;
class Contenedor_t;

// "Datos del Contenedor": one container of the manifest. A new container's
// number is checked against its ISO 6346 check digit; an existing one keeps
// its number.
class Tnuevo_cont : public TVentanaRegistro {
    Q_OBJECT
public:
    explicit Tnuevo_cont(QWidget *parent = nullptr);

    Contenedor_t *c = nullptr;
    bool cargando = false, modificado = false;

    QLineEdit *edtnumero;
    QComboBox *calif, *tamano, *cmbIndicador;
    QLineEdit *edtPesoBruto, *edtPrecinto1;
    QToolButton *SpeedButton1;
    QComboBox *operacion;
    QPushButton *boton1, *boton2;

    // The further seals (precinto2..precinto9) while the dialog is open.
    QStringList precintos_adicionales;

    void Cargo_Form();
    std::vector<Chequeo> chequeos();
    void okClick();
    // The seals dialog on the further seals; refuses a ninth one.
    void SpeedButton1Click();
    // Takes the rows of the seals dialog: false (with the message shown) when
    // they are more than eight further seals.
    bool tomo_precintos(const QStringList &filas);

protected:
    bool eventFilter(QObject *o, QEvent *e) override;

private:
    void cambio_indicador();
};
