/*
 * Sorts the rows of a tree widget used as a flat list when a header section is clicked. The click
 * handler copies each row's cell text into a buffer, with a key parsed according to the column's
 * tag, sorts the buffer, then takes the items out of the widget and adds the same objects back in
 * the new order.
 */
#include "core/ui/listview_ex.h"

#include <QHeaderView>
#include <algorithm>

#include "core/fechas.h"

TListViewEx::TListViewEx(QWidget *parent) : QTreeWidget(parent)
{
    setRootIsDecorated(false);
    setSortingEnabled(false);
    header()->setSectionsClickable(true);
    connect(header(), &QHeaderView::sectionClicked, this, &TListViewEx::ListViewExColumnClick);
}

void TListViewEx::setTagColumna(int columna, int tag) { headerItem()->setData(columna, Qt::UserRole + 1, tag); }

int TListViewEx::tagColumna(int columna) const
{
    const QVariant v = headerItem()->data(columna, Qt::UserRole + 1);
    return v.isValid() ? v.toInt() : Texto;
}

// "1,234.50" gives 1234.5; a text that is no number gives 0 and so sorts among the zeros.
double TListViewEx::valor_numero(const QString &texto)
{
    QString t = texto.trimmed();
    t.remove(',');  // thousands separator of the program's number format
    bool ok = false;
    const double v = t.toDouble(&ok);
    return ok ? v : 0.0;
}

double TListViewEx::valor_fecha(const QString &texto)
{
    return leo_fecha_dma(texto);  // the program's short date format, d/M/yy accepted
}

void TItemsValue::Sort(int DataType, bool FAscend)
{
    auto menor = [DataType](const TItemValue &a, const TItemValue &b) {
        switch (DataType) {
        case TListViewEx::Numero:
            return a.Value < b.Value;
        case TListViewEx::Fecha:
            return a.Date < b.Date;
        default:
            return a.Text < b.Text;  // by character code: capitals first
        }
    };
    // Descending order swaps the arguments instead of reversing the result, which would also
    // reverse rows with equal keys.
    if (FAscend)
        std::stable_sort(items_.begin(), items_.end(), menor);
    else
        std::stable_sort(items_.begin(), items_.end(),
                         [&](const TItemValue &a, const TItemValue &b) { return menor(b, a); });
}

void TListViewEx::ListViewExColumnClick(int columna)
{
    // The direction flips even when sorting is off or the tag is unknown. The first click sorts
    // ascending, and Ascendente() then tells the direction of the next click.
    const bool ascendente = FAscend;
    FAscend = !FAscend;  // every click flips the next direction
    if (!FSorted)
        return;
    const int tag = tagColumna(columna);
    if (tag != Texto && tag != Numero && tag != Fecha)
        return;

    setUpdatesEnabled(false);
    SortedList.Clear();
    for (int i = 0; i < topLevelItemCount(); ++i) {
        QTreeWidgetItem *it = topLevelItem(i);
        TItemValue v;
        v.Indice = i;
        v.Text = it->text(columna);
        if (tag == Numero)
            v.Value = valor_numero(v.Text);
        else if (tag == Fecha)
            v.Date = valor_fecha(v.Text);
        v.ItemData = it;
        v.Checked = it->checkState(0);
        SortedList.add(v);
    }
    SortedList.Sort(tag, ascendente);

    QTreeWidgetItem *actual = currentItem();
    // takeTopLevelItem detaches a row without deleting it, so the pointers in the buffer stay
    // valid; clear() would destroy them. The current item was noted first because removing rows
    // changes it.
    while (topLevelItemCount() > 0)
        takeTopLevelItem(0);
    QList<QTreeWidgetItem *> items;
    for (int i = 0; i < SortedList.Count(); ++i)
        items << SortedList.Get_Item(i).ItemData;
    addTopLevelItems(items);
    if (actual)
        setCurrentItem(actual);
    SortedList.Clear();
    setUpdatesEnabled(true);
}
