#pragma once
// "Mercaderia por tractor - semi": the allocated CRT lines of the manifests
// of a truck and/or semi-trailer.
#include <QDialog>

class QComboBox;
class QPushButton;
class QTreeWidget;

class TfrmListadoMercaderiaPorTractor : public QDialog {
    Q_OBJECT
public:
    explicit TfrmListadoMercaderiaPorTractor(QWidget *parent = nullptr);

    QComboBox *cboEmpresas, *cboTractor, *cboSemi, *cboTipos;
    QPushButton *btnBuscar, *btnExcel, *btnVistaPrevia, *btnCancelar;
    QTreeWidget *lista;

    void Buscar();
    void Excel();
};
