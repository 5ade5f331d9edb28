#pragma once
#include <QDialog>

class QComboBox;
class QPushButton;

// "Seleccion de Consolidado": every consolidation, newest first, each name
// with its code.
class TfrmSelConsolidados : public QDialog {
    Q_OBJECT
public:
    explicit TfrmSelConsolidados(QWidget *parent = nullptr);

    QComboBox *consolidados;
    QPushButton *btnAceptar, *btnCancelar;

    // The code of the chosen consolidation; 0 when none.
    int codigo() const;
};
