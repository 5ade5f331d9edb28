/*
 * Edits a consolidated load: its header fields, its DUAs and its deposits. The window keeps a
 * reference to the caller's Consolidado_t, which must outlive it. The pop-up menus change the two
 * collections at once, while the header fields are copied on accepting, and c_.salvo() then stores
 * the load. Rows stand in the same order as the collections and are looked up by position, so a
 * change is followed by a redraw. The constructor leaves the fields unfilled; cargo_form() loads
 * them.
 */
#include "documents/ui/frm_consolidado.h"

#include <QAction>
#include <QGroupBox>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "core/fechas.h"
#include "core/mensajes.h"
#include "core/ui/controles.h"
#include "core/ui/ventana_registro.h"
#include "documents/consolidado.h"
#include "documents/ui/controles_mic.h"
#include "documents/ui/frm_dua_cons.h"
#include "masterdata/aduanas.h"

namespace {
QMenu *menu_de(QTreeWidget *lista, const QString &nombre)
{
    // The list is the menu's parent and also the context of the connection, so both go when the
    // list is destroyed.
    auto *menu = new QMenu(lista);
    menu->setObjectName(nombre);
    lista->setContextMenuPolicy(Qt::CustomContextMenu);
    QObject::connect(lista, &QWidget::customContextMenuRequested, lista,
                     [lista, menu](const QPoint &p) { menu->popup(lista->viewport()->mapToGlobal(p)); });
    return menu;
}
QAction *opcion(QMenu *menu, const QString &nombre, const QString &texto)
{
    QAction *a = menu->addAction(texto);
    a->setObjectName(nombre);
    return a;
}
QGroupBox *grupo(const QString &titulo, QWidget *w)
{
    // Created without a parent; it gets one when the layout that holds it is installed in the
    // window.
    auto *g = new QGroupBox(titulo);
    auto *v = new QVBoxLayout(g);
    v->addWidget(w);
    return g;
}
}  // namespace

TfrmConsolidado::TfrmConsolidado(Consolidado_t &c, QWidget *parent) : TVentanaRegistro(parent), c_(c)
{
    setObjectName("frmConsolidado");
    setWindowTitle("Consolidacion de Carga");
    // Field lengths come from the table description, so the edits accept no more than the columns
    // are declared to hold.
    const DescripcionTabla &t = tablas_consolidado::cabezal();
    nombre = edit_texto(this, "nombre", t.largo("nombre"));
    fecha = edit_fecha(this, "fecha");
    matriculatractora = edit_mayusculas(this, "matriculatractora", t.largo("MatriculaTractora"));
    MatriculaRemolque = edit_mayusculas(this, "MatriculaRemolque", t.largo("MatriculaRemolque"));
    MatriculaSemiRemolque = edit_mayusculas(this, "MatriculaSemiRemolque", t.largo("MatriculaSemiRemolque"));
    listaDuas = new QTreeWidget(this);
    listaDuas->setObjectName("listaDuas");
    preparo_lista(listaDuas, {"Dua", "Año", "Zezezi"});
    QMenu *menuDuas = menu_de(listaDuas, "menuDuas");
    Agregar1 = opcion(menuDuas, "Agregar1", "Agregar");
    Modificar1 = opcion(menuDuas, "Modificar1", "Modificar");
    EliminarDua = opcion(menuDuas, "EliminarDua", "Eliminar");
    listaDepo = new QTreeWidget(this);
    listaDepo->setObjectName("listaDepo");
    preparo_lista(listaDepo, {"Codigo"});
    QMenu *menuDepo = menu_de(listaDepo, "menuDepo");
    Agregar2 = opcion(menuDepo, "Agregar2", "Agregar");
    Eliminar1 = opcion(menuDepo, "Eliminar1", "Eliminar");
    connect(Agregar1, &QAction::triggered, this, &TfrmConsolidado::agregarDuaClick);
    connect(Modificar1, &QAction::triggered, this, &TfrmConsolidado::modificarDuaClick);
    connect(EliminarDua, &QAction::triggered, this, &TfrmConsolidado::eliminarDuaClick);
    connect(Agregar2, &QAction::triggered, this, &TfrmConsolidado::agregarDepositoClick);
    connect(Eliminar1, &QAction::triggered, this, &TfrmConsolidado::eliminarDepositoClick);

    auto *v = new QVBoxLayout;
    v->addLayout(formulario({{"Operacion:", nombre},
                             {"Fecha:", fecha},
                             {"Matricula Tractora:", matriculatractora},
                             {"Matricula Remolque:", MatriculaRemolque},
                             {"Matricula Semi:", MatriculaSemiRemolque}}));
    auto *h = new QHBoxLayout;
    h->addWidget(grupo("Duas", listaDuas), 3);
    h->addWidget(grupo("Depositos", listaDepo), 1);
    v->addLayout(h);
    coloco_formulario(this, v, BitBtn1, BitBtn2, {.aceptar = "BitBtn1", .cancelar = "BitBtn2"});
    // Has to follow coloco_formulario, which creates the button and sets BitBtn1.
    connect(BitBtn1, &QPushButton::clicked, this, &TfrmConsolidado::aceptarClick);
    resize(620, 460);
}

void TfrmConsolidado::cargo_form()
{
    nombre->setText(c_.Nombre);
    // A load without a start date shows an empty field, which the date check refuses on accepting.
    fecha->setText(c_.InicioViaje.isValid() ? c_.InicioViaje.date().toString("dd/MM/yyyy") : QString());
    matriculatractora->setText(c_.MatriculaTractora);
    MatriculaRemolque->setText(c_.MatriculaRemolque);
    MatriculaSemiRemolque->setText(c_.MatriculaSemiRemolque);
    muestro_duas();
    muestro_depositos();
}

void TfrmConsolidado::muestro_duas()
{
    listaDuas->clear();
    // Numbers are padded on the left to a fixed width, so DUA 123 is shown as three blanks and
    // 123.
    for (const TDuaConsolidado &d : c_.Duas) {
        auto *it = new QTreeWidgetItem(listaDuas, QStringList{QString::number(d.dua).rightJustified(6, ' '),
                                                              QString::number(d.ano).rightJustified(4, ' '),
                                                              aduanas ? aduanas->doy_Nombre(d.zezezi) : QString()});
        // In a load not yet numbered the rows get the grey icon; in a numbered one, "B" gives the
        // crossed red one and anything else the green.
        it->setIcon(0, icono_item(indice_icono_item(c_.Numerado, d.operacion)));
    }
}

void TfrmConsolidado::muestro_depositos()
{
    listaDepo->clear();
    for (const TDeposito &dep : c_.Depositos)
        new QTreeWidgetItem(listaDepo, QStringList{dep.codigo});
}

void TfrmConsolidado::agregarDuaClick()
{
    // The DUA joins the collection first because the dialog edits it by reference; cancelling
    // removes that same object.
    TDuaConsolidado *d = c_.Duas.add();
    TfrmDuaCons f(*d, this);
    if (f.exec() != QDialog::Accepted) {
        c_.Duas.Quito(d);
        return;
    }
    // A numbered load records the addition on the DUA and in Accion; before numbering, neither is
    // touched.
    if (c_.Numerado) {
        d->operacion = "A";
        c_.Accion = "G";
    }
    muestro_duas();
}

void TfrmConsolidado::modificarDuaClick()
{
    QTreeWidgetItem *it = fila_elegida(listaDuas);
    if (!it)
        return;
    // Relies on the tree and c_.Duas having the same order; sorting the tree alone would open
    // another DUA.
    TfrmDuaCons f(*c_.Duas.get_item(listaDuas->indexOfTopLevelItem(it)), this);
    f.cargo_form();
    f.exec();
    muestro_duas();
}

void TfrmConsolidado::eliminarDuaClick()
{
    QTreeWidgetItem *it = fila_elegida(listaDuas);
    if (!it)
        return;
    const int i = listaDuas->indexOfTopLevelItem(it);
    TDuaConsolidado *d = c_.Duas.get_item(i);
    // Only a DUA of a numbered load with no operation on it stays in the list, marked "B". One
    // added after numbering carries "A" and is simply deleted, as is any DUA of an unnumbered
    // load.
    if (!c_.Numerado || !d->operacion.isEmpty()) {
        c_.Duas.Delete(i);
    } else {
        d->operacion = "B";
        c_.Accion = "Q";
    }
    muestro_duas();
}

void TfrmConsolidado::agregarDepositoClick()
{
    QString codigo;
    if (!InputQuery("Nuevo Deposito", "Ingrese Codigo: ", codigo))
        return;
    // Trimmed before the test, so a code made only of blanks adds no deposit.
    codigo = codigo.trimmed();
    if (codigo.isEmpty())
        return;
    // The input box sets no length limit, so the code is cut here to the column's declared length.
    c_.Depositos.add()->codigo = codigo.left(tablas_consolidado::depositos().largo("deposito"));
    muestro_depositos();
}

void TfrmConsolidado::eliminarDepositoClick()
{
    QTreeWidgetItem *it = fila_elegida(listaDepo);
    if (!it)
        return;
    // Deposits are deleted outright, numbered load or not, since this window keeps no operation
    // for them.
    c_.Depositos.Delete(listaDepo->indexOfTopLevelItem(it));
    muestro_depositos();
}

void TfrmConsolidado::aceptarClick()
{
    // Used by both the check and the copy, so the two agree on what a date is. Text that can't be
    // read, or a value of 0, gives a null QDate, which the check refuses.
    auto dia = [this] {
        bool ok = false;
        const double d = leo_fecha_pantalla(fecha->text(), &ok);
        return ok && d > 0 ? fecha_de_dias(d) : QDate();
    };
    // Some of these callbacks capture the local dia by reference, so they can be run only while
    // this method is active; keeping them for later would leave a dangling reference.
    acepto(this, {.chequeos = {{[this] { return nombre->text().trimmed().isEmpty(); },
                                "Ingrese el nombre de la operacion", nombre},
                               {[&] { return !dia().isValid(); }, "Fecha invalida", fecha}},
                  .copio =
                      [&] {
                          c_.Nombre = nombre->text().trimmed();
                          // The field holds just a day, so the start of the trip is stored as
                          // midnight and any earlier time of day is replaced.
                          c_.InicioViaje = QDateTime(dia(), QTime(0, 0));
                          c_.MatriculaTractora = matriculatractora->text().trimmed();
                          c_.MatriculaRemolque = MatriculaRemolque->text().trimmed();
                          c_.MatriculaSemiRemolque = MatriculaSemiRemolque->text().trimmed();
                      },
                  .guardo = [this] { c_.salvo(); },
                  .si_falla = "No se pudo guardar el consolidado.",
                  .foco_si_falla = nombre});
}
