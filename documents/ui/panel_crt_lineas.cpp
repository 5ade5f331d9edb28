/*
 * Lists the goods lines of the CRT and edits them in place through the line dialog. The tree is
 * only a view: after a change the CRT is altered first, and refresco then renumbers its lines and
 * rebuilds the rows in the same order. Because of that order a row's index is also the line's
 * position in the CRT, which modifying and deleting rely on. The sets of carried line numbers must
 * be filled before the first refresco, or carried lines would be renumbered.
 */
#include "documents/ui/panel_crt_lineas.h"

#include <QAction>
#include <QHeaderView>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "core/mensajes.h"
#include "core/numeros.h"
#include "core/ui/acciones_lista.h"
#include "core/ui/controles.h"
#include "documents/crt.h"
#include "documents/ui/lin_crt.h"
#include "masterdata/monedas.h"

QList<int> renumero_lineas(const QList<int> &actuales, const QSet<int> &en_mics)
{
    QList<int> r;
    int anterior = 0;
    for (int n : actuales) {
        if (!en_mics.contains(n)) {
            // If the line before has 2 and a manifest holds 3, the candidate 3 is skipped and the
            // line takes 4.
            n = anterior + 1;
            while (en_mics.contains(n))
                ++n;
        }
        r << n;
        anterior = n;
    }
    return r;
}

Panel_crt_lineas::Panel_crt_lineas(crt_t &c, QWidget *parent) : QWidget(parent), crt_(c)
{
    setObjectName("panel_lineas");
    lista = creo_control<QTreeWidget>(this, "lista");
    lista->setHeaderLabels({"Linea", "Descripcion", "Bultos", "Tipo Bulto", "Peso Bruto", "Valor", "Moneda"});
    lista->setRootIsDecorated(false);
    lista->setAllColumnsShowFocus(true);
    lista->setColumnWidth(0, 45);
    lista->setColumnWidth(1, 230);
    lista->setMinimumHeight(110);
    lista->setContextMenuPolicy(Qt::ActionsContextMenu);
    mnuAgregar = accion_menu(lista, "mnuAgregar", "Agregar");
    mnuModificar = accion_menu(lista, "mnuModificar", "Modificar");
    mnuEliminar = accion_menu(lista, "mnuEliminar", "Eliminar");
    connect(mnuAgregar, &QAction::triggered, this, &Panel_crt_lineas::agrego);
    connect(mnuModificar, &QAction::triggered, this, &Panel_crt_lineas::modifico);
    connect(mnuEliminar, &QAction::triggered, this, &Panel_crt_lineas::elimino);
    connect(lista, &QTreeWidget::itemDoubleClicked, this, &Panel_crt_lineas::modifico);
    auto *v = new QVBoxLayout(this);
    v->setContentsMargins(0, 0, 0, 0);
    v->addWidget(lista);
    v->addWidget(acciones_de_lista(
        lista, {mnuAgregar, mnuModificar, mnuEliminar},
        QStringLiteral("Sin líneas de mercadería. Para agregar una: el botón «Agregar», la tecla Insert o el botón "
                       "derecho del ratón.")));
}

// Changes the document as well as the view, since the new numbers are written into the CRT's
// lines. Clearing the tree also drops the current row.
void Panel_crt_lineas::refresco()
{
    lista->clear();
    QList<int> actuales;
    for (int p = 0; p < crt_.Count(); ++p)
        actuales << crt_.get_item(p)->linea;
    // All the numbers are collected before any is overwritten, because the renumbering works on
    // the whole list at once.
    const QList<int> nuevos = renumero_lineas(actuales, lineas_afectadas());
    for (int p = 0; p < crt_.Count(); ++p) {
        crt_lin_t *l = crt_.get_item(p);
        l->linea = nuevos[p];
        auto *it = new QTreeWidgetItem(lista);
        it->setText(0, QString::number(l->linea));
        it->setText(1, l->descripcion().simplified());  // one row per line
        it->setText(2, entero_campo(l->bultos, 15));
        it->setText(3, l->tipobulto);
        it->setText(4, numero_campo(l->pesobruto, 3, 15));
        it->setText(5, numero_campo(l->valor, 2, 15));
        it->setText(6, monedas ? monedas->doy_nombre(l->moneda) : QString());
        for (int c : {2, 4, 5})
            it->setTextAlignment(c, Qt::AlignRight | Qt::AlignVCenter);
    }
}

void Panel_crt_lineas::agrego()
{
    // The dialog edits a line that already belongs to the CRT, so it is added first and taken out
    // again on cancel. That removal counts on add placing the new line last.
    crt_lin_t *l = crt_.add();
    Tlin_crt d(window());
    d.linea = l;
    if (d.exec() == QDialog::Accepted) {
        emit cambio();
    } else {
        crt_.elimino_item(crt_.Count() - 1);
    }
    refresco();
}

void Panel_crt_lineas::modifico()
{
    // With no current row p is -1, and the user gets a notice instead of a dialog.
    const int p = lista->currentItem() ? lista->indexOfTopLevelItem(lista->currentItem()) : -1;
    if (p < 0 || p >= crt_.Count()) {
        aviso_sin_fila(lista, "modificar");
        return;
    }
    Tlin_crt d(window());
    d.linea = crt_.get_item(p);
    // Fills the dialog from the line, which must be assigned before this call. A new line skips
    // this step.
    d.cargo_form();
    if (d.exec() == QDialog::Accepted) {
        emit cambio();
        refresco();
    }
}

void Panel_crt_lineas::elimino()
{
    const int p = lista->currentItem() ? lista->indexOfTopLevelItem(lista->currentItem()) : -1;
    if (p < 0 || p >= crt_.Count()) {
        aviso_sin_fila(lista, "eliminar");
        return;
    }
    // Manifests point at the line by its number: it must stay.
    const int n = crt_.get_item(p)->linea;
    // Both stored manifests and the one open behind the window count here.
    if (lineas_afectadas().contains(n)) {
        muestro_error("La linea " + QString::number(n) + " no se puede eliminar porque esta afectada a un manifiesto");
        return;
    }
    crt_.elimino_item(p);
    emit cambio();
    // Closes the gap left by the deletion: after removing 2 from 1, 2, 3 with none carried, the
    // old 3 becomes 2.
    refresco();
}
