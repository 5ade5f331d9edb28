#pragma once
// Picker of an own customs office.
#include <QDialog>

class QComboBox;
class QPushButton;

// The own customs office picker (caption "Seleccionar Zezezi"): a country and
// one of its own offices.
class Tfrm_seladuana : public QDialog {
    Q_OBJECT
public:
    explicit Tfrm_seladuana(QWidget *parent = nullptr);

    QComboBox *pais;
    QComboBox *aduana;
    QPushButton *btnAceptar, *btnCancelar;

    QString nombre_aduana() const;
    int codigo_pais() const;
    void okClick();
};
