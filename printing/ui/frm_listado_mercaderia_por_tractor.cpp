/*
 * Lists the goods carried by a tractor, a semi or both, optionally narrowed by company and type.
 * The constructor fills the four combos, Buscar turns their selections into codes for the query,
 * and Excel copies the resulting rows into a TCeldas grid to show as a spreadsheet. At least one
 * vehicle has to be chosen before anything is queried.
 */
#include "printing/ui/frm_listado_mercaderia_por_tractor.h"

#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "core/combos.h"
#include "core/mensajes.h"
#include "core/ui/controles.h"
#include "core/ui/lleno_controles.h"
#include "documents/mic.h"
#include "documents/mic_listas.h"
#include "masterdata/camiones.h"
#include "masterdata/empresas.h"
#include "masterdata/semis.h"
#include "printing/celdas.h"
#include "printing/ui/lista_listado.h"
#include "printing/ui/muestro_planilla.h"

namespace {
const QList<ColumnaListado> &columnas()
{
    // Used both to create the list and to align each new set of rows, so the two always agree on
    // the columns.
    static const QList<ColumnaListado> c{{"Tractor"},        {"Semi"},    {"Numero"}, {"DNA", 100, Qt::AlignRight},
                                         {"Tipo"},           {"Empresa"}, {"Crt"},    {"Linea", 100, Qt::AlignRight},
                                         {"Mercaderia", 300}};
    return c;
}
}  // namespace

TfrmListadoMercaderiaPorTractor::TfrmListadoMercaderiaPorTractor(QWidget *parent) : QDialog(parent)
{
    setObjectName("frm_ListadoMercaderiaPorTractor");
    setWindowTitle("Mercaderia por tractor - semi");
    auto *grupo = new QGroupBox(this);
    cboEmpresas = ::lista(grupo, "cboEmpresas");
    cboTractor = ::lista(grupo, "cboTractor");
    cboSemi = ::lista(grupo, "cboSemi");
    cboTipos = ::lista(grupo, "cboTipos");
    btnBuscar = boton(grupo, "btnBuscar", "Buscar");
    auto *g = new QHBoxLayout(grupo);
    g->addLayout(formulario({{"Empresa", cboEmpresas}, {"Trator", cboTractor}}));
    g->addLayout(formulario({{"Semi", cboSemi}, {"Tipo", cboTipos}}));
    g->addWidget(btnBuscar, 0, Qt::AlignBottom);
    lista = lista_listado(this, "lista", columnas());
    lista->header()->setStretchLastSection(true);
    // "Planilla", as in every listing window.
    btnExcel = boton(this, "btnExcel", "Planilla");
    btnVistaPrevia = boton(this, "btnVistaPrevia", "Vista previa");
    btnVistaPrevia->hide();
    btnCancelar = boton(this, "btnCancelar", "Cancelar");
    auto *v = new QVBoxLayout(this);
    v->addWidget(grupo);
    v->addWidget(lista, 1);
    auto *abajo = new QHBoxLayout;
    abajo->addStretch();
    abajo->addWidget(btnExcel);
    abajo->addWidget(btnVistaPrevia);
    abajo->addWidget(btnCancelar);
    v->addLayout(abajo);
    setWindowState(Qt::WindowMaximized);

    // Each source is tested before use, so a missing one leaves its combo empty and the window
    // still opens.
    if (empresa)
        lleno_combo(cboEmpresas, empresa->opciones());
    ordeno_combo(cboEmpresas);
    cargo_combo_ingreso_egreso(cboTipos);
    // A blank entry lets the user go back to no type after choosing one. This combo is not sorted
    // afterwards, so the entry stays last.
    cboTipos->addItem(" ");
    if (camiones)
        lleno_combo(cboTractor, camiones->opciones());
    ordeno_combo(cboTractor);
    if (semis)
        lleno_combo(cboSemi, semis->opciones());
    ordeno_combo(cboSemi);

    connect(btnBuscar, &QPushButton::clicked, this, &TfrmListadoMercaderiaPorTractor::Buscar);
    connect(btnExcel, &QPushButton::clicked, this, &TfrmListadoMercaderiaPorTractor::Excel);
    connect(btnCancelar, &QPushButton::clicked, this, &QDialog::reject);
}

void TfrmListadoMercaderiaPorTractor::Buscar()
{
    const int emp = std::max(0, doy_codigo_combo(cboEmpresas));
    // -1 means no type was chosen. It stays so with no selection and with the blank entry, which
    // is recognised by its trimmed text and not by its code. The other three filters use 0 for
    // that, raising negative codes to 0.
    int tipo = -1;
    if (cboTipos->currentIndex() >= 0 && !cboTipos->currentText().trimmed().isEmpty())
        tipo = doy_codigo_combo(cboTipos);
    const int cam = std::max(0, doy_codigo_combo(cboTractor));
    const int sem = std::max(0, doy_codigo_combo(cboSemi));
    // Tractor 12 with no semi gives cam 12 and sem 0 and goes on; only both at 0 stop here, before
    // the old rows are touched.
    if (cam == 0 && sem == 0) {
        muestro_error("Falta tractor y/o semi");
        cboTractor->setFocus();
        return;
    }
    CursorEspera c;
    // mic is dereferenced without a test, so it must exist before a search.
    lleno_lista(lista, mercaderias_por_camion(*mic, emp, cam, sem, tipo));
    // Set after the fill because alignment is kept in the rows, which are new each time.
    alineo_filas(lista, columnas());
}

void TfrmListadoMercaderiaPorTractor::Excel()
{
    // The grid is taken from the list on screen, not from a new query, so filters changed since
    // the last search have no effect on it.
    TCeldas g;
    g.CargoXListView(lista);
    muestro_planilla(g);
}
