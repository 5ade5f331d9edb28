#pragma once
// "Listo Fuentes en PDF": the fonts a PDF file uses. Opens on the folder of
// the program's PDFs.
#include <QDialog>

class QLineEdit;
class QListWidget;
class QPushButton;
class QToolButton;

class TFrm_ListoFuentesPDF : public QDialog {
    Q_OBJECT
public:
    explicit TFrm_ListoFuentesPDF(QWidget *parent = nullptr);
    void Button1Click();
    // Picks the PDF in a file chooser (from the folder in the path) and lists its fonts.
    void Elegir();
    QLineEdit *Edit1;
    QToolButton *btnElegir;
    QPushButton *Button1;
    QListWidget *ListBox1;
};
