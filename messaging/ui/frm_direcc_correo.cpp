/*
 * Manages the address book in two lists, accounts on top and recipients below. Each handler takes
 * the name in column 0 of the current row as the key, loads or deletes that record through the
 * globals origenes and destinos, opens Tcuenta when there is something to edit, and then refills
 * both lists with CargoForm. The constructor leaves the lists empty, so CargoForm must be called
 * before the window is used. The handlers also keep a default account marked when the first one is
 * added or the default one is deleted.
 */
#include "messaging/ui/frm_direcc_correo.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "core/mensajes.h"
#include "core/ui/controles.h"
#include "core/ui/lleno_controles.h"
#include "core/ui/ventana_registro.h"
#include "messaging/destinos.h"
#include "messaging/origenes.h"
#include "messaging/ui/frm_cuenta_correo.h"

namespace {

// Column 0 must hold the record's name, since the handlers use it as the key. For accounts, any
// text in column 2 means the default one, which EliminarCuentaClick relies on.
QTreeWidget *lista_libreta(QWidget *padre, const QString &nombre, const QString &tercera)
{
    auto *l = new QTreeWidget(padre);
    l->setObjectName(nombre);
    l->setHeaderLabels({"Nombre", "Casilla", tercera});
    l->setColumnWidth(0, 150);
    l->setColumnWidth(1, 200);
    l->setColumnWidth(2, 87);
    l->setRootIsDecorated(false);
    l->setSelectionBehavior(QAbstractItemView::SelectRows);
    l->setEditTriggers(QAbstractItemView::NoEditTriggers);
    return l;
}

// The group is created without a parent; adding it to the dialog's layout gives it one, and the
// list and buttons become children of the group in the same way.
QGroupBox *grupo(const QString &titulo, QTreeWidget *l, const QList<QPushButton *> &botones)
{
    auto *g = new QGroupBox(titulo);
    auto *h = new QHBoxLayout(g);
    h->addWidget(l, 1);
    auto *v = new QVBoxLayout;
    for (QPushButton *b : botones)
        v->addWidget(b);
    // Takes up the spare height so the buttons stay together at the top.
    v->addStretch();
    h->addLayout(v);
    return g;
}

// The name of the selected row; empty when none is.
QString elegido(const QTreeWidget *l) { return l->currentItem() ? l->currentItem()->text(0) : QString(); }

}  // namespace

TfrmDireccCorreo::TfrmDireccCorreo(QWidget *parent) : QDialog(parent)
{
    setObjectName("frmDireccCorreo");
    setWindowTitle("Direcciones de Correo");
    cuentas = lista_libreta(this, "cuentas", "Tipo");
    destinos_lista = lista_libreta(this, "destinos", "Frontera");
    btnAgregarCuenta = boton(this, "btnAgregarCuenta", "Agregar");
    btnModificarCuenta = boton(this, "btnModificarCuenta", "Modificar");
    btnEliminarCuenta = boton(this, "btnEliminarCuenta", "Eliminar");
    btnPredeterminar = boton(this, "btnPredeterminar", "Predeterminar");
    btnAgregarDestino = boton(this, "btnAgregarDestino", "Agregar");
    btnModificarDestino = boton(this, "btnModificarDestino", "Modificar");
    btnEliminarDestino = boton(this, "btnEliminarDestino", "Eliminar");

    auto *v = new QVBoxLayout(this);
    v->addWidget(grupo("Cuentas de Correo", cuentas,
                       {btnAgregarCuenta, btnModificarCuenta, btnEliminarCuenta, btnPredeterminar}));
    v->addWidget(
        grupo("Destinos de Correo", destinos_lista, {btnAgregarDestino, btnModificarDestino, btnEliminarDestino}));
    resize(600, 420);

    connect(btnAgregarCuenta, &QPushButton::clicked, this, &TfrmDireccCorreo::AgregarCuentaClick);
    connect(btnModificarCuenta, &QPushButton::clicked, this, &TfrmDireccCorreo::ModificarCuentaClick);
    connect(btnEliminarCuenta, &QPushButton::clicked, this, &TfrmDireccCorreo::EliminarCuentaClick);
    connect(btnPredeterminar, &QPushButton::clicked, this, &TfrmDireccCorreo::PredeterminarClick);
    connect(btnAgregarDestino, &QPushButton::clicked, this, &TfrmDireccCorreo::AgregarDestinoClick);
    connect(btnModificarDestino, &QPushButton::clicked, this, &TfrmDireccCorreo::ModificarDestinoClick);
    connect(btnEliminarDestino, &QPushButton::clicked, this, &TfrmDireccCorreo::EliminarDestinoClick);
    // The signal carries the item and column, which the slot does not take; it works on the
    // current row, the same as the Modificar button.
    connect(cuentas, &QTreeWidget::itemDoubleClicked, this, &TfrmDireccCorreo::ModificarCuentaClick);
    connect(destinos_lista, &QTreeWidget::itemDoubleClicked, this, &TfrmDireccCorreo::ModificarDestinoClick);
}

void TfrmDireccCorreo::CargoForm()
{
    origenes->cargo_lista(cuentas);
    lleno_lista(destinos_lista, destinos->filas());
}

void TfrmDireccCorreo::AgregarCuentaClick()
{
    // Counts the rows of the last CargoForm. With 0 rows the account being added is the first and
    // becomes the default, whatever its checkbox said.
    const bool primera = cuentas->topLevelItemCount() == 0;
    Tcuenta c(Tcuenta::Panel::Cuenta, true, this);
    if (c.exec() == QDialog::Accepted && primera) {
        // The first account is the default one.
        try {
            // After an accepted dialog origenes still holds the name just typed. Loading by it
            // brings in the stored record before it is saved again with the mark.
            if (origenes->cargo(origenes->nombre))
                origenes->salvo_como_predeterminada();
        } catch (const std::exception &e) {
            muestro_fallo("No se pudo predeterminar la cuenta de correo.", e);
        }
    }
    CargoForm();
}

void TfrmDireccCorreo::ModificarCuentaClick()
{
    const QString n = elegido(cuentas);
    // Stops quietly when no row is selected or the account can no longer be loaded. The load must
    // come before the dialog's CargoForm, which copies from origenes.
    if (n.isEmpty() || !origenes->cargo(n))
        return;
    Tcuenta c(Tcuenta::Panel::Cuenta, false, this);
    c.CargoForm();
    c.exec();
    // Runs after a cancel too, so the lists also pick up changes made elsewhere.
    CargoForm();
}

void TfrmDireccCorreo::EliminarCuentaClick()
{
    QTreeWidgetItem *it = cuentas->currentItem();
    if (!it || !pregunto_confirmacion("Seguro quiere eliminar la cuenta " + it->text(0) + "?"))
        return;
    // Read before the deletion, because the refill below replaces the rows and the item pointer
    // must not be used after it.
    const bool era_predeterminada = !it->text(2).isEmpty();
    try {
        origenes->bajo(it->text(0));
        // This refill removes the deleted account, so row 0 below is one that remains. With A
        // (default), B and C listed in that order, deleting A leaves B in row 0 and B takes the
        // mark. Deleting the last account leaves no rows and no default.
        CargoForm();
        // Another account takes the default mark of the one deleted.
        if (era_predeterminada && cuentas->topLevelItemCount() > 0) {
            const QString otra = cuentas->topLevelItem(0)->text(0);
            if (origenes->cargo(otra)) {
                origenes->salvo_como_predeterminada();
                muestro_informacion("Se ha eliminado la cuenta Predeterminada. La cuenta " + otra +
                                    " se establecio como predeterminada");
            }
        }
    } catch (const std::exception &e) {
        muestro_fallo("No se pudo eliminar la cuenta de correo.", e);
    }
    // Shows the mark set after the first refill, and also brings the lists up to date when the
    // deletion failed.
    CargoForm();
}

void TfrmDireccCorreo::PredeterminarClick()
{
    const QString n = elegido(cuentas);
    if (n.isEmpty())
        return;
    try {
        // An account that no longer loads is skipped without a message; the refill below then
        // drops it from view.
        if (origenes->cargo(n))
            origenes->salvo_como_predeterminada();
    } catch (const std::exception &e) {
        muestro_fallo("No se pudo predeterminar la cuenta de correo.", e);
    }
    CargoForm();
}

void TfrmDireccCorreo::AgregarDestinoClick()
{
    Tcuenta c(Tcuenta::Panel::Destino, true, this);
    c.exec();
    CargoForm();
}

// Same order as for accounts: load into destinos, copy into the dialog, run it. The dialog
// remembers the loaded name so that a rename can find the old record.
void TfrmDireccCorreo::ModificarDestinoClick()
{
    const QString n = elegido(destinos_lista);
    if (n.isEmpty() || !destinos->cargo(n))
        return;
    Tcuenta c(Tcuenta::Panel::Destino, false, this);
    c.CargoForm();
    c.exec();
    CargoForm();
}

void TfrmDireccCorreo::EliminarDestinoClick()
{
    const QString n = elegido(destinos_lista);
    // With no selection the question is not asked, as the empty name ends the test first.
    if (n.isEmpty() || !pregunto_confirmacion("Seguro quiere eliminar la cuenta " + n + "?"))
        return;
    try {
        destinos->bajo(n);
    } catch (const std::exception &e) {
        muestro_fallo("No se pudo eliminar el destino de correo.", e);
    }
    CargoForm();
}
