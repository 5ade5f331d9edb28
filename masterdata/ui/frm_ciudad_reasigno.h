#pragma once
// Window that merges one city into another.
#include <QDialog>

class QComboBox;
class QPushButton;

// Merges one city into another of the same country: every document that
// names the first names the second, and the first is deleted. It asks first,
// naming both cities, and tells what was moved.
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
    // What a merge moved, for the message that ends it.
    static QString resumen_fusion(int movidas, const QString &va, const QString &queda);
};
