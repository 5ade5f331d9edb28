#pragma once
// "Listado de Mic's - Crt's": the manifest lines of an owner's trucks in a
// crossing-date range.
#include <QDialog>

class QComboBox;
class QLineEdit;
class QPushButton;
class QTreeWidget;

class TfrmListadoMICCRT : public QDialog {
    Q_OBJECT
public:
    explicit TfrmListadoMICCRT(QWidget *parent = nullptr);

    QComboBox *empresas;
    QLineEdit *mskDesde, *mskHasta;
    QPushButton *btnBuscar, *btnPlanilla;
    QTreeWidget *listaCRT;

    void Buscar();
    // The list handed to a spreadsheet.
    void Planilla();
};
