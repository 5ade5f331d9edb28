#pragma once
// What the listing windows share: their report-style lists and the wait
// cursor around a query or an output.
#include <QCursor>
#include <QGuiApplication>
#include <QList>
#include <QString>

class QTreeWidget;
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

// The wait cursor while it lives.
struct CursorEspera {
    CursorEspera() { QGuiApplication::setOverrideCursor(Qt::WaitCursor); }
    ~CursorEspera() { QGuiApplication::restoreOverrideCursor(); }
    CursorEspera(const CursorEspera &) = delete;
    CursorEspera &operator=(const CursorEspera &) = delete;
};
