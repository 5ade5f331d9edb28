/*
 * Lists the transit countries of a manifest and edits them from a context menu. The dialogs and
 * menu actions work directly on the records of mic_.Paises_Paso, and the tree is rebuilt from them
 * afterwards, so a row's position is also its record's index. Whether a record is numbered decides
 * how it may be edited or removed, with its pending operation kept in operacion.
 */
#include "documents/ui/panel_mic_paises_paso.h"

#include <QMenu>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "core/ui/controles.h"
#include "documents/mic.h"
#include "documents/ui/controles_mic.h"
#include "documents/ui/frm_pais_paso.h"
#include "masterdata/aduanas.h"
#include "masterdata/ciudades.h"
#include "masterdata/lugar_operativo.h"
#include "masterdata/paises.h"

panel_mic_paises_paso_t::panel_mic_paises_paso_t(mic_t &m, QWidget *parent)
    : QGroupBox("Paises de Paso", parent), mic_(m)
{
    setObjectName("grupo_paises_paso");
    paises_paso = creo_control<QTreeWidget>(this, "paises_paso");
    preparo_lista(paises_paso, {"Pais", "Ciudad Entrada", "Zezezi Entrada", "Lugar Op. Entrada", "Ciudad Salida",
                                "Zezezi Salida", "Lugar Op. Salida"});
    for (int col = 0; col < 6; ++col)
        paises_paso->setColumnWidth(col, 125);
    auto *menu = new QMenu(this);
    Agregar1 = accion_menu(menu, "Agregar1", "Agregar");
    Modificar1 = accion_menu(menu, "Modificar1", "Modificar");
    Eliminar1 = accion_menu(menu, "Eliminar1", "Eliminar");
    QMenu *marcar = menu->addMenu("Marcar como");
    Numerado1 = accion_menu(marcar, "Numerado1", "Numerado");
    Nonumerado1 = accion_menu(marcar, "Nonumerado1", "No numerado");
    // Without this policy the tree would not emit customContextMenuRequested. Its point is in
    // viewport coordinates, hence the mapping through viewport(): mapping from the tree itself
    // would ignore the header's height.
    paises_paso->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(paises_paso, &QWidget::customContextMenuRequested, this,
            [this, menu](const QPoint &p) { menu->popup(paises_paso->viewport()->mapToGlobal(p)); });
    connect(Agregar1, &QAction::triggered, this, &panel_mic_paises_paso_t::agrego);
    connect(Modificar1, &QAction::triggered, this, &panel_mic_paises_paso_t::modifico);
    connect(Eliminar1, &QAction::triggered, this, &panel_mic_paises_paso_t::elimino);
    connect(Numerado1, &QAction::triggered, this, [this] { marco(true); });
    connect(Nonumerado1, &QAction::triggered, this, [this] { marco(false); });
    auto *v = new QVBoxLayout(this);
    v->addWidget(paises_paso);
}

// Gives the record's index, or -1 with no row chosen; callers test the record they get for null
// before using it. The cast is there because indexOfTopLevelItem takes a non-const pointer.
int panel_mic_paises_paso_t::elegido() const
{
    const QTreeWidgetItem *it = fila_elegida(paises_paso);
    return it ? paises_paso->indexOfTopLevelItem(const_cast<QTreeWidgetItem *>(it)) : -1;
}

void panel_mic_paises_paso_t::muestro_paises_paso()
{
    // Clearing destroys the rows and with them the selection, so the actions read elegido() before
    // calling this. A code of 0, or a catalogue not loaded, leaves its cell empty.
    paises_paso->clear();
    auto ciudad = [](int c) { return Ciudades && c ? Ciudades->Doy_nombre(c) : QString(); };
    auto aduana = [](int c) { return aduanas && c ? aduanas->doy_Nombre(c) : QString(); };
    auto lugar = [](int c) { return lugar_operativo && c ? lugar_operativo->doy_nombre(c) : QString(); };
    for (const pais_paso_t &p : mic_.Paises_Paso) {
        auto *it = new QTreeWidgetItem(paises_paso, QStringList{nombre_pais(p.pais), ciudad(p.ciudad_entrada),
                                                                aduana(p.zezezi_entrada), lugar(p.lugar_entrada),
                                                                ciudad(p.ciudad_salida), aduana(p.zezezi_salida),
                                                                lugar(p.lugar_salida)});
        it->setIcon(0, icono_item(indice_icono_item(p.numerado, p.operacion)));
    }
}

void panel_mic_paises_paso_t::agrego()
{
    // The record joins the list before the dialog opens, which fills it in place. On cancel the
    // last record is dropped, which relies on add() appending.
    pais_paso_t *p = mic_.Paises_Paso.add();
    Tfrm_pais_paso d(this);
    d.p = p;
    if (d.exec() == QDialog::Accepted)
        emit cambio();
    else
        mic_.Paises_Paso.Delete(mic_.Paises_Paso.Count() - 1);
    muestro_paises_paso();
}

void panel_mic_paises_paso_t::modifico()
{
    pais_paso_t *p = mic_.Paises_Paso.get_item(elegido());
    if (!p)
        return;
    // A numbered record is not opened for editing; it must be marked as not numbered first.
    if (!p->numerado) {
        Tfrm_pais_paso d(this);
        d.p = p;
        d.Cargo_form();
        d.exec();
    }
    emit cambio();
    muestro_paises_paso();
}

void panel_mic_paises_paso_t::elimino()
{
    const int i = elegido();
    pais_paso_t *p = mic_.Paises_Paso.get_item(i);
    if (!p)
        return;
    // A numbered record stays in the list with operation "B", while one not numbered is simply
    // taken out.
    if (p->numerado)
        p->operacion = "B";
    else
        mic_.Paises_Paso.Delete(i);
    emit cambio();
    muestro_paises_paso();
}

void panel_mic_paises_paso_t::marco(bool numerado)
{
    pais_paso_t *p = mic_.Paises_Paso.get_item(elegido());
    if (!p)
        return;
    // Only a real change of state touches operacion. A numbered record with "B" keeps it when
    // marked numbered again; marked not numbered it passes to "A", and marking it numbered after
    // that leaves the operation empty.
    if (numerado && !p->numerado) {
        p->numerado = true;
        p->operacion.clear();
    } else if (!numerado && p->numerado) {
        p->numerado = false;
        p->operacion = "A";
    }
    emit cambio();
    muestro_paises_paso();
}
