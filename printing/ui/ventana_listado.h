#pragma once
// The shape of the master-data listing windows: a filter row with "Buscar",
// the list, and "Planilla" (the list handed to a spreadsheet) in a bottom
// panel. Each window adds its filters and says what "Buscar" fills.
#include <QDialog>

#include "printing/ui/lista_listado.h"

class QHBoxLayout;
class QPushButton;
class QTreeWidget;

class VentanaListado : public QDialog {
    Q_OBJECT
public:
    VentanaListado(QWidget *parent, const QString &nombre, const QString &titulo,
                   const QList<ColumnaListado> &columnas);

    QPushButton *btnBuscar, *btnPlanilla;
    QTreeWidget *lista;

    virtual void Buscar() = 0;
    void Planilla();

protected:
    QHBoxLayout *filtros;

private:
    QList<ColumnaListado> columnas_;
};
