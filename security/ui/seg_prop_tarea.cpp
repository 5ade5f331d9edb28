/*
 * Shows a group's rights in one program as a tree of ticks and writes the ticks back to the
 * caller's TTareas. The caller sets Tareas_Grupo and then calls cargo_datos, which builds the tree
 * from the flat task list through each task's parent number. While the window is open the tree
 * alone holds the changes, and marco spreads each click up and down. aceptar_click copies the
 * result to the list, so Cancel leaves that list untouched.
 */
#include "security/ui/seg_prop_tarea.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QSet>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>
#include <QVBoxLayout>

#include "security/derechos.h"
#include "security/ob_programas.h"

Tseg_Prop_Tarea::Tseg_Prop_Tarea(Programa_t &programa, QWidget *parent) : QDialog(parent), programa_(programa)
{
    setObjectName("seg_Prop_Tarea");
    setWindowTitle("Tareas del Programa");
    resize(506, 408);
    nombre_programa = new QLineEdit(this);
    nombre_programa->setObjectName("nombre_programa");
    nombre_programa->setReadOnly(true);
    nombre_programa->setEnabled(false);
    tareas = new QTreeWidget(this);
    tareas->setObjectName("tareas");
    tareas->setHeaderHidden(true);
    tareas->setIndentation(19);
    // Needed for the tree to emit customContextMenuRequested, which opens the menu below.
    tareas->setContextMenuPolicy(Qt::CustomContextMenu);
    auto *menu = new QMenu(this);
    menu->addAction("Expandir Todo", tareas, &QTreeWidget::expandAll);
    menu->addAction("Contraer Todo", tareas, &QTreeWidget::collapseAll);
    connect(tareas, &QWidget::customContextMenuRequested, this,
            [this, menu](const QPoint &p) { menu->popup(tareas->viewport()->mapToGlobal(p)); });
    // The tick is the node's state: a click on it toggles the cascade.
    connect(tareas, &QTreeWidget::itemChanged, this, [this](QTreeWidgetItem *i) {
        // itemChanged is also emitted when code changes a tick. Without this guard, the tick that
        // marco_padres puts on a parent would start a cascade of its own and grant all of that
        // parent's other children.
        if (!cambiando_)
            marco(i);
    });
    auto *f = new QFormLayout;
    f->addRow("Programa:", nombre_programa);
    auto *botones = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    botones->button(QDialogButtonBox::Ok)->setText("Aceptar");
    botones->button(QDialogButtonBox::Cancel)->setText("Cancelar");
    connect(botones, &QDialogButtonBox::accepted, this, &Tseg_Prop_Tarea::aceptar_click);
    connect(botones, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto *v = new QVBoxLayout(this);
    v->addLayout(f);
    v->addWidget(new QLabel("Tareas", this));
    v->addWidget(tareas);
    v->addWidget(botones);
}

namespace {
// The task number travels in the UserRole data, which is how nodo_de and aceptar_click find the
// task again. The node has no owner until the caller adds it to the tree.
QTreeWidgetItem *nodo_tarea(const QString &nombre, const TTarea &t)
{
    auto *n = new QTreeWidgetItem({nombre});
    n->setData(0, Qt::UserRole, t.Id);
    n->setFlags(n->flags() | Qt::ItemIsUserCheckable);
    n->setCheckState(0, t.activa ? Qt::Checked : Qt::Unchecked);
    return n;
}
}  // namespace

// Tareas_Grupo is null after construction and must be set before this call. The flag keeps the
// building of the tree from being taken for clicks.
void Tseg_Prop_Tarea::cargo_datos()
{
    cambiando_ = true;
    tareas->clear();
    QSet<int> vistos;
    for (const TTarea &t : Tareas_Grupo->items) {
        // Parent 0 marks a top-level task; the others are reached from their parent by
        // cargo_hijos.
        if (t.Padre != 0)
            continue;
        const QString nombre = programa_.Doy_Nombre_Tarea(Tareas_Grupo->sistema, t.Id);
        // A task the program has no name for is left out, and so is everything below it, because
        // the descent is not started.
        if (nombre.isEmpty())
            continue;
        QTreeWidgetItem *n = nodo_tarea(nombre, t);
        tareas->addTopLevelItem(n);
        // Noted before going down, so that the descent already knows it. With 5 at the top, 6
        // under 5 and a second entry for 5 under 6, the tree shows 5 and 6 and stops there.
        vistos.insert(t.Id);
        cargo_hijos(t.Id, n, vistos);
    }
    nombre_programa->setText(programa_.Nombre);
    cambiando_ = false;
}

// Goes depth first, scanning the whole list for each node, so the tasks may come in any order: a
// child can stand before its parent.
void Tseg_Prop_Tarea::cargo_hijos(int padre, QTreeWidgetItem *nodo, QSet<int> &vistos)
{
    for (const TTarea &t : Tareas_Grupo->items) {
        // A task already shown is not shown again: a loop in the tree ends here.
        if (t.Padre != padre || vistos.contains(t.Id))
            continue;
        const QString nombre = programa_.Doy_Nombre_Tarea(Tareas_Grupo->sistema, t.Id);
        if (nombre.isEmpty())
            continue;
        QTreeWidgetItem *n = nodo_tarea(nombre, t);
        nodo->addChild(n);
        vistos.insert(t.Id);
        cargo_hijos(t.Id, n, vistos);
    }
}

// Reads the state the click has just left. Take 1 above 2, and 2 above 3 and 4: ticking 3 also
// ticks 2 and 1 but not 4; unticking 2 unticks 3 and 4 and leaves 1 ticked.
void Tseg_Prop_Tarea::marco(QTreeWidgetItem *nodo)
{
    cambiando_ = true;
    const bool activa = nodo->checkState(0) == Qt::Checked;
    marco_hijos(nodo, activa);
    if (activa)
        marco_padres(nodo);
    cambiando_ = false;
}

void Tseg_Prop_Tarea::marco_hijos(QTreeWidgetItem *nodo, bool activa)
{
    for (int i = 0; i < nodo->childCount(); ++i) {
        nodo->child(i)->setCheckState(0, activa ? Qt::Checked : Qt::Unchecked);
        marco_hijos(nodo->child(i), activa);
    }
}

// Called only when granting, so revoking the last child does not revoke its parents.
void Tseg_Prop_Tarea::marco_padres(QTreeWidgetItem *nodo)
{
    for (QTreeWidgetItem *p = nodo->parent(); p; p = p->parent())
        p->setCheckState(0, Qt::Checked);
}

// Returns the first node with that number, looking through the whole tree, collapsed branches
// included; null if there is none.
QTreeWidgetItem *Tseg_Prop_Tarea::nodo_de(int id) const
{
    for (QTreeWidgetItemIterator it(tareas); *it; ++it)
        if ((*it)->data(0, Qt::UserRole).toInt() == id)
            return *it;
    return nullptr;
}

// Only tasks with a node are written: those left out of the tree keep the right they had. This
// changes the list in memory and does not save it.
void Tseg_Prop_Tarea::aceptar_click()
{
    for (QTreeWidgetItemIterator it(tareas); *it; ++it)
        if (TTarea *t = Tareas_Grupo->GetTarea((*it)->data(0, Qt::UserRole).toInt()))
            t->activa = (*it)->checkState(0) == Qt::Checked;
    accept();
}
