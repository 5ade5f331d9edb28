#pragma once
// "Direcciones de Correo": the address book of the voucher mails, the
// sending accounts ("Cuentas de Correo") and the recipients ("Destinos de
// Correo"), with add, modify, delete and, for accounts, set-default. A double
// click on a row modifies it.
#include <QDialog>

class QPushButton;
class QTreeWidget;

class TfrmDireccCorreo : public QDialog {
    Q_OBJECT
public:
    explicit TfrmDireccCorreo(QWidget *parent = nullptr);

    // Fills both lists.
    void CargoForm();

    void AgregarCuentaClick();
    void ModificarCuentaClick();
    void EliminarCuentaClick();
    void PredeterminarClick();
    void AgregarDestinoClick();
    void ModificarDestinoClick();
    void EliminarDestinoClick();

    QTreeWidget *cuentas, *destinos_lista;
    QPushButton *btnAgregarCuenta, *btnModificarCuenta, *btnEliminarCuenta, *btnPredeterminar;
    QPushButton *btnAgregarDestino, *btnModificarDestino, *btnEliminarDestino;
};
