#pragma once
#include <QDialog>

class QComboBox;
class QPushButton;

// Merges one city into another of the same country: every document that
// names the first names the second, and the first is deleted.
class Tfrmreasigno_ciudad : public QDialog {
    Q_OBJECT
public:
    explicit Tfrmreasigno_ciudad(QWidget *parent = nullptr);

    QComboBox *pais;
    QComboBox *ciudad1;  // the city that goes
    QComboBox *ciudad2;  // the city that takes its place
    QPushButton *btnConvertir;
    QPushButton *btnCerrar;

public slots:
    void btnConvertirClick();

private:
    void cargo_ciudades();
};
