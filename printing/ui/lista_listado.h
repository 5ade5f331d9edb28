#pragma once
// What the listing windows share: their report-style lists and the wait
// cursor around a query or an output.
#include <QCursor>
#include <QGuiApplication>
#include <QList>
#include <QString>
#include <QTreeWidget>

#include "core/ui/lleno_controles.h"

class QWidget;

struct ColumnaListado {
    QString titulo;
    int ancho = 100;
    Qt::Alignment alineacion = Qt::AlignLeft;
    bool fecha = false;  // a column of dates: a workbook gets them as dates
};

// A read-only list with grid lines and whole-row selection, named `nombre`.
QTreeWidget *lista_listado(QWidget *padre, const QString &nombre, const QList<ColumnaListado> &columnas);
// The rows take the alignment of their columns (set after a filler ran).
void alineo_filas(QTreeWidget *lista, const QList<ColumnaListado> &columnas);

// Fills the list with the rows' texts (lleno_lista), each row keeping its
// record's code (a row's `codigo`, its texts `fila`) in the caption's
// Qt::UserRole; with `tildados` every row is ticked.
template <class Fila>
void lleno_lista_con_codigos(QTreeWidget *lista, const QList<Fila> &filas, bool tildados = false)
{
    lleno_lista_marcada(
        lista, filas, [](const Fila &f) { return f.fila; },
        [tildados](QTreeWidgetItem *it, const Fila &f) {
            it->setData(0, Qt::UserRole, f.codigo);
            if (tildados)
                it->setCheckState(0, Qt::Checked);
        });
}

// The wait cursor while it lives.
struct CursorEspera {
    CursorEspera() { QGuiApplication::setOverrideCursor(Qt::WaitCursor); }
    ~CursorEspera() { QGuiApplication::restoreOverrideCursor(); }
    CursorEspera(const CursorEspera &) = delete;
    CursorEspera &operator=(const CursorEspera &) = delete;
};
