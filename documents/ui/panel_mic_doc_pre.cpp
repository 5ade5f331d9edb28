/*
 * Shows and edits the preceding document of a manifest, switching between two groups of fields by
 * the kind chosen. muestro copies the manifest into the controls and leo copies them back. The
 * document kind and the manifest kind are stored as combo positions, while the transport type is
 * converted between code and name through tipo_transp.
 */
#include "documents/ui/panel_mic_doc_pre.h"

#include <QComboBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QVBoxLayout>

#include "core/fechas.h"
#include "core/ui/controles.h"
#include "documents/mic.h"
#include "documents/mic_tablas.h"
#include "documents/ui/controles_mic.h"
#include "masterdata/tipo_transp.h"

panel_mic_doc_pre_t::panel_mic_doc_pre_t(QWidget *parent) : QWidget(parent)
{
    setObjectName("panel_doc_pre");
    tipo_doc_pre = lista(this, "tipo_doc_pre");
    // The position is what the manifest stores and what cambio_tipo compares, so keep this order:
    // 0 none, 1 manifest, 2 GEX.
    tipo_doc_pre->addItems({"", "MANIFIESTO", "GEX"});
    panel_doc_pre_manif = creo_control<QWidget>(this, "panel_doc_pre_manif");
    tipo_transp_pre = lista(panel_doc_pre_manif, "tipo_transp_pre");
    // leo passes the chosen text to tipo_transp->doy_codigo, so these texts have to match the
    // names in that table.
    tipo_transp_pre->addItems({"VIA FERROVIARIA", "VIA CARRETERA"});
    tipo_mic_doc_pre = lista(panel_doc_pre_manif, "tipo_mic_doc_pre");
    // Stored by position: INGRESO is 0 and SALIDA is 1.
    tipo_mic_doc_pre->addItems({"INGRESO", "SALIDA"});
    nro_mic_doc_pre =
        edit_texto(panel_doc_pre_manif, "nro_mic_doc_pre", tablas_mic::cabezal().largo("nro_mic_doc_pre"));
    recinto_doc_pre =
        edit_texto(panel_doc_pre_manif, "recinto_doc_pre", tablas_mic::cabezal().largo("depo_mic_doc_pre"));
    fecha_doc_pre = edit_fecha_opcional(panel_doc_pre_manif, "fecha_doc_pre");
    auto *fm = formulario({{"Tipo de Transporte:", tipo_transp_pre},
                           {"Tipo de Manifiesto:", tipo_mic_doc_pre},
                           {"Nro DNA del Manifiesto:", nro_mic_doc_pre},
                           {"Recinto:", recinto_doc_pre},
                           {"Fecha:", fecha_doc_pre}});
    panel_doc_pre_manif->setLayout(fm);
    panel_doc_pre_gex = creo_control<QWidget>(this, "panel_doc_pre_gex");
    gex_doc_pre = edit_texto(panel_doc_pre_gex, "gex_doc_pre", tablas_mic::cabezal().largo("gex_doc_pre"));
    panel_doc_pre_gex->setLayout(formulario({{"Nro de Gex:", gex_doc_pre}}));

    auto *v = new QVBoxLayout(this);
    v->addLayout(formulario({{"Tipo Doc Precedente:", tipo_doc_pre}}));
    v->addWidget(panel_doc_pre_manif);
    v->addWidget(panel_doc_pre_gex);
    v->addStretch();
    connect(tipo_doc_pre, &QComboBox::currentIndexChanged, this, &panel_mic_doc_pre_t::cambio_tipo);
    // The combo was filled before the signal was connected, so the first state, with both panels
    // hidden, is set by hand.
    cambio_tipo();
    sigo_valores(this,
                 {nro_mic_doc_pre, recinto_doc_pre, fecha_doc_pre, gex_doc_pre, tipo_doc_pre, tipo_transp_pre,
                  tipo_mic_doc_pre},
                 [this] { emit cambio(); });
}

void panel_mic_doc_pre_t::cambio_tipo()
{
    panel_doc_pre_manif->setVisible(tipo_doc_pre->currentIndex() == 1);
    panel_doc_pre_gex->setVisible(tipo_doc_pre->currentIndex() == 2);
}

void panel_mic_doc_pre_t::muestro(const mic_t &m)
{
    tipo_doc_pre->setCurrentIndex(m.tipo_doc_pre);
    // Setting the index a combo already has emits no signal, so the visibility is refreshed
    // explicitly.
    cambio_tipo();
    if (tipo_transp && m.tipo_transp_doc_pre > 0)
        selecciono_texto(tipo_transp_pre, tipo_transp->doy_nombre(m.tipo_transp_doc_pre));
    else
        selecciono_texto(tipo_transp_pre, QString());
    tipo_mic_doc_pre->setCurrentIndex(m.tipo_mic_doc_pre);
    nro_mic_doc_pre->setText(m.nro_mic_doc_pre);
    recinto_doc_pre->setText(m.depo_mic_doc_pre);
    fecha_doc_pre->setText(fecha_a_pantalla(m.fecha_mic_doc_pre));
    gex_doc_pre->setText(m.gex_doc_pre);
}

void panel_mic_doc_pre_t::leo(mic_t &m) const
{
    // Both groups are read whichever one is visible, so text typed in a group that was hidden
    // afterwards still reaches the manifest.
    m.tipo_doc_pre = tipo_doc_pre->currentIndex();
    m.tipo_transp_doc_pre = tipo_transp ? tipo_transp->doy_codigo(tipo_transp_pre->currentText()) : 0;
    m.tipo_mic_doc_pre = tipo_mic_doc_pre->currentIndex();
    m.nro_mic_doc_pre = nro_mic_doc_pre->text();
    m.depo_mic_doc_pre = recinto_doc_pre->text();
    m.fecha_mic_doc_pre = fecha_mascara(fecha_doc_pre);
    m.gex_doc_pre = gex_doc_pre->text();
}
