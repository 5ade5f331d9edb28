#include "core/ui/listview_ex.h"

#include <QDate>
#include <QHeaderView>
#include <algorithm>
#include <vector>

TListViewEx::TListViewEx(QWidget *parent) : QTreeWidget(parent)
{
    setRootIsDecorated(false);
    setSortingEnabled(false);
    header()->setSectionsClickable(true);
    connect(header(), &QHeaderView::sectionClicked, this, &TListViewEx::ListViewExColumnClick);
}

void TListViewEx::setTagColumna(int columna, int tag)
{
    headerItem()->setData(columna, Qt::UserRole + 1, tag);
}

int TListViewEx::tagColumna(int columna) const
{
    const QVariant v = headerItem()->data(columna, Qt::UserRole + 1);
    return v.isValid() ? v.toInt() : Texto;
}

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
    const QDate d = QDate::fromString(texto.trimmed(), "dd/MM/yyyy");
    if (!d.isValid())
        return 0.0;
    return double(QDate(1899, 12, 30).daysTo(d));
}

void TListViewEx::ListViewExColumnClick(int columna)
{
    const bool ascendente = FAscend;
    FAscend = !FAscend;  // every click flips the next direction
    if (!FSorted)
        return;
    const int tag = tagColumna(columna);
    if (tag != Texto && tag != Numero && tag != Fecha)
        return;

    struct Entrada {
        QTreeWidgetItem *item;
        QString texto;
        double valor;
    };
    std::vector<Entrada> lista;
    lista.reserve(topLevelItemCount());
    for (int i = 0; i < topLevelItemCount(); ++i) {
        QTreeWidgetItem *it = topLevelItem(i);
        const QString t = it->text(columna);
        lista.push_back({it, t, tag == Numero ? valor_numero(t) : tag == Fecha ? valor_fecha(t) : 0.0});
    }
    auto menor = [tag](const Entrada &a, const Entrada &b) {
        return tag == Texto ? a.texto < b.texto : a.valor < b.valor;  // text by character code
    };
    if (ascendente)
        std::stable_sort(lista.begin(), lista.end(), menor);
    else
        std::stable_sort(lista.begin(), lista.end(), [&](const Entrada &a, const Entrada &b) { return menor(b, a); });

    setUpdatesEnabled(false);
    QTreeWidgetItem *actual = currentItem();
    while (topLevelItemCount() > 0)
        takeTopLevelItem(0);
    QList<QTreeWidgetItem *> items;
    for (const auto &e : lista)
        items << e.item;
    addTopLevelItems(items);
    if (actual)
        setCurrentItem(actual);
    setUpdatesEnabled(true);
}
