/*
 * Runs SQL lines on a query the caller lends and turns the rows into plain values, lists, combo
 * items or tree items. The readers share one path: Open, a walk with Next until Eof, then Close,
 * so the query is free again on return. That query is the cursor of the walk, so a row function
 * must not run other lines on it. The forms that take column names wrap the ones that take a row
 * function.
 */
#include "core/consultas_sql.h"

#include <QComboBox>
#include <QTreeWidget>

// ---- fillers ----

TVlxField primer_valor(TVlxQuery &q, const QStringList &lineas)
{
    q.Open(lineas);
    const TVlxField f = q.Eof() ? TVlxField() : q.Field(0);
    q.Close();
    return f;
}

bool existe_fila(TVlxQuery &q, const QStringList &lineas)
{
    q.Open(lineas);
    const bool hay = !q.Eof();
    q.Close();
    return hay;
}

QStringList textos_sql(TVlxQuery &q, const QStringList &lineas, const QString &campo)
{
    QStringList r;
    q.Open(lineas);
    for (; !q.Eof(); q.Next()) {
        const QString t = q.FieldByName(campo).AsString();
        if (!t.isEmpty())
            r << t;
    }
    q.Close();
    return r;
}

QList<OpcionClave> opciones_sql(TVlxQuery &q, const QStringList &lineas, const QString &campo_texto,
                                const QString &campo_clave, bool clave_texto)
{
    QList<OpcionClave> r;
    q.Open(lineas);
    for (; !q.Eof(); q.Next()) {
        const QString t = q.FieldByName(campo_texto).AsString();
        if (t.isEmpty())
            continue;
        const TVlxField c = q.FieldByName(campo_clave);
        r.append({t, clave_texto ? QVariant(c.AsString()) : QVariant(c.AsInteger())});
    }
    q.Close();
    return r;
}

QList<QStringList> filas_sql(TVlxQuery &q, const QStringList &lineas,
                             const std::function<QStringList(const TVlxQuery &)> &fila)
{
    QList<QStringList> r;
    q.Open(lineas);
    for (; !q.Eof(); q.Next())
        r << fila(q);
    q.Close();
    return r;
}

QList<QStringList> filas_sql(TVlxQuery &q, const QStringList &lineas, const QStringList &campos)
{
    // Filled on the first row and used for the later ones, so names are looked up once per column
    // and not once per row.
    QList<int> posiciones;
    return filas_sql(q, lineas, [&](const TVlxQuery &c) {
        if (posiciones.size() != campos.size())
            for (const QString &f : campos) {
                // Called only for its failure on a missing column, before the position is used;
                // the field it gives is dropped.
                c.FieldByName(f);
                posiciones << c.FieldIndex(f);
            }
        QStringList f;
        f.reserve(posiciones.size());
        for (int i : posiciones)
            f << c.Field(i).AsString();
        return f;
    });
}

void inserto_filas_en_bloques(TVlxQuery &q, const QString &destino, const QStringList &filas)
{
    constexpr qsizetype kFilasPorSentencia = 100;
    // With 250 rows, i takes 0, 100 and 200, and the last mid gives the 50 that are left. An empty
    // list never enters the loop, so no INSERT without rows is sent.
    for (qsizetype i = 0; i < filas.size(); i += kFilasPorSentencia)
        q.ExecSQL({"insert into " + destino + " values " + filas.mid(i, kFilasPorSentencia).join(',')});
}

// QComboBox makes the first item added to an empty combo current by itself, so the index has to be
// set back here.
void termino_combo(QComboBox *combo, bool ordenar, bool seleccionar_unico)
{
    if (ordenar)
        combo->model()->sort(0);
    // Filling a combo must not choose a value for the user: nothing is selected
    // unless the caller asks for the only item.
    combo->setCurrentIndex(seleccionar_unico && combo->count() == 1 ? 0 : -1);
}

void cargo_combo_sql(QComboBox *combo, TVlxQuery &q, const QStringList &lineas, const QString &campo_texto,
                     const OpcionesCombo &op)
{
    if (!combo)
        return;
    if (op.limpiar)
        combo->clear();
    q.Open(lineas);
    const int previos = combo->count();
    const int actual = combo->currentIndex();
    while (!q.Eof()) {
        QString t = q.FieldByName(campo_texto).AsString();
        if (op.mayusculas)
            t = t.toUpper();
        if (!t.isEmpty()) {
            if (op.campo_codigo.isEmpty())
                combo->addItem(t);
            else if (op.codigo_texto)
                combo->addItem(t, q.FieldByName(op.campo_codigo).AsString());
            else
                combo->addItem(t, q.FieldByName(op.campo_codigo).AsInteger());
        }
        q.Next();
    }
    q.Close();
    // Items kept from before keep their selection too: new ones go to the end, so with 3 items and
    // index 1, adding 4 rows leaves index 1 on the same item. In that case neither `ordenar` nor
    // `seleccionar_unico` has any effect; sorting would move the items under the index.
    if (op.limpiar || previos == 0)
        termino_combo(combo, op.ordenar, op.seleccionar_unico);
    else
        combo->setCurrentIndex(actual);
}

void cargo_lv_sql(QTreeWidget *lv, TVlxQuery &q, const QStringList &lineas,
                  const std::function<QStringList(const TVlxQuery &, QTreeWidgetItem *)> &fila, bool tildados)
{
    if (!lv)
        return;
    lv->clear();
    q.Open(lineas);
    QList<QTreeWidgetItem *> items;
    while (!q.Eof()) {
        auto *it = new QTreeWidgetItem();
        // The function gets the item before its texts are set, so a text it writes in a returned
        // column is overwritten; data under other roles stays.
        const QStringList cols = fila(q, it);
        for (int i = 0; i < cols.size(); ++i)
            it->setText(i, cols[i]);
        if (tildados)
            it->setCheckState(0, Qt::Checked);
        items << it;
        q.Next();
    }
    q.Close();
    lv->addTopLevelItems(items);
}

void cargo_lv_sql(QTreeWidget *lv, TVlxQuery &q, const QStringList &lineas, const QStringList &campos,
                  const QString &campo_clave, bool tildados)
{
    // Each column's position is resolved on the first row (a missing one
    // fails there, as FieldByName does); the rows are read by position.
    QList<int> posiciones;
    // Stays -1 when no key column is named, and the items then carry no key.
    int clave = -1;
    cargo_lv_sql(
        lv, q, lineas,
        [&](const TVlxQuery &c, QTreeWidgetItem *it) {
            if (posiciones.size() != campos.size()) {
                for (const QString &f : campos) {
                    c.FieldByName(f);
                    posiciones << c.FieldIndex(f);
                }
                if (!campo_clave.isEmpty()) {
                    c.FieldByName(campo_clave);
                    clave = c.FieldIndex(campo_clave);
                }
            }
            QStringList r;
            r.reserve(posiciones.size());
            for (int i : posiciones)
                r << c.Field(i).AsString();
            if (clave >= 0)
                it->setData(0, Qt::UserRole, c.Field(clave).AsInteger());
            return r;
        },
        tildados);
}
