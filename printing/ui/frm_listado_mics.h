#pragma once
// "Listado de Manifiestos": manifests by crossing date, state, company and
// number, handed to a spreadsheet; the CRTs of a manifest on request.
#include <QDialog>

#include "printing/ui/lista_listado.h"

class QComboBox;
class QLineEdit;
class QPushButton;
class QTreeWidget;
class QWidget;

// The listing's columns (also those of the manifests page of "Exportar datos").
const QList<ColumnaListado> &columnas_listado_mics();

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
