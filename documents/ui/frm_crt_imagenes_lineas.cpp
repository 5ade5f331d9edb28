/*
 * Shows the images of one CRT as rows and lets a context menu change or drop the selected one.
 * cargo_form and each edit go through refresco, which rebuilds the rows from mic->imagenes, and
 * the edits find their record by the row's position. Changes stay in the object behind mic, which
 * has to be set before cargo_form; while it is null the list is empty and the menu does nothing.
 */
#include "documents/ui/frm_crt_imagenes_lineas.h"

#include <QAction>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "core/mensajes.h"
#include "core/ui/controles.h"
#include "core/ui/lleno_controles.h"
#include "documents/mics_lista.h"
#include "documents/ui/texto_operacion.h"

TfrmCrtImagenesLineas::TfrmCrtImagenesLineas(QWidget *parent) : QDialog(parent)
{
    setObjectName("frmCrtImagenesLineas");
    setWindowTitle("Historico de imagenes");
    lvImagenes = creo_control<QTreeWidget>(this, "lvImagenes");
    lvImagenes->setHeaderLabels({"Imagen", "Secuencial", "Operacion"});
    lvImagenes->setRootIsDecorated(false);
    lvImagenes->setAllColumnsShowFocus(true);
    lvImagenes->setMinimumSize(360, 220);
    lvImagenes->setContextMenuPolicy(Qt::ActionsContextMenu);
    mnuAlta = accion_menu(lvImagenes, "mnuAlta", "Alta");
    mnuSinOperacion = accion_menu(lvImagenes, "mnuSinOperacion", "Sin operacion");
    mnuBaja = accion_menu(lvImagenes, "mnuBaja", "Baja");
    mnuEliminar = accion_menu(lvImagenes, "mnuEliminar", "Eliminar");
    auto *v = new QVBoxLayout(this);
    v->addWidget(lvImagenes);
    connect(mnuAlta, &QAction::triggered, this, [this] { marco("A"); });
    connect(mnuSinOperacion, &QAction::triggered, this, [this] { marco(""); });
    connect(mnuBaja, &QAction::triggered, this, [this] { marco("B"); });
    connect(mnuEliminar, &QAction::triggered, this, &TfrmCrtImagenesLineas::EliminarClick);
}

void TfrmCrtImagenesLineas::cargo_form()
{
    if (!mic)
        return;
    setWindowTitle("MIC: " + mic->numero);
    refresco();
}

void TfrmCrtImagenesLineas::refresco()
{
    // filas is a separate list of texts, so swapping codes for words here leaves each record's
    // operacion as the raw code that EliminarClick compares.
    QList<QStringList> filas = mic ? mic->imagenes.filas() : QList<QStringList>();
    // The pending change by its name.
    for (QStringList &f : filas)
        f[2] = texto_operacion(f[2], "Procesado");
    lleno_lista(lvImagenes, filas);
}

void TfrmCrtImagenesLineas::marco(const QString &operacion)
{
    const QList<QTreeWidgetItem *> s = lvImagenes->selectedItems();
    // Row n is taken as item n of mic->imagenes, so the list has to keep the order of filas();
    // sorting the view would change the wrong record.
    mic_crt_imagen_t *e =
        mic && !s.isEmpty() ? mic->imagenes.get_item(lvImagenes->indexOfTopLevelItem(s.first())) : nullptr;
    if (!e)
        return;
    e->operacion = operacion;
    refresco();
}

void TfrmCrtImagenesLineas::EliminarClick()
{
    const QList<QTreeWidgetItem *> s = lvImagenes->selectedItems();
    const int i = s.isEmpty() ? -1 : lvImagenes->indexOfTopLevelItem(s.first());
    mic_crt_imagen_t *e = mic ? mic->imagenes.get_item(i) : nullptr;
    // An entry already at "B" has nothing more to remove, so it ends before the question; past
    // this point only "" and "A" lead to a change.
    if (!e || e->operacion == "B")
        return;
    if (!pregunto_advertencia("Va a eliminar la imagen seleccionada. ¿Continua?"))
        return;
    // A processed image must be withdrawn at the authority; one never sent just goes.
    if (e->operacion.isEmpty())
        e->operacion = "B";
    else if (e->operacion == "A")
        mic->imagenes.Delete(i);
    refresco();
}
