#include "documents/ui/panel_crt_generales.h"

#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>
#include <QVBoxLayout>

#include "core/ui/controles.h"
#include "documents/ui/panel_crt_lineas.h"
#include "documents/ui/panel_crt_partes.h"
#include "masterdata/prorrateos.h"

Panel_crt_generales::Panel_crt_generales(QWidget *parent) : QWidget(parent)
{
    setObjectName("datos_generales");
    partes = new Panel_crt_partes(this);
    lineas = new Panel_crt_lineas(this);
    imagen = edit_numero(this, "imagen", 10);
    imagen->setMaximumWidth(110);
    edtMontoFlete = edit_numero(this, "edtMontoFlete");
    edtMontoSeguro = edit_numero(this, "edtMontoSeguro");
    for (QLineEdit *e : {edtMontoFlete, edtMontoSeguro}) {
        e->setAlignment(Qt::AlignRight);
        e->setMaximumWidth(140);
    }
    prorrateo_flete = lista(this, "prorrateo_flete");
    prorrateo_seguro = lista(this, "prorrateo_seguro");
    PanelPDF = creo_control<QWidget>(this, "PanelPDF");
    sbVerPDF = creo_control<QToolButton>(PanelPDF, "sbVerPDF");
    sbVerPDF->setText("Ver PDF Original");
    sbVerPDF->setToolTip("Ver pdf importado");
    sbVerPDF->setToolButtonStyle(Qt::ToolButtonTextOnly);
    auto *hp = new QHBoxLayout(PanelPDF);
    hp->setContentsMargins(0, 0, 0, 0);
    hp->addWidget(sbVerPDF);
    PanelPDF->hide();

    auto *montos = new QGridLayout;
    montos->addWidget(new QLabel("Monto Flete U$S:"), 0, 0);
    montos->addWidget(edtMontoFlete, 0, 1);
    montos->addWidget(new QLabel("Prorratea por"), 0, 2);
    montos->addWidget(prorrateo_flete, 0, 3);
    montos->addWidget(new QLabel("Monto Seguro U$S:"), 1, 0);
    montos->addWidget(edtMontoSeguro, 1, 1);
    montos->addWidget(new QLabel("Prorratea por"), 1, 2);
    montos->addWidget(prorrateo_seguro, 1, 3);
    montos->setColumnStretch(3, 1);

    auto *img = new QHBoxLayout;
    img->addWidget(new QLabel("Imagen:"));
    img->addWidget(imagen);
    img->addStretch(1);
    img->addWidget(PanelPDF);

    auto *v = new QVBoxLayout(this);
    v->addWidget(partes);
    v->addWidget(lineas, 1);
    v->addLayout(img);
    v->addLayout(montos);

    for (QComboBox *c : {prorrateo_flete, prorrateo_seguro}) {
        if (prorrateos)
            prorrateos->Cargo_combo(c);
        c->setCurrentIndex(c->count() > 0 ? 0 : -1);
    }
}
