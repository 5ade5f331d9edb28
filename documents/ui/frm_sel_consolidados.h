#pragma once
#include <QDialog>

class QComboBox;
class QPushButton;
class Consolidado_t;

// "Seleccion de Consolidado": every consolidation, newest first, each name
// with its code, listed through `c`.
class TfrmSelConsolidados : public QDialog {
    Q_OBJECT
public:
    explicit TfrmSelConsolidados(Consolidado_t &c, QWidget *parent = nullptr);

    QComboBox *consolidados;
    QPushButton *btnAceptar, *btnCancelar;

    // The code of the chosen consolidation; 0 when none.
    int codigo() const;
};
