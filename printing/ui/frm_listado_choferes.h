#pragma once
// "Listado de Choferes": drivers by name and document.
#include "printing/ui/ventana_listado.h"

class QLineEdit;

class TfrmListadoChoferes : public VentanaListado {
    Q_OBJECT
public:
    explicit TfrmListadoChoferes(QWidget *parent = nullptr);
    QLineEdit *txtNombre, *txtDocumento;
    void Buscar() override;
};
