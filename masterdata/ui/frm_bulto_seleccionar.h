#pragma once
// Picker of a package type.
#include <QDialog>

class QComboBox;
class QPushButton;

// Picks a package type by name or by code (caption "Seleccionar tipo de bulto").
class TfrmBultoSeleccionar : public QDialog {
    Q_OBJECT
public:
    explicit TfrmBultoSeleccionar(QWidget *parent = nullptr);

    QComboBox *bultos_desc, *bultos_cod;
    QPushButton *btnAceptar, *btnCancelar;

    void okClick();

private:
    void eligio_codigo(int indice);
    void eligio_nombre(int indice);
};
