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
    auto *g = new QGroupBox(titulo);
    auto *v = new QVBoxLayout(g);
    v->addWidget(w);
    return g;
}
}  // namespace

TfrmConsolidado::TfrmConsolidado(QWidget *parent) : TVentanaRegistro(parent)
{
    setObjectName("frmConsolidado");
    setWindowTitle("Consolidacion de Carga");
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
    connect(BitBtn1, &QPushButton::clicked, this, &TfrmConsolidado::aceptarClick);
    resize(620, 460);
}

void TfrmConsolidado::cargo_form()
{
    nombre->setText(Consolidado->Nombre);
    fecha->setText(Consolidado->InicioViaje.isValid() ? Consolidado->InicioViaje.date().toString("dd/MM/yyyy")
                                                       : QString());
    matriculatractora->setText(Consolidado->MatriculaTractora);
    MatriculaRemolque->setText(Consolidado->MatriculaRemolque);
    MatriculaSemiRemolque->setText(Consolidado->MatriculaSemiRemolque);
    muestro_duas();
    muestro_depositos();
}

void TfrmConsolidado::muestro_duas()
{
    listaDuas->clear();
    for (int i = 0; i < Consolidado->Duas.Count(); ++i) {
        const TDuaConsolidado *d = Consolidado->Duas.Items(i);
        auto *it = new QTreeWidgetItem(listaDuas, QStringList{QString::number(d->dua).rightJustified(6, ' '),
                                                              QString::number(d->ano).rightJustified(4, ' '),
                                                              aduanas ? aduanas->doy_Nombre(d->zezezi) : QString()});
        it->setIcon(0, icono_item(indice_icono_item(Consolidado->Numerado, d->operacion)));
    }
}

void TfrmConsolidado::muestro_depositos()
{
    listaDepo->clear();
    for (const QString &dep : Consolidado->Depositos)
        new QTreeWidgetItem(listaDepo, QStringList{dep});
}

void TfrmConsolidado::agregarDuaClick()
{
    TDuaConsolidado *d = Consolidado->Duas.add();
    TfrmDuaCons f(this);
    f.d = d;
    if (f.exec() != QDialog::Accepted) {
        Consolidado->Duas.Remove(d);
        return;
    }
    if (Consolidado->Numerado) {
        d->operacion = "A";
        Consolidado->Accion = "G";
    }
    muestro_duas();
}

void TfrmConsolidado::modificarDuaClick()
{
    QTreeWidgetItem *it = fila_elegida(listaDuas);
    if (!it)
        return;
    TfrmDuaCons f(this);
    f.d = Consolidado->Duas.Items(listaDuas->indexOfTopLevelItem(it));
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
    TDuaConsolidado *d = Consolidado->Duas.Items(i);
    if (!Consolidado->Numerado || !d->operacion.isEmpty()) {
        Consolidado->Duas.Delete(i);
    } else {
        d->operacion = "B";
        Consolidado->Accion = "Q";
    }
    muestro_duas();
}

void TfrmConsolidado::agregarDepositoClick()
{
    QString codigo;
    if (!InputQuery("Nuevo Deposito", "Ingrese Codigo: ", codigo))
        return;
    codigo = codigo.trimmed();
    if (codigo.isEmpty())
        return;
    Consolidado->Depositos << codigo.left(tablas_consolidado::depositos().largo("deposito"));
    muestro_depositos();
}

void TfrmConsolidado::eliminarDepositoClick()
{
    QTreeWidgetItem *it = fila_elegida(listaDepo);
    if (!it)
        return;
    Consolidado->Depositos.removeAt(listaDepo->indexOfTopLevelItem(it));
    muestro_depositos();
}

void TfrmConsolidado::aceptarClick()
{
    auto dia = [this] {
        bool ok = false;
        const double d = leo_fecha_pantalla(fecha->text(), &ok);
        return ok && d > 0 ? fecha_de_dias(d) : QDate();
    };
    acepto(this, {.chequeos = {{[this] { return nombre->text().trimmed().isEmpty(); },
                                "Ingrese el nombre de la operacion", nombre},
                               {[&] { return !dia().isValid(); }, "Fecha invalida", fecha}},
                  .copio =
                      [&] {
                          Consolidado->Nombre = nombre->text().trimmed();
                          Consolidado->InicioViaje = QDateTime(dia(), QTime(0, 0));
                          Consolidado->MatriculaTractora = matriculatractora->text().trimmed();
                          Consolidado->MatriculaRemolque = MatriculaRemolque->text().trimmed();
                          Consolidado->MatriculaSemiRemolque = MatriculaSemiRemolque->text().trimmed();
                      },
                  .guardo = [] { Consolidado->salvo(); },
                  .si_falla = "No se pudo guardar el consolidado.",
                  .foco_si_falla = nombre});
}
