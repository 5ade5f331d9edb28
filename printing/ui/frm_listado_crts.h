#pragma once
// "Listado de Conocimientos": CRT lines by creation date, company, number and
// balance; also the CRTs of one manifest, without the filters.
#include <QDialog>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;
class QTreeWidget;
class QWidget;

class TfrmListadoCrts : public QDialog {
    Q_OBJECT
public:
    explicit TfrmListadoCrts(QWidget *parent = nullptr);

    QWidget *panelFiltro;
    QComboBox *cboEmpresa;
    QLineEdit *mskDesde, *mskHasta, *txtNumero;
    QCheckBox *chkSaldo;
    QPushButton *btnBuscar, *btnPlanilla;
    QTreeWidget *lista;

    void Buscar();
    void Planilla();
    void VerMicsAfectados();
    // The CRT lines of a manifest, the filters hidden.
    void muestro_crts_de_mic(int cod_mic);
};
