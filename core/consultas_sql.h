#pragma once
// Reads from a query: its first value, whether it gives a row, and combo
// boxes and list views filled from its rows.
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>

#include "core/vlx_query.h"

class QComboBox;
class QTreeWidget;
class QTreeWidgetItem;

// Runs the lines on `q` and gives the first column of the first row (NULL when no row).
TVlxField primer_valor(TVlxQuery &q, const QStringList &lineas);

// Runs the lines on `q` and tells whether they give a row.
bool existe_fila(TVlxQuery &q, const QStringList &lineas);

// Runs the lines on `q` and gives the text of `campo` of each row, in their
// order; empty texts left out (the rows a pick list shows).
QStringList textos_sql(TVlxQuery &q, const QStringList &lineas, const QString &campo);

// A pick list's item from a row: its text and the key of the record it names.
struct OpcionClave {
    QString texto;
    QVariant clave;
};
// Runs the lines on `q` and gives one item per row with a text: the text of
// `campo_texto` with the value of `campo_clave` (integer, or text when
// `clave_texto`), in the rows' order.
QList<OpcionClave> opciones_sql(TVlxQuery &q, const QStringList &lineas, const QString &campo_texto,
                                const QString &campo_clave, bool clave_texto = false);

// Runs the lines on `q` and gives one row per result row: the texts the row
// function gives (caption first), the rows a report-style list shows.
QList<QStringList> filas_sql(TVlxQuery &q, const QStringList &lineas,
                             const std::function<QStringList(const TVlxQuery &)> &fila);
// Plain form: the named columns as they are (each column's position resolved
// on the first row, where a missing one fails as FieldByName does).
QList<QStringList> filas_sql(TVlxQuery &q, const QStringList &lineas, const QStringList &campos);

// Seed rows ("(v1,v2,...)", every value already a literal of `q`) written in
// multi-row INSERTs of up to a hundred rows, in their order, into `destino`
// ("table" or "table (columns)"). The caller's unit holds them together.
void inserto_filas_en_bloques(TVlxQuery &q, const QString &destino, const QStringList &filas);

// Clears the combo (when `limpiar`), runs the lines and adds one item per row:
// the text of `campo_texto` (upper-cased with `mayusculas`) with the value of
// `campo_codigo` attached when given (integer, or text when `codigo_texto`).
// Empty texts are skipped. With `seleccionar_unico`, a combo with exactly one item
// selects it; otherwise nothing is selected.
struct OpcionesCombo {
    QString campo_codigo;
    bool codigo_texto = false;
    bool limpiar = true;
    bool mayusculas = false;
    bool seleccionar_unico = false;
    bool ordenar = false;  // sort the items by text after filling
};
void cargo_combo_sql(QComboBox *combo, TVlxQuery &q, const QStringList &lineas, const QString &campo_texto,
                     const OpcionesCombo &op = {});
// Ends a fill: sorts when asked and selects the only item (or none).
void termino_combo(QComboBox *combo, bool ordenar, bool seleccionar_unico);

// Clears the list and adds one item per row of the lines: the columns the row
// function gives (caption first). The function may also set the item's data
// (the record's key) on the item it receives.
void cargo_lv_sql(QTreeWidget *lv, TVlxQuery &q, const QStringList &lineas,
                  const std::function<QStringList(const TVlxQuery &, QTreeWidgetItem *)> &fila, bool tildados = false);
// Plain form: the named columns as they are, the key of `campo_clave` in the
// caption's Qt::UserRole.
void cargo_lv_sql(QTreeWidget *lv, TVlxQuery &q, const QStringList &lineas, const QStringList &campos,
                  const QString &campo_clave = {}, bool tildados = false);
