/*
 * Searches CRTs by company, number and balance and lets the user accept one selected row or
 * several ticked ones. Each reload goes through cargo_lista, which reads the filters from the
 * controls and attaches every CRT's keys to its row, where the caller's getters find them after
 * the dialog is accepted. okClick is the single way to accept, for the button and the double click
 * alike, and refuses an empty choice.
 */
#include "documents/ui/sel_crt.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

#include "core/empresa_def.h"
#include "core/mensajes.h"
#include "core/ui/controles.h"
#include "core/ui/listview_ex.h"
#include "documents/crt.h"
#include "documents/id_en_lista.h"
#include "documents/ui/lleno_lista_documentos.h"
#include "masterdata/empresas.h"

namespace {
constexpr int kLimite = 20;
}

Tsel_crt::Tsel_crt(QWidget *parent) : QDialog(parent)
{
    setObjectName("sel_crt");
    setWindowTitle("Seleccion de CRT");
    Lista = creo_control<TListViewEx>(this, "Lista");
    Lista->setHeaderLabels({"Numero", "Remitente", "Destinatario"});
    Lista->setTagColumna(0, TListViewEx::Numero);
    Lista->setRootIsDecorated(false);
    Lista->setAllColumnsShowFocus(true);
    Lista->setColumnWidth(0, 120);
    Lista->setColumnWidth(1, 220);
    Lista->setMinimumSize(600, 300);
    empresa = lista(this, "empresa");
    con_saldo = casilla(this, "con_saldo", "Con Saldo");
    con_saldo->setChecked(true);
    numero = edit_mayusculas(this, "numero");
    chkTodos = casilla(this, "chkTodos", "Listar Todos");
    SpeedButton1 = creo_control<QToolButton>(this, "SpeedButton1");
    SpeedButton1->setText("Buscar");
    SpeedButton1->setToolTip("Buscar CRT's");
    chkMarcarTodo = casilla(this, "chkMarcarTodo", "Marcar todos");
    chkMarcarTodo->hide();

    auto *filtro = new QHBoxLayout;
    filtro->addLayout(formulario({{"Empresa:", empresa}}), 2);
    filtro->addWidget(con_saldo);
    filtro->addLayout(formulario({{"Numero:", numero}}), 1);
    filtro->addWidget(chkTodos);
    filtro->addWidget(SpeedButton1);
    auto *v = new QVBoxLayout;
    v->addLayout(filtro);
    v->addWidget(Lista, 1);
    v->addWidget(chkMarcarTodo);
    coloco_formulario(this, v, ok, btnCancelar, {.aceptar = "ok"});

    if (::empresa) {
        lleno_combo(empresa, ::empresa->opciones());
        ordeno_combo(empresa);
    }
    // The default company is chosen before the signals are connected, so the list is loaded just
    // once, at the end of the constructor.
    selecciono_texto(empresa, empresa_def);

    connect(empresa, &QComboBox::currentIndexChanged, this, &Tsel_crt::cargo_lista);
    connect(con_saldo, &QCheckBox::clicked, this, &Tsel_crt::cargo_lista);
    connect(SpeedButton1, &QToolButton::clicked, this, &Tsel_crt::cargo_lista);
    connect(numero, &QLineEdit::returnPressed, this, &Tsel_crt::cargo_lista);
    connect(chkMarcarTodo, &QCheckBox::clicked, this, [this](bool on) {
        for (int i = 0; i < Lista->topLevelItemCount(); ++i)
            Lista->topLevelItem(i)->setCheckState(0, on ? Qt::Checked : Qt::Unchecked);
    });
    connect(Lista, &QTreeWidget::itemDoubleClicked, this, [this](QTreeWidgetItem *it) {
        if (!it)
            return;
        // With check boxes on, okClick may look at ticks rather than the selection, so the
        // double-clicked row is ticked first; rows ticked earlier stay in the choice.
        if (casillas_)
            it->setCheckState(0, Qt::Checked);
        okClick();
    });
    connect(ok, &QPushButton::clicked, this, &Tsel_crt::okClick);
    cargo_lista();
}

void Tsel_crt::con_casillas(bool si)
{
    // Check boxes are put on while loading, so the rows have to be read again for the change to
    // show.
    casillas_ = si;
    cargo_lista();
}

void Tsel_crt::cargo_lista()
{
    if (!crt)
        return;
    const int emp = ::empresa ? ::empresa->doy_codigo(texto_elegido(empresa)) : 0;
    // A limit of 0 lists them all.
    const QList<crt_t::Elegible> elegibles =
        crt->elegibles(numero->text().trimmed(), con_saldo->isChecked(), chkTodos->isChecked() ? 0 : kLimite, emp);
    // Each row gets its CRT's keys in the order the rows were read.
    lleno_lista_marcada(
        Lista, elegibles,
        [](const crt_t::Elegible &e) {
            return QStringList{e.numero, e.nom_remitente, e.nom_destinatario};
        },
        [](QTreeWidgetItem *it, const crt_t::Elegible &e) {
            id_en_lista id;
            id.codigo = e.codigo;
            id.cod_remitente = e.remitente;
            id.cod_destinatario = e.destinatario;
            pongo_id_en_lista(it, id);
        });
    // Qt draws a check box only on items that have a check state, so setting "unchecked" is what
    // makes it appear. Ticks made before a reload are lost.
    if (casillas_)
        for (int i = 0; i < Lista->topLevelItemCount(); ++i)
            Lista->topLevelItem(i)->setCheckState(0, Qt::Unchecked);
}

// With nothing selected value(0) gives a null item instead of failing as an index would.
int Tsel_crt::codigo_seleccionado() const { return id_en_lista_de(Lista->selectedItems().value(0)).codigo; }

QList<int> Tsel_crt::codigos_marcados() const
{
    QList<int> r;
    // Rows without a check box count as unticked, so the result is empty when con_casillas was not
    // turned on.
    for (int i = 0; i < Lista->topLevelItemCount(); ++i)
        if (Lista->topLevelItem(i)->checkState(0) == Qt::Checked)
            r << id_en_lista_de(Lista->topLevelItem(i)).codigo;
    return r;
}

void Tsel_crt::okClick()
{
    if (chequeo_seleccionado && Lista->selectedItems().isEmpty()) {
        muestro_error("Debe seleccionar el CRT a editar");
        return;
    }
    // A caller that sets chequeo_seleccionado to false must also call con_casillas(true), or no
    // row can be ticked and this test keeps refusing.
    if (!chequeo_seleccionado && codigos_marcados().isEmpty()) {
        muestro_error("Debe seleccionar al menos un CRT de la lista");
        return;
    }
    accept();
}
