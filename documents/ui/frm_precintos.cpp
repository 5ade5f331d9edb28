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

void Tprecintos::pongo(const QStringList &precintos)
{
    lista->clear();
    for (const QString &p : precintos)
        new QTreeWidgetItem(lista, QStringList{p});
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
    if (precintos().contains(numero)) {
        muestro_error("Precinto ya esta declarado");
        return false;
    }
    new QTreeWidgetItem(lista, QStringList{numero});
    return true;
}

bool Tprecintos::modifico(int fila, const QString &numero)
{
    const int otra = precintos().indexOf(numero);
    if (otra >= 0 && otra != fila) {
        muestro_error("Precinto ya esta declarado");
        return false;
    }
    lista->topLevelItem(fila)->setText(0, numero);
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
    if (dialogos().mensaje(TipoMensaje::Informacion, "Seguro desea eliminar precinto \"" + it->text(0) + "\" ?", true))
        delete it;
}
