/*
 * Edits the number, year, office and seals of a consolidated DUA held by reference in d_, which
 * must outlive the window. cargo_form copies d_ into the fields; the seal menu changes
 * d_.Precintos directly and redraws the list, while the fields reach d_ through aceptarClick once
 * its checks pass. Cancelling therefore drops what was typed in the fields but keeps seal changes
 * already made.
 */
#include "documents/ui/frm_dua_cons.h"

#include <QAction>
#include <QComboBox>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "core/ui/controles.h"
#include "core/ui/lleno_controles.h"
#include "core/ui/ventana_registro.h"
#include "documents/consolidado.h"
#include "documents/ui/controles_mic.h"
#include "documents/ui/frm_precinto_cons.h"
#include "masterdata/aduanas.h"
#include "masterdata/te_tipo_precinto.h"

namespace {
// ISO 3166 numeric code of the country whose offices are listed and looked up; both uses must
// agree, or a listed name might not be found on OK.
constexpr int kUruguay = 858;
}

TfrmDuaCons::TfrmDuaCons(TDuaConsolidado &d, QWidget *parent) : TVentanaRegistro(parent), d_(d)
{
    setObjectName("frmDuaCons");
    setWindowTitle("Dua Consolidado");
    dua = edit_entero(this, "dua", 6);
    ano = edit_entero(this, "ano", 4);
    aduanas = lista(this, "aduanas");
    if (::aduanas)
        lleno_combo(aduanas, ::aduanas->nombres(kUruguay));
    precintos = new QTreeWidget(this);
    precintos->setObjectName("precintos");
    preparo_lista(precintos, {"Tipo", "Numero"});
    auto *menu = new QMenu(this);
    menu->setObjectName("MenuPrecintos");
    Agregar1 = menu->addAction("Agregar");
    Eliminar1 = menu->addAction("Eliminar");
    Agregar1->setObjectName("Agregar1");
    Eliminar1->setObjectName("Eliminar1");
    precintos->setContextMenuPolicy(Qt::CustomContextMenu);
    // For a scroll area Qt gives the point in viewport coordinates, so it is mapped from the
    // viewport and not from the list widget.
    connect(precintos, &QWidget::customContextMenuRequested, this,
            [this, menu](const QPoint &p) { menu->popup(precintos->viewport()->mapToGlobal(p)); });
    connect(Agregar1, &QAction::triggered, this, &TfrmDuaCons::agregarClick);
    connect(Eliminar1, &QAction::triggered, this, &TfrmDuaCons::eliminarClick);
    auto *v = new QVBoxLayout;
    v->addLayout(formulario({{"Dua:", dua}, {"Año:", ano}, {"Zezezi:", aduanas}}));
    v->addWidget(precintos);
    coloco_formulario(this, v, btnAceptar, btnCancelar);
    connect(btnAceptar, &QPushButton::clicked, this, &TfrmDuaCons::aceptarClick);
    resize(360, 360);
}

void TfrmDuaCons::cargo_form()
{
    // A DUA still at 0 shows "0", which aceptarClick later refuses.
    dua->setText(QString::number(d_.dua).rightJustified(6, ' ').trimmed());
    ano->setText(QString::number(d_.ano).rightJustified(4, ' ').trimmed());
    if (::aduanas)
        selecciono_texto(aduanas, ::aduanas->doy_Nombre(d_.zezezi));
    muestro_precintos();
}

void TfrmDuaCons::muestro_precintos()
{
    precintos->clear();
    // Rows follow the order of d_.Precintos, as eliminarClick deletes by row index. Without the
    // type table the raw code is shown, matching agregarClick, which then stores the chosen text
    // as the code.
    for (const TPrecinto &p : d_.Precintos) {
        const QString tipo = te_tipo_precinto ? te_tipo_precinto->doy_nombre(p.tipo) : p.tipo;
        new QTreeWidgetItem(precintos, QStringList{tipo, p.numero});
    }
}

void TfrmDuaCons::agregarClick()
{
    TFrmPrecintoCons f(this);
    if (f.exec() != QDialog::Accepted)
        return;
    // The seal is added only after OK in its dialog, so a cancelled one leaves no empty entry.
    TPrecinto *p = d_.Precintos.add();
    const QString nombre = texto_elegido(f.tipo_precinto);
    p->tipo = te_tipo_precinto ? te_tipo_precinto->doy_codigo(nombre) : nombre;
    p->numero = f.numero->text().trimmed();
    muestro_precintos();
}

void TfrmDuaCons::eliminarClick()
{
    QTreeWidgetItem *it = fila_elegida(precintos);
    if (!it)
        return;
    d_.Precintos.Delete(precintos->indexOfTopLevelItem(it));
    muestro_precintos();
}

void TfrmDuaCons::aceptarClick()
{
    // toInt gives 0 for empty or unreadable text, so the checks below catch it like a real 0. For
    // the DUA "" and "0" are refused, "123456" passes and "1000000" is too large.
    auto numero = [](const QLineEdit *e) { return e->text().trimmed().toInt(); };
    acepto(this, {.chequeos = {{[&] { return numero(dua) <= 0 || numero(dua) > 999999; },
                                "Ingrese el numero de Dua (de 1 a 6 cifras)", dua},
                               {[&] { return numero(ano) <= 0; }, "Ingrese el año de la Dua", ano},
                               {[this] { return aduanas->currentIndex() < 0; }, "Seleccione el Zezezi", aduanas}},
                  .copio = [&] {
                      d_.dua = numero(dua);
                      d_.ano = numero(ano);
                      if (::aduanas)
                          d_.zezezi = ::aduanas->Doy_Codigo_Por_Nombre_y_Pais(texto_elegido(aduanas), kUruguay);
                  }});
}
