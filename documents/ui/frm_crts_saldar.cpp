/*
 * Lists the CRTs of the chosen company that still have a balance and settles the ticked ones; the
 * list, footer and tick helpers here also serve the deletion window. Choosing a company runs
 * cargo_lista; the button settles each ticked code without a question and calls cargo_lista again.
 * Codes travel with the rows: lleno_lista_documentos stores them and crts_marcados reads them
 * back.
 */
#include "documents/ui/frm_crts_saldar.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "core/combos.h"
#include "core/ui/controles.h"
#include "core/ui/lleno_controles.h"
#include "documents/afectaciones_crt.h"
#include "documents/crt.h"
#include "documents/id_en_lista.h"
#include "documents/ui/lleno_lista_documentos.h"
#include "masterdata/empresas.h"

void marco_todos(QTreeWidget *lista, bool marcar)
{
    // Qt draws a check box only on items that have a check state, so setting Unchecked matters as
    // well after a fill.
    for (int i = 0; i < lista->topLevelItemCount(); ++i)
        lista->topLevelItem(i)->setCheckState(0, marcar ? Qt::Checked : Qt::Unchecked);
}

QList<int> crts_marcados(const QTreeWidget *lista)
{
    QList<int> r;
    // The code comes from the id kept in the row, so the list must have been filled with
    // CodigoEn::IdEnLista.
    for (int i = 0; i < lista->topLevelItemCount(); ++i)
        if (lista->topLevelItem(i)->checkState(0) == Qt::Checked)
            r << id_en_lista_de(lista->topLevelItem(i)).codigo;
    return r;
}

QTreeWidget *lista_crts(QWidget *padre, const QStringList &columnas)
{
    auto *l = creo_control<QTreeWidget>(padre, "lista");
    l->setHeaderLabels(columnas);
    l->setRootIsDecorated(false);
    l->setAllColumnsShowFocus(true);
    l->setEditTriggers(QAbstractItemView::NoEditTriggers);
    l->setColumnWidth(0, 130);
    l->setColumnWidth(1, 200);
    l->setColumnWidth(2, 200);
    l->setMinimumSize(560, 280);
    return l;
}

void empresas_sin_elegir(QComboBox *combo)
{
    if (::empresa) {
        lleno_combo(combo, ::empresa->opciones());
        ordeno_combo(combo);
    }
    // Qt selects the first entry added to an empty combo, so the choice is cleared after filling.
    combo->setCurrentIndex(-1);
}

QHBoxLayout *pie_marcados(QWidget *padre, QTreeWidget *lista, QCheckBox *&marcar, QToolButton *&boton,
                          const QString &texto)
{
    marcar = casilla(padre, "CheckBox1", "Marcar Todos");
    boton = creo_control<QToolButton>(padre, "SpeedButton1");
    boton->setText(texto);
    boton->setToolButtonStyle(Qt::ToolButtonTextOnly);
    // clicked fires for the user's click and not for setChecked, so setting the box from code
    // would leave the rows alone.
    QObject::connect(marcar, &QCheckBox::clicked, padre, [lista](bool on) { marco_todos(lista, on); });
    auto *h = new QHBoxLayout;
    h->addWidget(marcar);
    h->addStretch(1);
    h->addWidget(boton);
    return h;
}

Tfrm_saldar_crts::Tfrm_saldar_crts(QWidget *parent) : QDialog(parent)
{
    setObjectName("frm_saldar_crts");
    setWindowTitle("Saldar Crt's");
    empresa = ::lista(this, "empresa");
    lista = lista_crts(this, {"Crt", "Remitente", "Destinatario"});
    QHBoxLayout *pie = pie_marcados(this, lista, CheckBox1, SpeedButton1, "Saldar Marcados");

    auto *v = new QVBoxLayout(this);
    v->addLayout(formulario({{"Empresa:", empresa}}));
    v->addWidget(lista, 1);
    v->addLayout(pie);

    // Filled before the connection below, so this does not start cargo_lista.
    empresas_sin_elegir(empresa);
    connect(empresa, &QComboBox::currentIndexChanged, this, &Tfrm_saldar_crts::cargo_lista);
    connect(SpeedButton1, &QToolButton::clicked, this, &Tfrm_saldar_crts::SpeedButton1Click);
}

void Tfrm_saldar_crts::cargo_lista()
{
    // Cleared first, so with no valid company the previous one's CRTs don't stay on offer.
    lista->clear();
    const int emp = ::empresa ? ::empresa->doy_codigo(texto_elegido(empresa)) : 0;
    if (emp <= 0 || !afectaciones_crt)
        return;
    lleno_lista_documentos(lista, afectaciones_crt->crts_con_saldo(emp), CodigoEn::IdEnLista);
    marco_todos(lista, CheckBox1->isChecked());
}

void Tfrm_saldar_crts::SpeedButton1Click()
{
    for (int cod : crts_marcados(lista))
        crt->saldar(cod);
    cargo_lista();
}
