/*
 * Fills combo boxes and tree lists from rows already read, replacing whatever the control held
 * before.
 */
#include "core/ui/lleno_controles.h"

#include <QComboBox>
#include <QTreeWidget>

void lleno_combo(QComboBox *combo, const QStringList &textos, Eleccion eleccion)
{
    combo->clear();
    combo->addItems(textos);
    // QComboBox selects the first item by itself when items are added to an empty one, so the
    // index is set explicitly, to -1 for no choice.
    combo->setCurrentIndex(eleccion == Eleccion::Unica && combo->count() == 1 ? 0 : -1);
}

void lleno_combo(QComboBox *combo, const QList<OpcionClave> &opciones, Eleccion eleccion)
{
    combo->clear();
    for (const OpcionClave &o : opciones)
        combo->addItem(o.texto, o.clave);
    combo->setCurrentIndex(eleccion == Eleccion::Unica && combo->count() == 1 ? 0 : -1);
}

void lleno_lista(QTreeWidget *lista, const QList<QStringList> &filas)
{
    // Painting is held back until the rows are in, so the list is drawn once.
    lista->setUpdatesEnabled(false);
    lista->clear();
    QList<QTreeWidgetItem *> items;
    items.reserve(filas.size());
    for (const QStringList &f : filas)
        items << new QTreeWidgetItem(f);
    lista->addTopLevelItems(items);
    lista->setUpdatesEnabled(true);
}
