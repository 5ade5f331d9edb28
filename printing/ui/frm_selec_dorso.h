#pragma once
// "Seleccione Impresión": which back side to print and how many copies.
#include <QDialog>

class QComboBox;
class QLineEdit;
class QPushButton;

class TfrmSelecDorso : public QDialog {
    Q_OBJECT
public:
    explicit TfrmSelecDorso(QWidget *parent = nullptr);

    int copias = 0;
    QComboBox *ComboBox1;  // "DORSO MIC", "DORSO CRT", "DORSO CONTINUACION"
    QLineEdit *edtCopias;
    QPushButton *BitBtn1, *BitBtn2;

    void BitBtn1Click();
};
