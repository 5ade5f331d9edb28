/*
 * Lists manifests by company, state, dates and number, and lets the user export them or open the
 * CRTs of one. The constructor groups the filters in a panel, passes panel, list and button to a
 * layout helper shared with other listings, and then presets the filters. Buscar validates the
 * dates and fills the list. Planilla and VerCrts work from the rows Buscar left there: the first
 * copies them into a cell grid, the second reads the manifest's code back from the current row.
 */
#include "printing/ui/frm_listado_mics.h"

#include <QComboBox>
#include <QDate>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "core/mensajes.h"
#include "core/ui/controles.h"
#include "documents/id_en_lista.h"
#include "documents/mic.h"
#include "documents/mic_listas.h"
#include "documents/ui/lleno_lista_documentos.h"
#include "masterdata/empresas.h"
#include "printing/celdas.h"
#include "printing/filtro_fechas.h"
#include "printing/ui/frm_listado_crts.h"
#include "printing/ui/lista_listado.h"
#include "printing/ui/listado_por_fechas.h"
#include "printing/ui/muestro_planilla.h"

const QList<ColumnaListado> &columnas_listado_mics()
{
    // The lambda runs on the first call alone, and later callers get a reference to the same list,
    // which lives until the program ends. It yields 21 columns: 4 with their own widths, 16 that
    // share a width of 100, and the crossing date last.
    static const QList<ColumnaListado> c = [] {
        QList<ColumnaListado> l{{"Numero", 120},
                                {"DNA", 120},
                                {"Cantidad de crts", 100, Qt::AlignRight},
                                {"Empresa", 200}};
        for (const char *t : {"Origen", "Partida", "Destino", "Lug. Destino", "Tractor", "Semi", "Acoplado", "Chofer",
                              "Adu Ingreso", "Adu Egreso", "Ciudad Salida", "Ciudad Entrega", "Zezezi Entrada",
                              "Lugar Operativo Entrada", "Zezezi Destino", "Lugar Operativo Destino"})
            l << ColumnaListado{t, 100};
        l << ColumnaListado{"Fecha Cruce", 80, Qt::AlignLeft, true};
        return l;
    }();
    return c;
}

TfrmListadoMics::TfrmListadoMics(QWidget *parent) : QDialog(parent)
{
    setObjectName("frmListadoMics");
    setWindowTitle("Listado de Manifiestos");
    panelFiltro = new QWidget(this);
    panelFiltro->setObjectName("panelFiltro");
    cboEmpresa = ::lista(panelFiltro, "cboEmpresa");
    cboEstado = ::lista(panelFiltro, "cboEstado");
    // The position of each entry is its meaning: Buscar hands the current index to the query, not
    // the text. Reordering or inserting entries changes what a search asks for.
    cboEstado->addItems({"Nuevos", "Numerados", "Enviados a DNA", "Con Errores", "Encolados a DNA",
                         "Numerados Modificados", "Todos los Manifiestos"});
    // Index 6 is the last of the seven entries, the one for all manifests.
    cboEstado->setCurrentIndex(6);
    mskDesde = edit_fecha(panelFiltro, "mskDesde");
    mskHasta = edit_fecha(panelFiltro, "mskHasta");
    txtNumero = edit_mayusculas(panelFiltro, "txtNumero", 240);
    btnBuscar = boton(panelFiltro, "btnBuscar", "Buscar");
    auto *f = new QHBoxLayout(panelFiltro);
    auto *izq = formulario({{"Empresa:", cboEmpresa}, {"Estado:", cboEstado}});
    auto *med = formulario({{"Desde:", mskDesde}, {"Hasta:", mskHasta}});
    auto *der = formulario({{"Numero", txtNumero}});
    f->addLayout(izq);
    f->addLayout(med);
    f->addLayout(der);
    f->addWidget(btnBuscar, 0, Qt::AlignBottom);

    lista = lista_listado(this, "lista", columnas_listado_mics());
    // With this policy Qt builds the context menu from the actions attached to the list, so no
    // menu has to be created or shown by hand.
    lista->setContextMenuPolicy(Qt::ActionsContextMenu);
    connect(accion_menu(lista, "VerCrts", "Ver CRTS", this), &QAction::triggered, this, &TfrmListadoMics::VerCrts);
    btnPlanilla = boton(this, "btnPlanilla", "Planilla");

    armo_listado_por_fechas(this, panelFiltro, lista, btnPlanilla);
    inicio_filtro_fechas(mskDesde, mskHasta, cboEmpresa);

    connect(btnBuscar, &QPushButton::clicked, this, &TfrmListadoMics::Buscar);
    connect(btnPlanilla, &QPushButton::clicked, this, &TfrmListadoMics::Planilla);
}

void TfrmListadoMics::Buscar()
{
    if (const auto f = verifico_fechas_mics(mskDesde->text(), mskHasta->text())) {
        muestro_error(f->mensaje);
        (f->campo == FalloFechas::Desde ? mskDesde : mskHasta)->setFocus();
        return;
    }
    const RangoFechas r = rango_aaaammdd(mskDesde->text(), mskHasta->text());
    const QString nombre = texto_elegido(cboEmpresa);
    // An empty choice skips the lookup and goes to the query as 0.
    const int cod = nombre.isEmpty() ? 0 : empresa->doy_codigo(nombre);
    CursorEspera c;
    // The way the code is kept in each row, IndiceEstado, must match the reader VerCrts uses,
    // indice_estado; change both together.
    lleno_lista_documentos(lista,
                           mics_listado_completo(*mic, cod, cboEstado->currentIndex(), r.desde, r.hasta,
                                                 txtNumero->text().trimmed()),
                           CodigoEn::IndiceEstado);
    alineo_filas(lista, columnas_listado_mics());
}

void TfrmListadoMics::Planilla()
{
    // A workbook of the header alone would be saved and opened for nothing.
    if (lista->topLevelItemCount() == 0) {
        muestro_error("No hay elementos en la lista");
        return;
    }
    // Disabled while the workbook is built and shown, so a click arriving in between cannot start
    // a second export.
    btnPlanilla->setEnabled(false);
    TCeldas g;
    g.CargoXListView(lista);
    muestro_planilla(g);
    btnPlanilla->setEnabled(true);
}

void TfrmListadoMics::VerCrts()
{
    QTreeWidgetItem *it = lista->currentItem();
    // There is no current row before the first search or after one without results; the action
    // then does nothing.
    if (!it)
        return;
    // The manifest is loaded before exec, which blocks until the dialog closes, so a local object
    // is enough.
    TfrmListadoCrts f(this);
    f.muestro_crts_de_mic(indice_estado(it));
    f.exec();
}
