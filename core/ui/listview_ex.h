#pragma once
#include <QTreeWidget>

class QTreeWidgetItem;

// One row in the sort buffer of a TListViewEx: its position before sorting,
// its key (as text, number or date) and the row itself with its check mark.
struct TItemValue {
    int Indice = 0;
    QString Text;
    double Value = 0;
    double Date = 0;
    QTreeWidgetItem *ItemData = nullptr;
    Qt::CheckState Checked = Qt::Unchecked;
};

// The sort buffer. Sorting keeps the order of equal keys.
class TItemsValue {
public:
    void add(const TItemValue &v) { items_.append(v); }
    const TItemValue &Get_Item(int i) const { return items_[i]; }
    int Count() const { return int(items_.size()); }
    void Clear() { items_.clear(); }
    // DataType: 0 text (by character code), 1 number, 2 date.
    void Sort(int DataType, bool FAscend);

private:
    QList<TItemValue> items_;
};

// A report-style list that sorts its rows when a column header is clicked:
// as text, number or date according to the column's tag (0, 1, 2). Rows keep
// their data and check marks; equal keys keep their order.
class TListViewEx : public QTreeWidget {
    Q_OBJECT
public:
    enum TipoColumna { Texto = 0, Numero = 1, Fecha = 2 };

    explicit TListViewEx(QWidget *parent = nullptr);

    bool Sorted() const { return FSorted; }
    void setSorted(bool s) { FSorted = s; }
    bool Ascendente() const { return FAscend; }

    void setTagColumna(int columna, int tag);
    int tagColumna(int columna) const;

    // What a header click does (the header's signal calls it).
    void ListViewExColumnClick(int columna);

    // The sort keys of a cell text.
    static double valor_numero(const QString &texto);
    static double valor_fecha(const QString &texto);  // days since 1899-12-30; 0 when not a date

private:
    bool FSorted = true;
    bool FAscend = true;
    TItemsValue SortedList;
};
