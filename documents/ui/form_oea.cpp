/*
 * Shows the manifest's operators in a tree and edits them through TformOperador. The opener sets
 * Operadores and then calls Cargo_Form(), as the constructor leaves the tree empty. Additions,
 * accepted edits and removals go straight into that list, set Modificado and rebuild the tree. A
 * row's position is also the operator's index, so the tree can't be sorted on its own.
 */
#include "documents/ui/form_oea.h"

#include <QAction>
#include <QHBoxLayout>
#include <QMenu>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "core/mensajes.h"
#include "core/ui/controles.h"
#include "documents/operador_economico_autorizado.h"
#include "documents/operadores_economicos.h"
#include "documents/ui/controles_mic.h"
#include "documents/ui/form_operador.h"
#include "masterdata/paises.h"

TformOEA::TformOEA(QWidget *parent) : QDialog(parent)
{
    setObjectName("formOEA");
    setWindowTitle("Operadores Economicos Autorizados");
    Lista = creo_control<QTreeWidget>(this, "Lista");
    preparo_lista(Lista, {"Rol", "Pais", "Identificador Fiscal"});
    Lista->setColumnWidth(0, 180);
    Lista->setColumnWidth(1, 140);
    auto *menu = new QMenu(this);
    Nuevo = menu->addAction("Nuevo");
    Modificar = menu->addAction("Modificar");
    Eliminar = menu->addAction("Eliminar");
    Nuevo->setObjectName("Nuevo");
    Modificar->setObjectName("Modificar");
    Eliminar->setObjectName("Eliminar");
    Lista->setContextMenuPolicy(Qt::CustomContextMenu);
    // The point arrives in viewport coordinates; mapping it from the tree itself would be off by
    // the height of the header.
    connect(Lista, &QWidget::customContextMenuRequested, this,
            [this, menu](const QPoint &p) { menu->popup(Lista->viewport()->mapToGlobal(p)); });
    connect(Nuevo, &QAction::triggered, this, &TformOEA::NuevoClick);
    connect(Modificar, &QAction::triggered, this, &TformOEA::ModificarClick);
    connect(Eliminar, &QAction::triggered, this, &TformOEA::EliminarClick);
    connect(Lista, &QTreeWidget::itemDoubleClicked, this, &TformOEA::ModificarClick);

    btnCerrar = boton(this, "btnCerrar", "Cerrar");
    // There is nothing to confirm or undo at this point, since the changes are already in
    // Operadores.
    connect(btnCerrar, &QPushButton::clicked, this, &QDialog::accept);
    auto *botones = new QHBoxLayout;
    botones->addStretch();
    botones->addWidget(btnCerrar);
    auto *v = new QVBoxLayout(this);
    v->addWidget(Lista);
    v->addLayout(botones);
    resize(520, 300);
}

void TformOEA::Cargo_Form()
{
    Lista->clear();
    if (!Operadores)
        return;
    // Without the role catalogue the stored code is shown in place of the name; without the
    // countries the cell stays empty.
    for (const TOperadorEconomicoAutorizado &o : *Operadores)
        new QTreeWidgetItem(Lista,
                            QStringList{operador_economico_autorizado ? operador_economico_autorizado->doy_nombre(o.Rol)
                                                                      : o.Rol,
                                        paises ? paises->doy_nombre(o.Pais) : QString(), o.IdFiscal});
}

int TformOEA::fila() const
{
    QTreeWidgetItem *it = fila_elegida(Lista);
    return it ? Lista->indexOfTopLevelItem(it) : -1;
}

void TformOEA::NuevoClick()
{
    if (!Operadores)
        return;
    TformOperador f(this);
    // The operator is added before the dialog opens because the dialog edits an existing object
    // through Op.
    f.Op = Operadores->add();
    if (f.exec() == QDialog::Accepted) {
        Operadores->Modificado = true;
    } else {
        // Cancelling takes back the operator just added, which is the last one in the list.
        Operadores->Delete(Operadores->Count() - 1);
    }
    Cargo_Form();
}

void TformOEA::ModificarClick()
{
    const int i = fila();
    if (!Operadores || i < 0)
        return;
    TformOperador f(this);
    f.Op = Operadores->Get_Item(i);
    // Has to follow the assignment of Op, from which it reads the values to show.
    f.cargo_form();
    if (f.exec() != QDialog::Accepted)
        return;
    Operadores->Modificado = true;
    Cargo_Form();
}

void TformOEA::EliminarClick()
{
    const int i = fila();
    // The question comes last in the condition, so it is asked only when there is a row to remove.
    if (!Operadores || i < 0 || !pregunto_confirmacion("Seguro desea eliminar Operador?"))
        return;
    Operadores->Delete(i);
    Operadores->Modificado = true;
    Cargo_Form();
}
