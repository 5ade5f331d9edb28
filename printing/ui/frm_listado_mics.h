#pragma once
// "Listado de Manifiestos": manifests by crossing date, state, company and
// number, handed to a spreadsheet; the CRTs of a manifest on request.
#include <QDialog>

class QComboBox;
class QLineEdit;
class QPushButton;
class QTreeWidget;
class QWidget;

class TfrmListadoMics : public QDialog {
    Q_OBJECT
public:
    explicit TfrmListadoMics(QWidget *parent = nullptr);

    QWidget *panelFiltro;
    QComboBox *cboEmpresa, *cboEstado;
    QLineEdit *mskDesde, *mskHasta, *txtNumero;
    QPushButton *btnBuscar, *btnPlanilla;
    QTreeWidget *lista;

    void Buscar();
    void Planilla();
    void VerCrts();
};
