/*
 * Edits a list of seal numbers through a context menu and, for a registered manifest, works out
 * the change each seal needs. A visible row keeps its operation in the UserRole data of column 0;
 * a registered seal that is taken out moves to bajas_, and sellos() joins the two. The menu slots
 * ask for a number with Tfrmprecinto and pass it to agrego or modifico, which refuse duplicates.
 * The caller loads the rows with pongo before showing the dialog.
 */
#include "documents/ui/frm_precintos.h"

#include <QAction>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "core/mensajes.h"
#include "core/ui/controles.h"
#include "documents/ui/controles_mic.h"
#include "documents/ui/frm_precinto.h"

Tprecintos::Tprecintos(QWidget *parent) : QDialog(parent)
{
    setObjectName("precintos");
    setWindowTitle("Precintos del Mic/Dta");
    lista = creo_control<QTreeWidget>(this, "lista");
    preparo_lista(lista, {"Precinto"});
    auto *menu = new QMenu(this);
    Agregar = menu->addAction("Agregar");
    Modificar = menu->addAction("Modificar");
    Eliminar = menu->addAction("Eliminar");
    Agregar->setObjectName("Agregar");
    Modificar->setObjectName("Modificar");
    Eliminar->setObjectName("Eliminar");
    lista->setContextMenuPolicy(Qt::CustomContextMenu);
    // A scroll area reports this position in viewport coordinates, so it is mapped through
    // viewport() and not through the list itself.
    connect(lista, &QWidget::customContextMenuRequested, this,
            [this, menu](const QPoint &p) { menu->popup(lista->viewport()->mapToGlobal(p)); });
    connect(Agregar, &QAction::triggered, this, &Tprecintos::agregarClick);
    connect(Modificar, &QAction::triggered, this, &Tprecintos::modificarClick);
    connect(Eliminar, &QAction::triggered, this, &Tprecintos::eliminarClick);
    auto *v = new QVBoxLayout;
    v->addWidget(lista);
    coloco_formulario(this, v, btnAceptar, btnCancelar);
    connect(btnAceptar, &QPushButton::clicked, this, &QDialog::accept);
    resize(300, 320);
}

// Rows loaded here carry no operation, and registrado_ starts as false, so in a fresh dialog later
// edits stay unmarked too.
void Tprecintos::pongo(const QStringList &precintos)
{
    lista->clear();
    for (const QString &p : precintos)
        new QTreeWidgetItem(lista, QStringList{p});
}

QTreeWidgetItem *Tprecintos::fila(const QString &numero, const QString &operacion)
{
    auto *it = new QTreeWidgetItem(lista, QStringList{numero});
    it->setData(0, Qt::UserRole, operacion);
    return it;
}

void Tprecintos::pongo(const precintos_t &sellos, bool registrado)
{
    registrado_ = registrado;
    lista->clear();
    bajas_.clear();
    for (const precinto_t &p : sellos) {
        // Seals already marked as removed are kept aside: they must not show, but sellos() has to
        // return them and adding the number again can cancel the removal.
        if (p.operacion == "B")
            bajas_ << p;
        else
            fila(p.precinto, p.operacion);
    }
}

QList<precinto_t> Tprecintos::sellos() const
{
    QList<precinto_t> r;
    for (int i = 0; i < lista->topLevelItemCount(); ++i) {
        const QTreeWidgetItem *it = lista->topLevelItem(i);
        r << precinto_t{it->text(0), it->data(0, Qt::UserRole).toString()};
    }
    return r + bajas_;
}

// Call it just when the number is really going in, because it drops a pending removal of that
// number. Deleting registered seal X1 leaves {X1, "B"} in bajas_; adding X1 again erases that
// entry and returns an empty operation, so neither a removal nor an addition remains.
QString Tprecintos::operacion_de_alta(const QString &numero)
{
    for (int i = 0; i < bajas_.size(); ++i)
        if (bajas_[i].precinto == numero) {
            bajas_.removeAt(i);
            return QString();
        }
    return registrado_ ? QStringLiteral("A") : QString();
}

void Tprecintos::doy_de_baja(const QTreeWidgetItem *it)
{
    // Only a seal customs knows of is told to go; one still waiting for its
    // addition simply leaves.
    if (registrado_ && it->data(0, Qt::UserRole).toString().isEmpty())
        bajas_ << precinto_t{it->text(0), QStringLiteral("B")};
}

QStringList Tprecintos::precintos() const
{
    QStringList r;
    for (int i = 0; i < lista->topLevelItemCount(); ++i)
        r << lista->topLevelItem(i)->text(0);
    return r;
}

bool Tprecintos::agrego(const QString &numero)
{
    // Tested before operacion_de_alta runs, so a refused number leaves bajas_ untouched. Removed
    // seals are not rows, so their numbers can be entered again.
    if (precintos().contains(numero)) {
        muestro_error("Precinto ya esta declarado");
        return false;
    }
    fila(numero, operacion_de_alta(numero));
    return true;
}

bool Tprecintos::modifico(int nro_fila, const QString &numero)
{
    // The edited row may hold the number itself; a match counts as a duplicate just when it is at
    // another index.
    const int otra = precintos().indexOf(numero);
    if (otra >= 0 && otra != nro_fila) {
        muestro_error("Precinto ya esta declarado");
        return false;
    }
    QTreeWidgetItem *it = lista->topLevelItem(nro_fila);
    // An unchanged number stops here, or the seal would be marked as removed and then restored for
    // nothing.
    if (it->text(0) == numero)
        return true;
    // The old number is retired first, while the row still holds its text and operation. Changing
    // registered A1 to B2 leaves {A1, "B"} in bajas_ and marks the row "A"; changing it back to A1
    // records nothing for B2 and clears the removal of A1.
    doy_de_baja(it);
    it->setData(0, Qt::UserRole, operacion_de_alta(numero));
    it->setText(0, numero);
    return true;
}

void Tprecintos::agregarClick()
{
    Tfrmprecinto f(this);
    if (f.exec() == QDialog::Accepted)
        agrego(f.numero->text());
}

void Tprecintos::modificarClick()
{
    QTreeWidgetItem *it = fila_elegida(lista);
    if (!it)
        return;
    Tfrmprecinto f(this);
    f.numero->setText(it->text(0));
    if (f.exec() == QDialog::Accepted)
        modifico(lista->indexOfTopLevelItem(it), f.numero->text());
}

void Tprecintos::eliminarClick()
{
    QTreeWidgetItem *it = fila_elegida(lista);
    if (!it)
        return;
    if (dialogos().mensaje(TipoMensaje::Informacion, "Seguro desea eliminar precinto \"" + it->text(0) + "\" ?",
                           true)) {
        // doy_de_baja reads the row, so it goes before the delete, which also takes the item out
        // of the tree.
        doy_de_baja(it);
        delete it;
    }
}
