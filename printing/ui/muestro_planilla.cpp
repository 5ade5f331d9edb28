/*
 * Saves a grid as a workbook, tells the user where it is and opens it; the list exports first load
 * a temporary grid and then go the same way.
 */
#include "printing/ui/muestro_planilla.h"

#include <QCursor>
#include <QDir>
#include <QGuiApplication>

#include "core/dberror.h"
#include "core/mensajes.h"
#include "printing/celdas.h"
#include "printing/exporto_lista.h"

namespace {

struct Reloj {
    Reloj() { QGuiApplication::setOverrideCursor(Qt::WaitCursor); }
    ~Reloj() { QGuiApplication::restoreOverrideCursor(); }
};

}  // namespace

bool muestro_planilla(TCeldas &g)
{
    try {
        const QString archivo = g.GuardoPlanilla();
        // An empty name ends quietly, without a message.
        if (archivo.isEmpty())
            return false;
        muestro_informacion("Se guardo la planilla en:\n" + QDir::toNativeSeparators(archivo));
        g.AbroPlanilla(archivo);
        // An AppError from the opening also lands in the catch, so false can follow a workbook
        // already saved.
        return true;
    } catch (const AppError &e) {
        muestro_error(e.message());
        return false;
    }
}

void exporto_lista_con_titulo(const QTreeWidget *lista, const QStringList &parametros, const QString &titulo, int tipo)
{
    TCeldas g;
    {
        // The inner block restores the cursor before any message appears.
        Reloj r;
        // A negative `tipo` leaves the grid's own setting untouched.
        if (tipo >= 0)
            g.Tipo = tipo;
        cargo_lista_con_titulo(g, lista, parametros, titulo);
    }
    muestro_planilla(g);
}

void exporto_lista(const QTreeWidget *lista)
{
    TCeldas g;
    {
        Reloj r;
        cargo_lista(g, lista);
    }
    muestro_planilla(g);
}
