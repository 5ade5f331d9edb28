#pragma once
// "Importando PDF": shown while a PDF file is read; "Cancelar" stops the reading.
#include <QDialog>

class QLabel;
class QProgressBar;
class QPushButton;

class Tfrm_ImportandoPDF : public QDialog {
    Q_OBJECT
public:
    explicit Tfrm_ImportandoPDF(QWidget *parent = nullptr);
    // Shows the page read; lets pending events run; false once cancelled.
    bool avanzo(int pagina, int total);
    bool cancelado = false;
    QLabel *Label1;
    QProgressBar *barra;
    QPushButton *btnCancelar;
};
