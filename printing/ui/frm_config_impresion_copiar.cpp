/*
 * Asks for a company and an optional country, and shows a type and the other company and country
 * of the copy as plain labels. The constructor only lays out the widgets, so cargoForm has to run
 * before the dialog is of use: with empty combos no company can be chosen. elegido turns the
 * selected names into codes, and Aceptar relies on the same method to decide whether the dialog
 * may close. Code 0 means nothing chosen.
 */
#include "printing/ui/frm_config_impresion_copiar.h"

#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/mensajes.h"
#include "core/ui/creo_control.h"
#include "core/ui/lleno_controles.h"
#include "masterdata/empresas.h"
#include "masterdata/paises.h"

Tform_config_impresion_copiar::Tform_config_impresion_copiar(QWidget *parent) : QDialog(parent)
{
    setObjectName("form_config_impresion_copiar");
    setWindowTitle("Copiar desde");
    gbTarea = creo_control<QGroupBox>(this, "gbTarea");
    gbMensaje = creo_control<QGroupBox>(this, "gbMensaje");
    empresasCopiar = creo_control<QComboBox>(gbTarea, "empresasCopiar");
    paisesCopiar = creo_control<QComboBox>(gbTarea, "paisesCopiar");
    lblEmpresa = creo_control<QLabel>(gbMensaje, "lblEmpresa");
    lblPais = creo_control<QLabel>(gbMensaje, "lblPais");
    lblTipo = creo_control<QLabel>(gbMensaje, "lblTipo");
    // These texts stand for a target without a named company or country; cargoForm replaces each
    // one only when it receives a name that is not blank.
    lblEmpresa->setText("Empresa: TODAS");
    lblPais->setText("Pais: TODOS");
    btnAceptar = creo_control<QPushButton>(this, "btnAceptar");
    btnAceptar->setText("Aceptar");
    btnCancelar = creo_control<QPushButton>(this, "btnCancelar");
    btnCancelar->setText("Cancelar");
    auto *f = new QFormLayout(gbTarea);
    f->addRow("Empresa:", empresasCopiar);
    f->addRow("Pais:", paisesCopiar);
    auto *m = new QVBoxLayout(gbMensaje);
    m->addWidget(lblEmpresa);
    m->addWidget(lblPais);
    m->addWidget(lblTipo);
    auto *b = new QHBoxLayout;
    b->addStretch();
    b->addWidget(btnAceptar);
    b->addWidget(btnCancelar);
    auto *l = new QVBoxLayout(this);
    l->addWidget(gbTarea);
    l->addWidget(gbMensaje);
    l->addLayout(b);
    l->setSizeConstraint(QLayout::SetFixedSize);
    connect(btnCancelar, &QPushButton::clicked, this, &QDialog::reject);
    // A company is required, a country is not: a blank country passes and reaches the caller as
    // code 0.
    connect(btnAceptar, &QPushButton::clicked, this, [this] {
        if (elegido().empresa == 0) {
            muestro_error("Debe seleccionar una empresa");
            return;
        }
        accept();
    });
}

void Tform_config_impresion_copiar::cargoForm(const QString &tipo, const DataCopia &origen, const DataCopia &destino)
{
    lblTipo->setText("Tipo: " + tipo);
    empresasCopiar->clear();
    if (empresa)
        lleno_combo(empresasCopiar, empresa->opciones());
    // Sorting comes before the selection below, which works by row index and would otherwise point
    // at another company.
    empresasCopiar->model()->sort(0);
    paisesCopiar->clear();
    if (paises)
        lleno_combo(paisesCopiar, paises->nombres_tipo_1());
    // The blank row goes in after the names so that it sits at index 0, the row meaning no
    // country.
    paisesCopiar->insertItem(0, QString());
    empresasCopiar->setCurrentIndex(-1);
    // The combo holds names only, so each one is looked up until its code equals the source's.
    // With origen.empresa 7 the first row whose code is 7 is selected; with 0 the combo stays at
    // -1, no selection.
    for (int i = 0; i < empresasCopiar->count(); ++i)
        if (empresa && empresa->doy_codigo(empresasCopiar->itemText(i)) == origen.empresa && origen.empresa != 0) {
            empresasCopiar->setCurrentIndex(i);
            break;
        }
    paisesCopiar->setCurrentIndex(0);
    // Starts at 1 to skip the blank row. Without paises that row is the only one, so the body,
    // which uses the pointer, never runs.
    for (int i = 1; i < paisesCopiar->count(); ++i)
        if (origen.pais != 0 && paises->doy_codigo(paisesCopiar->itemText(i)) == origen.pais) {
            paisesCopiar->setCurrentIndex(i);
            break;
        }
    if (!destino.empresaNom.trimmed().isEmpty())
        lblEmpresa->setText("Empresa: " + destino.empresaNom);
    if (!destino.paisNom.trimmed().isEmpty())
        lblPais->setText("Pais: " + destino.paisNom);
}

DataCopia Tform_config_impresion_copiar::elegido() const
{
    DataCopia d;
    d.empresaNom = empresasCopiar->currentText();
    d.empresa = empresa && !d.empresaNom.isEmpty() ? empresa->doy_codigo(d.empresaNom) : 0;
    d.paisNom = paisesCopiar->currentText();
    d.pais = paises && !d.paisNom.isEmpty() ? paises->doy_codigo(d.paisNom) : 0;
    return d;
}
