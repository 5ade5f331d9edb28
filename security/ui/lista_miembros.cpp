/*
 * Lets the user move records between two linked lists, with buttons or by dragging. Every move
 * ends in muevo_a_pareja of the list that gives the items away: it adds them to the partner,
 * deletes its own and emits salio here and llego there. The record id travels in the item's
 * UserRole, while the caption serves for display and sorting. Nothing can be moved until emparejo
 * has linked the lists.
 */
#include "security/ui/lista_miembros.h"

#include <QDragEnterEvent>
#include <QDropEvent>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>

#include "core/mensajes.h"

TListaMiembros::TListaMiembros(const QString &nombre, QWidget *parent) : QListWidget(parent)
{
    setObjectName(nombre);
    setSortingEnabled(true);
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    setDragEnabled(true);
    setAcceptDrops(true);
    setDragDropMode(QAbstractItemView::DragDrop);
    setDefaultDropAction(Qt::MoveAction);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
}

void TListaMiembros::emparejo(TListaMiembros *a, TListaMiembros *b)
{
    // Each list keeps a plain pointer to the other, so both must stay alive as long as either is
    // in use.
    a->pareja = b;
    b->pareja = a;
}

TListaMiembros::Editor TListaMiembros::armo_editor(QWidget *padre, TListaMiembros *miembros, TListaMiembros *otros,
                                                   const QString &titulo_miembros, const QString &titulo_otros)
{
    emparejo(miembros, otros);
    Editor e{new QGridLayout, new QPushButton("<", padre), new QPushButton(">", padre)};
    e.grilla->addWidget(new QLabel(titulo_miembros, padre), 0, 0);
    e.grilla->addWidget(new QLabel(titulo_otros, padre), 0, 2);
    e.grilla->addWidget(miembros, 1, 0, 2, 1);
    e.grilla->addWidget(e.agregar, 1, 1);
    e.grilla->addWidget(e.quitar, 2, 1);
    e.grilla->addWidget(otros, 1, 2, 2, 1);
    // Each button is wired to the list that loses items: "<" moves the selection of otros into
    // miembros, ">" the other way.
    connect(e.agregar, &QPushButton::clicked, otros, &TListaMiembros::muevo_a_pareja);
    connect(e.quitar, &QPushButton::clicked, miembros, &TListaMiembros::muevo_a_pareja);
    return e;
}

void TListaMiembros::lleno(const QList<item_lista_t> &items)
{
    // Filling emits neither llego nor salio, so listeners do not take a load for a move by the
    // user.
    clear();
    for (const item_lista_t &i : items)
        agrego(i.caption, i.id);
}

QList<int> TListaMiembros::ids() const
{
    // The ids come in the order shown, which is by caption and not by number.
    QList<int> r;
    for (int i = 0; i < count(); ++i)
        r << item(i)->data(Qt::UserRole).toInt();
    return r;
}

bool TListaMiembros::tiene(int id) const { return ids().contains(id); }

QListWidgetItem *TListaMiembros::agrego(const QString &caption, int id)
{
    auto *i = new QListWidgetItem(caption);
    i->setData(Qt::UserRole, id);
    addItem(i);
    return i;
}

bool TListaMiembros::muevo_a_pareja()
{
    if (!pareja)
        return false;
    bool alguno = false;
    // selectedItems returns a list of its own, so items can be deleted while the loop runs.
    for (QListWidgetItem *i : selectedItems()) {
        const int id = i->data(Qt::UserRole).toInt();
        // A duplicate stays where it is and the rest still move: with two selected and one already
        // in the partner, one message appears, one item moves and the result is true.
        if (pareja->tiene(id)) {
            muestro_error(QString::fromUtf8("\"%1\" ya está en la lista").arg(i->text()));
            continue;
        }
        pareja->agrego(i->text(), id);
        delete i;
        alguno = true;
        // Emitted when both lists are already up to date, so a listener that calls ids sees the
        // final state.
        emit salio(id);
        emit pareja->llego(id);
    }
    return alguno;
}

void TListaMiembros::dragEnterEvent(QDragEnterEvent *e)
{
    // A drag that began in this same list is refused too.
    if (pareja && e->source() == pareja)
        e->acceptProposedAction();
    else
        e->ignore();
}

void TListaMiembros::dragMoveEvent(QDragMoveEvent *e)
{
    if (pareja && e->source() == pareja)
        e->acceptProposedAction();
    else
        e->ignore();
}

void TListaMiembros::dropEvent(QDropEvent *e)
{
    if (!pareja || e->source() != pareja) {
        e->ignore();
        return;
    }
    // The drop lands here but the dragged items are the partner's selection, so the partner does
    // the moving.
    pareja->muevo_a_pareja();
    // The items were moved here by hand: the view must not remove anything.
    e->setDropAction(Qt::CopyAction);
    e->accept();
}
