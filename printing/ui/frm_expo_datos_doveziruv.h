#pragma once
// "Exportacion de Datos": the master data written to ExportacionDoveziruv.xml
// in a folder the user picks, with one progress bar per kind of record.
#include <QDialog>

class QLineEdit;
class QProgressBar;
class QPushButton;
class QToolButton;

class TfrmExpoDatosDoveziruv : public QDialog {
    Q_OBJECT
public:
    explicit TfrmExpoDatosDoveziruv(QWidget *parent = nullptr);

    QLineEdit *edtDestino;
    QToolButton *btnRuta;
    QProgressBar *barra_clientes, *barra_camiones, *barra_choferes, *barra_propietarios, *barra_empresas, *barra_semis;
    QPushButton *ok;

    void btnRutaClick();
    void okClick();
};
