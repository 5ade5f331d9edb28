/*
 * Lists CRT lines in one of two ways: Buscar checks the date filters and queries with them, while
 * muestro_crts_de_mic loads the lines of one manifest and hides the filters. Both fill the same
 * list and keep each row's state index with it, which VerMicsAfectados later reads to find the
 * related manifests. Planilla exports whatever the list holds at that moment.
 */
#include "printing/ui/frm_listado_crts.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDate>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "core/combos.h"
#include "core/mensajes.h"
#include "core/ui/controles.h"
#include "documents/crt.h"
#include "documents/id_en_lista.h"
#include "documents/ui/lleno_lista_documentos.h"
#include "masterdata/empresas.h"
#include "printing/filtro_fechas.h"
#include "printing/ui/frm_afectaciones_manifiestos.h"
#include "printing/ui/lista_listado.h"
#include "printing/ui/listado_por_fechas.h"
#include "printing/ui/muestro_planilla.h"

namespace {

// One table serves both to create the list and to align its rows after each fill, so headers and
// cells cannot drift apart. It is built once, at the first call.
const QList<ColumnaListado> &columnas()
{
    // clang-format off
    static const QList<ColumnaListado> c{
        {"Numero", 150},          {"Linea", 40, Qt::AlignRight}, {"Mics afectados", 90, Qt::AlignRight},
        {"Empresa", 150},         {"Pais Embarque", 120},  {"Remitente", 150},     {"Pais Destino", 120},
        {"Ciudad Destino", 100},  {"Destinatario", 120},   {"Consignatario", 120}, {"Flete", 100, Qt::AlignRight},
        {"Lugar Pago Flete", 100}, {"Descripcion", 200},   {"Bulto", 100},         {"Cantidad de Bultos", 100, Qt::AlignRight},
        {"Peso Bruto", 100, Qt::AlignRight}, {"Valor", 100, Qt::AlignRight}, {"Moneda", 100}};
    // clang-format on
    return c;
}

}  // namespace

TfrmListadoCrts::TfrmListadoCrts(QWidget *parent) : QDialog(parent)
{
    setObjectName("frmListadoCrts");
    setWindowTitle("Listado de Conocimientos");
    panelFiltro = new QWidget(this);
    panelFiltro->setObjectName("panelFiltro");
    // Without the :: the name would mean the member lista, not the function that makes the combo.
    cboEmpresa = ::lista(panelFiltro, "cboEmpresa");
    mskDesde = edit_fecha(panelFiltro, "mskDesde");
    mskHasta = edit_fecha(panelFiltro, "mskHasta");
    txtNumero = edit_mayusculas(panelFiltro, "txtNumero", 240);
    chkSaldo = casilla(panelFiltro, "chkSaldo", "Con Saldo");
    chkSaldo->setChecked(true);
    btnBuscar = boton(panelFiltro, "btnBuscar", "Buscar");
    auto *f = new QHBoxLayout(panelFiltro);
    f->addLayout(formulario({{"Empresa:", cboEmpresa}, {"Numero", txtNumero}}));
    f->addLayout(formulario({{"Desde:", mskDesde}, {"Hasta:", mskHasta}}));
    f->addWidget(chkSaldo, 0, Qt::AlignBottom);
    f->addWidget(btnBuscar, 0, Qt::AlignBottom);

    lista = lista_listado(this, "lista", columnas());
    // With this policy Qt builds the context menu from the list's own actions, so the action added
    // next is all it takes to have a menu entry.
    lista->setContextMenuPolicy(Qt::ActionsContextMenu);
    connect(accion_menu(lista, "VerMicsAfectados", "Ver Mics afectados", this), &QAction::triggered, this,
            &TfrmListadoCrts::VerMicsAfectados);
    btnPlanilla = boton(this, "btnPlanilla", "Planilla");
    armo_listado_por_fechas(this, panelFiltro, lista, btnPlanilla);
    inicio_filtro_fechas(mskDesde, mskHasta, cboEmpresa);

    connect(btnBuscar, &QPushButton::clicked, this, &TfrmListadoCrts::Buscar);
    connect(btnPlanilla, &QPushButton::clicked, this, &TfrmListadoCrts::Planilla);
}

void TfrmListadoCrts::Buscar()
{
    // A failure names the field at fault, and the focus goes to that field. The search stops there
    // and the rows of the previous one stay in the list.
    if (const auto f = verifico_fechas_crts(mskDesde->text(), mskHasta->text())) {
        muestro_error(f->mensaje);
        (f->campo == FalloFechas::Desde ? mskDesde : mskHasta)->setFocus();
        return;
    }
    const RangoFechas r = rango_aaaammdd(mskDesde->text(), mskHasta->text());
    CursorEspera c;
    // A negative company code becomes 0: -1 is passed on as 0, while 12 stays 12.
    lleno_lista_documentos(lista,
                           crt->crts_listado_completo(std::max(0, doy_codigo_combo(cboEmpresa)), r.desde, r.hasta,
                                                      txtNumero->text().trimmed(), chkSaldo->isChecked()),
                           CodigoEn::IndiceEstado);
    // Alignment belongs to each row's cells, so it has to be set again after every fill.
    alineo_filas(lista, columnas());
}

void TfrmListadoCrts::Planilla()
{
    if (lista->topLevelItemCount() == 0) {
        muestro_error("No hay elementos en la lista");
        cboEmpresa->setFocus();
        return;
    }
    CursorEspera c;
    exporto_lista(lista);
}

void TfrmListadoCrts::VerMicsAfectados()
{
    QTreeWidgetItem *it = lista->currentItem();
    // There is no current row in an empty list, or before one is selected.
    if (!it)
        return;
    TfrmAfectacionesManifiestos f(this);
    // indice_estado reads back what the fill stored in the row. It works because both fills of
    // this list use CodigoEn::IndiceEstado; a fill with another mode would break this lookup.
    lleno_lista_documentos(f.lista, crt->mics_asociados(indice_estado(it)), CodigoEn::IndiceEstado);
    f.setWindowTitle("Listado de manifiestos afectados con el crt: " + it->text(0));
    f.exec();
}

// Takes the place of Buscar for a single manifest. The search button sits in the hidden panel, so
// the user cannot replace these rows with a filtered search.
void TfrmListadoCrts::muestro_crts_de_mic(int cod_mic)
{
    lleno_lista_documentos(lista, crt->crts_de_mic(cod_mic), CodigoEn::IndiceEstado);
    alineo_filas(lista, columnas());
    panelFiltro->hide();
}
