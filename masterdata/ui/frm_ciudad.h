#pragma once
// Window of one city.
#include "core/ui/ventana_registro.h"

class QComboBox;
class QLineEdit;
class QPushButton;
class QToolButton;

// Edits the global city object `Ciudades`: country, name and location code,
// the code picked from the customs places of the country.
class Tform_ciudades : public TVentanaRegistro {
    Q_OBJECT
public:
    explicit Tform_ciudades(QWidget *parent = nullptr);

    // Shows the loaded city; its country can no longer change.
    void Cargo_form();

    QComboBox *cmbPais;
    QLineEdit *edtNombre;
    QLineEdit *codigo;
    // clang-format off
    QComboBox *lugares;      // hidden until the button beside the code shows it
    QToolButton *btnLugares;
    QPushButton *BitBtn1;    // Aceptar
    QPushButton *BitBtn2;    // Cancelar
    // clang-format on

public slots:
    void BitBtn1Click();

private:
    void cargo_lugares();
    void lugar_elegido();
};

// The delete question of a city; true when the user confirms.
bool pregunto_eliminar_ciudad(const QString &ciudad, const QString &pais);
