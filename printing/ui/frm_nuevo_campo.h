#pragma once
// "Campo Nuevo": the name of a new box of a composition.
#include <QDialog>

class QLineEdit;

class TfrmNuevoCampo : public QDialog {
    Q_OBJECT
public:
    explicit TfrmNuevoCampo(QWidget *parent = nullptr);
    QLineEdit *txtCampo;
};
