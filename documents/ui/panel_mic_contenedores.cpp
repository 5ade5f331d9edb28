/*
 * Lists a manifest's containers and their associations with the lines of its CRTs, and edits both.
 * Menu actions, and a double click on a container, lead to methods that change the manifest
 * directly through the reference `mic_`, then rebuild the lists from it. The widgets hold no data
 * of their own: a container is found by its row position, an association by the CRT number, line
 * and container texts of its row. Associations refer to containers by number, so removing a
 * container also has to go through the lines.
 */
#include "documents/ui/panel_mic_contenedores.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QMenu>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "core/numeros.h"
#include "core/ui/acciones_lista.h"
#include "core/ui/controles.h"
#include "documents/mic.h"
#include "documents/ui/controles_mic.h"
#include "documents/ui/frmasocont.h"
#include "documents/ui/nuevo_cont.h"
#include "documents/ui/texto_operacion.h"
#include "masterdata/tamano_cont.h"

namespace {
QMenu *menu_de(QTreeWidget *lista)
{
    auto *menu = new QMenu(lista);
    lista->setContextMenuPolicy(Qt::CustomContextMenu);
    // A scroll area reports the position in viewport coordinates, hence the mapping from the
    // viewport; mapping from the list itself would shift the menu by the header's height.
    QObject::connect(lista, &QWidget::customContextMenuRequested, lista,
                     [lista, menu](const QPoint &p) { menu->popup(lista->viewport()->mapToGlobal(p)); });
    return menu;
}
}  // namespace

void asociar_contenedor_a_todas_las_lineas(mic_t &m, const QString &contenedor)
{
    // Each line passes its full package count: a line of 40 packages gives 40 for this container,
    // whatever other containers it has. Nothing is shared out here; modifico_asociacion is where
    // the count is adjusted.
    for (Mic_CRT_t &e : m.crts)
        for (Mic_linea_t &l : e.lineas)
            l.Asoc_Cont.agregar_aso(contenedor, l.bultos);
}

panel_mic_contenedores_t::panel_mic_contenedores_t(mic_t &manifiesto, QWidget *parent)
    : QWidget(parent), mic_(manifiesto)
{
    setObjectName("panel_contenedores");
    contenedores = creo_control<QTreeWidget>(this, "contenedores");
    preparo_lista(contenedores, {"Numero", "Tipo", "Peso Bruto", "Precinto 1", "Precinto 2", "Precinto 3"});
    asos_contenedores = creo_control<QTreeWidget>(this, "asos_contenedores");
    preparo_lista(asos_contenedores, {"Crt", "Linea", "Contenedor", "Bultos", "Operacion"});
    contenedores->setColumnWidth(0, 130);
    asos_contenedores->setColumnWidth(0, 110);
    asos_contenedores->setColumnWidth(1, 50);
    asos_contenedores->setColumnWidth(2, 130);
    asos_contenedores->setColumnWidth(3, 110);
    contenedores->setColumnWidth(1, 180);
    QMenu *m = menu_de(contenedores);
    Agregar2 = accion_menu(m, "Agregar2", "Agregar");
    Modificar3 = accion_menu(m, "Modificar3", "Modificar");
    Eliminar3 = accion_menu(m, "Eliminar3", "Eliminar");
    AsociaratodaslasLineas1 = accion_menu(m, "AsociaratodaslasLineas1", "Asociar a todas las Lineas");
    QMenu *ma = menu_de(asos_contenedores);
    Modificar4 = accion_menu(ma, "Modificar4", "Modificar");
    Eliminar4 = accion_menu(ma, "Eliminar4", "Eliminar");
    connect(Agregar2, &QAction::triggered, this, &panel_mic_contenedores_t::agrego);
    connect(Modificar3, &QAction::triggered, this, &panel_mic_contenedores_t::modifico);
    connect(contenedores, &QTreeWidget::itemDoubleClicked, this, &panel_mic_contenedores_t::modifico);
    connect(Eliminar3, &QAction::triggered, this, &panel_mic_contenedores_t::elimino);
    connect(AsociaratodaslasLineas1, &QAction::triggered, this, &panel_mic_contenedores_t::asocio_a_todas);
    connect(Modificar4, &QAction::triggered, this, &panel_mic_contenedores_t::modifico_asociacion);
    connect(Eliminar4, &QAction::triggered, this, &panel_mic_contenedores_t::elimino_asociacion);

    auto *v = new QVBoxLayout(this);
    v->addWidget(contenedores, 1);
    // Insert and Delete on the list, and the buttons under it, do what its menu does.
    v->addWidget(acciones_de_lista(contenedores, {Agregar2, Modificar3, Eliminar3},
                                   QStringLiteral("Sin contenedores. Para agregar uno: el botón «Agregar», la tecla "
                                                  "Insert o el botón derecho del ratón.")));
    auto *g = new QGroupBox("Asociaciones con Lineas de Crt", this);
    auto *gv = new QVBoxLayout(g);
    gv->addWidget(asos_contenedores);
    v->addWidget(g, 1);
}

// The row number serves as the index into `mic_.Contenedores`, because muestro_contenedores adds
// one row per container in the same order. Sorting or filtering the rows would make the actions
// work on another container.
int panel_mic_contenedores_t::elegido() const
{
    const QTreeWidgetItem *it = fila_elegida(contenedores);
    return it ? contenedores->indexOfTopLevelItem(const_cast<QTreeWidgetItem *>(it)) : -1;
}

// The argument is ignored: the lists come from `mic_`, the manifest this panel edits.
void panel_mic_contenedores_t::muestro(const mic_t &)
{
    muestro_contenedores();
    muestro_asociaciones();
}

void panel_mic_contenedores_t::muestro_contenedores()
{
    // The tree owns the rows, so clear() also frees them. Without the size table, the size's code
    // is shown in place of its name.
    contenedores->clear();
    for (const Contenedor_t &c : mic_.Contenedores)
        new QTreeWidgetItem(contenedores,
                            QStringList{c.numero, tamano_cont ? tamano_cont->doy_nombre(c.tamano) : c.tamano,
                                        fijo(c.Peso_Bruto, 2, 15), c.precinto[0], c.precinto[1], c.precinto[2]});
}

void panel_mic_contenedores_t::muestro_asociaciones()
{
    asos_contenedores->clear();
    for (const Mic_CRT_t &e : mic_.crts)
        for (const Mic_linea_t &l : e.lineas)
            for (const aso_linea_conten_t &a : l.Asoc_Cont)
                new QTreeWidgetItem(asos_contenedores,
                                    QStringList{e.numero_crt, QString::number(l.linea).rightJustified(3), a.contenedor,
                                                entero_campo(a.bultos, 15), texto_operacion(a.operacion)});
}

void panel_mic_contenedores_t::agrego()
{
    // The container joins the manifest before the dialog opens, since the dialog fills it in place
    // through `d.c`. Cancelling removes the last entry, which relies on add() appending. The
    // number is read only after acceptance, when it has been typed.
    Contenedor_t *c = mic_.Contenedores.add();
    Tnuevo_cont d(this);
    d.c = c;
    if (d.exec() == QDialog::Accepted)
        asociar_contenedor_a_todas_las_lineas(mic_, c->numero);
    else
        mic_.Contenedores.Delete(mic_.Contenedores.Count() - 1);
    emit cambio();
    muestro_contenedores();
    muestro_asociaciones();
}

void panel_mic_contenedores_t::modifico()
{
    // With no row chosen elegido gives -1, and get_item is counted on to return null for it. The
    // dialog then works on the stored container itself, not on a copy.
    Contenedor_t *c = mic_.Contenedores.get_item(elegido());
    if (!c)
        return;
    Tnuevo_cont d(this);
    d.c = c;
    d.Cargo_Form();
    d.exec();
    mic_.modificado = true;
    if (mic_.numerado)
        mic_.tipo_reg = "M";
    emit cambio();
    muestro_contenedores();
}

void panel_mic_contenedores_t::elimino()
{
    const int i = elegido();
    Contenedor_t *c = mic_.Contenedores.get_item(i);
    if (!c)
        return;
    const QString numero = c->numero;
    // Associations are handled before the container goes, or they would be left naming a container
    // that is no longer listed. The loop runs backwards so that Delete(k) shifts only entries
    // already visited.
    for (Mic_CRT_t &e : mic_.crts)
        for (Mic_linea_t &l : e.lineas)
            for (int k = l.Asoc_Cont.Count() - 1; k >= 0; --k) {
                aso_linea_conten_t *a = l.Asoc_Cont.get_item(k);
                if (a->contenedor != numero)
                    continue;
                // A numbered association is kept and marked "B", so it still appears in the list
                // with that operation; one without a number is simply removed.
                if (a->numerado)
                    a->operacion = "B";
                else
                    l.Asoc_Cont.Delete(k);
            }
    mic_.Contenedores.Delete(i);
    emit cambio();
    muestro_contenedores();
    muestro_asociaciones();
}

// agrego links a new container to the lines that exist at that moment; this repeats the pass for
// the chosen container over the lines there are now.
void panel_mic_contenedores_t::asocio_a_todas()
{
    const Contenedor_t *c = mic_.Contenedores.get_item(elegido());
    if (!c)
        return;
    asociar_contenedor_a_todas_las_lineas(mic_, c->numero);
    emit cambio();
    muestro_asociaciones();
}

void panel_mic_contenedores_t::modifico_asociacion()
{
    const QTreeWidgetItem *it = fila_elegida(asos_contenedores);
    if (!it)
        return;
    // Each step of the lookup may fail, and the null is carried along to the single test below.
    Mic_CRT_t *e = mic_.crts.get_numero_crt(it->text(0));
    Mic_linea_t *l = e ? e->lineas.get_linea(it->text(1).trimmed().toInt()) : nullptr;
    aso_linea_conten_t *a = l ? l->Asoc_Cont.get_contenedor(it->text(2)) : nullptr;
    if (!a)
        return;
    Tfrmasocont d(this);
    d.conocimiento->setText(e->numero_crt);
    d.linea->setText(QString::number(l->linea));
    d.contenedor->setText(a->contenedor);
    d.bultos->setText(entero_campo(a->bultos, 15));
    d.bultos_linea = l->bultos;
    // The list positions 0 to 3 stand for none, "A", "B" and "M", and must match the order of
    // `ops` below: "B" opens at 2 and is written back as ops[2].
    d.operacion->setCurrentIndex(a->operacion == "A" ? 1 : a->operacion == "B" ? 2 : a->operacion == "M" ? 3 : 0);
    if (d.exec() != QDialog::Accepted)
        return;
    static const char *ops[] = {"", "A", "B", "M"};
    // qMax turns -1, nothing chosen, into 0, the empty operation, instead of reading before the
    // array.
    a->operacion = QString::fromLatin1(ops[qMax(0, d.operacion->currentIndex())]);
    a->bultos = leo_numero(d.bultos->text());
    if (l->numerado)
        l->operacion = "M";
    muestro_asociaciones();
}

void panel_mic_contenedores_t::elimino_asociacion()
{
    const QTreeWidgetItem *it = fila_elegida(asos_contenedores);
    if (!it)
        return;
    Mic_CRT_t *e = mic_.crts.get_numero_crt(it->text(0));
    Mic_linea_t *l = e ? e->lineas.get_linea(it->text(1).trimmed().toInt()) : nullptr;
    if (!l)
        return;
    // One entry goes per call, the last in the line with that container number; the loop stops
    // there, as `k` is no longer a checked index after the deletion.
    for (int k = l->Asoc_Cont.Count() - 1; k >= 0; --k)
        if (l->Asoc_Cont.get_item(k)->contenedor == it->text(2)) {
            l->Asoc_Cont.Delete(k);
            break;
        }
    muestro_asociaciones();
}
