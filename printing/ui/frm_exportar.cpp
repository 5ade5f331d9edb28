#include "printing/ui/frm_exportar.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <functional>

#include "core/ui/controles.h"
#include "masterdata/camiones.h"
#include "masterdata/chofer.h"
#include "masterdata/empresas.h"
#include "masterdata/propietarios.h"
#include "masterdata/semis.h"

TformExportar::TformExportar(QWidget *parent) : QDialog(parent)
{
    setObjectName("frmExportar");
    setWindowTitle("Exportar datos");
    paginas = creo_control<QTabWidget>(this, "paginas");
    // One page: "Listar" and its label over the list; the filler, when the
    // page has one, fills the list and the label counts its rows.
    const auto pagina = [this](const QString &titulo, const QString &lista, const QString &lab, const QString &boton_,
                               const QStringList &columnas, QTreeWidget *&l, QLabel *&et, QPushButton *&b,
                               const std::function<void(QTreeWidget *)> &relleno, const QString &palabra) {
        auto *p = new QWidget(paginas);
        b = boton(p, boton_, "Listar");
        et = creo_control<QLabel>(p, lab);
        l = creo_control<QTreeWidget>(p, lista);
        l->setRootIsDecorated(false);
        l->setHeaderLabels(columnas);
        if (columnas.isEmpty())
            l->setHeaderHidden(true);
        auto *v = new QVBoxLayout(p);
        auto *arriba = new QHBoxLayout;
        arriba->addWidget(b);
        arriba->addWidget(et, 1);
        v->addLayout(arriba);
        v->addWidget(l, 1);
        paginas->addTab(p, titulo);
        if (relleno)
            connect(b, &QPushButton::clicked, this, [l, et, relleno, palabra] {
                relleno(l);
                et->setText("Se listaron " + QString::number(l->topLevelItemCount()) + " " + palabra);
            });
    };
    pagina("Manifiestos", "listaManif", "labMic", "btnListarMic", {}, listaManif, labMic, btnListarMic, {}, {});
    pagina("Propietarios", "listaPropietarios", "labPropietarios", "btnListarPropietarios", {}, listaPropietarios,
           labPropietarios, btnListarPropietarios, [](QTreeWidget *l) { propietarios->listaParaExportar(l); },
           "propietarios");
    pagina("Empresas", "listaEmpresas", "labEmpresas", "btnListarEmpresas",
           {"Nombre", "Direccion", "Ciudad", "Pais", "Telefono", "Telefono 2", "Fax", "T. Doc.", "Num Doc.",
            "Contacto", "T. Doc. Rep.", "Num. Doc. Rep.", "T. Doc. Ext.", "Num. Doc. Ext.", "Lugar", "OEA", "Celular",
            "Permiso", "Seguro", "Ven. Seguro"},
           listaEmpresas, labEmpresas, btnListarEmpresas, [](QTreeWidget *l) { empresa->listaParaExportar(l); },
           "empresas");
    pagina("Camiones", "listaCamiones", "labCamiones", "btnListarCamiones",
           {"Matricula", "Propietario", "Marca", "Modelo", "Año", "Chassis", "Acoplado", "Chofer", "C. Arrastre",
            "C. Carga", "Volumen", "Seguro"},
           listaCamiones, labCamiones, btnListarCamiones, [](QTreeWidget *l) { camiones->listaParaExportar(l); },
           "camiones");
    listaCamiones->headerItem()->setTextAlignment(4, Qt::AlignHCenter);
    pagina("Semi / Acoplado", "listaSemi", "labSemi", "btnListarSemi",
           {"Matricula", "Propietario", "Marca", "Modelo", "Año", "Chassi", "Tipo", "Arrastre", "Cap. Carga",
            "Vol. Carga"},
           listaSemi, labSemi, btnListarSemi, [](QTreeWidget *l) { semis->listaParaExportar(l); }, "semis");
    listaSemi->headerItem()->setTextAlignment(4, Qt::AlignHCenter);
    pagina("Choferes", "listaChoferes", "labChoferes", "btnListarChoferes",
           {"Nombre", "Direccion", "Pais", "T. Doc.", "Documento", "Telefono"}, listaChoferes, labChoferes,
           btnListarChoferes, [](QTreeWidget *l) { chofer->listaParaExportar(l); }, "choferes");
    for (QTreeWidget *l : {listaEmpresas, listaCamiones, listaSemi, listaChoferes}) {
        l->setSelectionBehavior(QAbstractItemView::SelectRows);
        l->setEditTriggers(QAbstractItemView::NoEditTriggers);
    }
    auto *v = new QVBoxLayout(this);
    v->addWidget(paginas, 1);
    auto *abajo = new QWidget(this);
    abajo->setObjectName("panelAbajo");
    v->addWidget(abajo);
    resize(900, 500);
}

void TformExportar::cargo_form()
{
    for (QLabel *l : {labChoferes, labCamiones, labSemi, labEmpresas, labPropietarios, labMic})
        l->clear();
}
