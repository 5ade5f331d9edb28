#pragma once
// "Listado de Camiones": trucks by owner and plate.
#include "printing/ui/ventana_listado.h"

class QComboBox;
class QLineEdit;

class TfrmListadoCamiones : public VentanaListado {
    Q_OBJECT
public:
    explicit TfrmListadoCamiones(QWidget *parent = nullptr);
    QLineEdit *txtMatriculaCamion;
    QComboBox *cmbPropCamiones;
    void Buscar() override;
};
