#pragma once
// "Impresión": the printers, legends, copies, number of prints and sheets of
// one document of a print batch. Its OK runs the ordered checks, stores the
// choice in the legends and the print options and remembers the printers.
#include <QDialog>
#include <vector>

#include "core/ui/chequeos.h"

struct PedidoOpciones;

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;
class QToolButton;

class TfrmSelimpresion : public QDialog {
    Q_OBJECT
public:
    explicit TfrmSelimpresion(QWidget *parent = nullptr);

    QString TipoLeyenda;  // "MIC" or "CRT"
    int CantCopias = 0;
    int nroHojaContinuacion = 0;

    QLineEdit *txtEmpresa, *txtDoc, *txtNumero;
    QListWidget *chkLeyendas;
    QToolButton *SpeedButton1;
    QLineEdit *txtCopias, *txtCantImpresiones;
    QComboBox *impresoraDoc, *ImpresoraCont;
    QLabel *Label7;
    QCheckBox *imprimedoc, *imprimecont, *chkMantenerCfg;
    QGroupBox *gbContinuaciones;
    QRadioButton *chkTodos, *chkPorHoja;
    QLineEdit *txtPorHojaNro;
    QPushButton *Ok, *BitBtn2;

    // Type 1 MIC or 2 CRT: printers (the remembered ones chosen), legends of
    // the type, no copies; a CRT has no continuation printer.
    void CargoForm(int Tipo);
    // A manifest with continuation sheets shows their choice.
    void muestro_continuaciones(int n);
    std::vector<Chequeo> chequeos();
    void OkClick();
    void SpeedButton1Click();
    // "Cantidad de impresiones" as a number; 1 for an empty, 0 or negative one.
    int getCantImpresiones() const;

    // The print dialog of one document of a batch (PreguntoOpciones of
    // printing/impresion_opciones.h): on OK the keep flag, the sheet and the
    // prints go to the print options too.
    static bool pregunto(const PedidoOpciones &pedido);

private:
    bool con_continuacion_ = true;  // the continuation printer is asked
    bool con_hojas_ = false;        // the continuation sheets are listed
};
