#pragma once
// Picker of a representative.
#include <QDialog>

class QComboBox;
class QPushButton;

// The representative picker (caption "Seleccion de Representante").
class TFormSelRep : public QDialog {
    Q_OBJECT
public:
    explicit TFormSelRep(QWidget *parent = nullptr);

    QComboBox *nombre;
    QPushButton *btnAceptar, *btnCancelar;

    QString nombre_elegido() const;
    void okClick();
};
