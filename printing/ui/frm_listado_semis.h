#pragma once
// "Listado de Semis": semi-trailers by owner and plate.
#include "printing/ui/ventana_listado.h"

class QComboBox;
class QLineEdit;

class TfrmListadoSemis : public VentanaListado {
    Q_OBJECT
public:
    explicit TfrmListadoSemis(QWidget *parent = nullptr);
    QComboBox *cmbPropSemis;
    QLineEdit *txtMatriculaSemi;
    void Buscar() override;
};
