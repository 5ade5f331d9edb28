#pragma once
// "Seleccione el documento a Importar....": the document of a PDF file to import.
#include <QDialog>

class QComboBox;
class QGroupBox;
class QRadioButton;

class Tfrm_SeleccionarDocumento : public QDialog {
    Q_OBJECT
public:
    explicit Tfrm_SeleccionarDocumento(QWidget *parent = nullptr);
    QComboBox *cmbCRTS;
    QGroupBox *grpAplica;  // CRT import only
    QRadioButton *rbTotal, *rbParcial;
};
