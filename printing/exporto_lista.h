#pragma once
// A list view handed to a spreadsheet: the header row coloured (bold, navy
// text on silver), the rows below it.
#include <QString>
#include <QStringList>

class QTreeWidget;
class TCeldas;

// Fills `g`: the title (bold) at the top, one bold row per parameter line,
// an empty row, the coloured header and the items, read from the list as
// the workbook is written (TCeldas::FilasDeLista: dates of date columns
// become dates, the cells of columns of numbers are numbers when they read
// as one, every other cell is text as shown).
void cargo_lista_con_titulo(TCeldas &g, const QTreeWidget *lista, const QStringList &parametros, const QString &titulo);
// Fills `g`: the coloured header at row 0 and item k at row k, cells as above.
void cargo_lista(TCeldas &g, const QTreeWidget *lista);
