/*
 * Runs a search over manifest lines by owner and date range, with an export of the result. The
 * constructor lays out the filters and an empty list, presets the dates and wires both buttons.
 * Buscar checks the typed dates, turns them into query bounds and fills the list; Planilla exports
 * the rows that search left on screen. One column table serves both the creation of the list and
 * the alignment of its rows after a search, so the two cannot drift apart.
 */
#include "printing/ui/frm_listado_miccrt.h"

#include <QComboBox>
#include <QDate>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "core/mensajes.h"
#include "core/ui/controles.h"
#include "core/ui/lleno_controles.h"
#include "documents/mic.h"
#include "documents/mic_listas.h"
#include "documents/ui/lleno_lista_documentos.h"
#include "masterdata/propietarios.h"
#include "printing/filtro_fechas.h"
#include "printing/ui/lista_listado.h"
#include "printing/ui/muestro_planilla.h"

namespace {
const QList<ColumnaListado> &columnas()
{
    static const QList<ColumnaListado> c{{"Matricula"},
                                         {"Fecha", 100, Qt::AlignHCenter, true},
                                         {"MIC"},
                                         {"CRT"},
                                         {"Linea", 100, Qt::AlignRight},
                                         {"Kilos", 100, Qt::AlignRight},
                                         {"Bultos", 100, Qt::AlignRight}};
    return c;
}
}  // namespace

TfrmListadoMICCRT::TfrmListadoMICCRT(QWidget *parent) : QDialog(parent)
{
    setObjectName("formListaMICCRT");
    setWindowTitle("Listado de Mic's - Crt's");
    empresas = ::lista(this, "empresas");
    mskDesde = edit_mascara(this, "mskDesde", "00/00/0000;_");
    mskHasta = edit_mascara(this, "mskHasta", "00/00/0000;_");
    btnBuscar = boton(this, "btnBuscar", "Buscar");
    listaCRT = lista_listado(this, "listaCRT", columnas());
    btnPlanilla = boton(this, "btnPlanilla", "Planilla");
    auto *v = new QVBoxLayout(this);
    auto *arriba = new QHBoxLayout;
    arriba->addLayout(formulario({{"Propietario:", empresas}}));
    arriba->addLayout(formulario({{"Desde:", mskDesde}, {"Hasta:", mskHasta}}));
    arriba->addWidget(btnBuscar, 0, Qt::AlignBottom);
    arriba->addStretch();
    v->addLayout(arriba);
    v->addWidget(listaCRT, 1);
    auto *abajo = new QHBoxLayout;
    abajo->addStretch();
    abajo->addWidget(btnPlanilla);
    v->addLayout(abajo);
    resize(800, 500);

    const QDate hoy = QDate::currentDate();
    // Written in the same day/month/year form as the mask of the fields. Thirty days back from the
    // 31st of a month is the 1st of that same month.
    mskDesde->setText(hoy.addDays(-30).toString("dd/MM/yyyy"));
    mskHasta->setText(hoy.toString("dd/MM/yyyy"));
    if (propietarios)
        lleno_combo(empresas, propietarios->opciones());
    ordeno_combo(empresas);
    connect(btnBuscar, &QPushButton::clicked, this, &TfrmListadoMICCRT::Buscar);
    connect(btnPlanilla, &QPushButton::clicked, this, &TfrmListadoMICCRT::Planilla);
}

void TfrmListadoMICCRT::Buscar()
{
    const QString nombre = empresas->currentText();
    // No owner chosen is sent as 0. A negative answer from the lookup, such as -1, is raised to 0
    // as well, so both cases run the same query.
    const int propietario = nombre.isEmpty() ? 0 : std::max(0, propietarios->doy_codigo(nombre));
    // Checked before anything is queried: a bad date puts the focus on the field at fault and
    // leaves the rows of the previous search in place.
    if (const auto f = verifico_fechas_mics(mskDesde->text(), mskHasta->text())) {
        muestro_error(f->mensaje);
        (f->campo == FalloFechas::Desde ? mskDesde : mskHasta)->setFocus();
        return;
    }
    const RangoFechas r = rango_aaaammdd(mskDesde->text(), mskHasta->text());
    CursorEspera c;
    lleno_lista_documentos(listaCRT, lineas_por_propietario(*mic, propietario, r.desde, r.hasta),
                           CodigoEn::IndiceEstado);
    // Has to follow the fill, since it works on the rows that are in the list.
    alineo_filas(listaCRT, columnas());
}

void TfrmListadoMICCRT::Planilla()
{
    if (listaCRT->topLevelItemCount() == 0) {
        muestro_error("No hay elementos en la lista");
        return;
    }
    CursorEspera c;
    exporto_lista(listaCRT);
}
