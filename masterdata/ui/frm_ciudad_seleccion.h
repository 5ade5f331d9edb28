#pragma once
// Picker of a city by country.
#include <QDialog>

class QComboBox;
class QPushButton;

// Picks a city: a country, then one of its cities. The caller reads both
// combos' texts after OK.
class TFrm_SeleccionarCiudad : public QDialog {
    Q_OBJECT
public:
    explicit TFrm_SeleccionarCiudad(QWidget *parent = nullptr);

    QComboBox *cmbPais;
    QComboBox *cmbCiudad;
    QPushButton *BitBtn1;  // Aceptar
    QPushButton *BitBtn2;  // Cancelar

    // The chosen city's code (0 when none).
    int codigo_ciudad() const;

public slots:
    void BitBtn1Click();
};
