#pragma once
// "Listo Fuentes en PDF": the fonts a PDF file uses.
#include <QDialog>

class QLineEdit;
class QListWidget;
class QPushButton;

class TFrm_ListoFuentesPDF : public QDialog {
    Q_OBJECT
public:
    explicit TFrm_ListoFuentesPDF(QWidget *parent = nullptr);
    void Button1Click();
    QLineEdit *Edit1;
    QPushButton *Button1;
    QListWidget *ListBox1;
};
