#pragma once
// "Seleccione Salida": which spreadsheet program opens the listings, asked
// when both are installed and no stored choice names one.
#include <QDialog>

class QCheckBox;
class QComboBox;
class QPushButton;

class TfrmSelectSalidaPlanilla : public QDialog {
    Q_OBJECT
public:
    explicit TfrmSelectSalidaPlanilla(QWidget *parent = nullptr);

    QComboBox *cboProgramas;
    QCheckBox *chkSiempre;
    QPushButton *btnOk;

    // The chosen program's number (its position in the program list).
    int elegido() const;
    void okClick();
};
