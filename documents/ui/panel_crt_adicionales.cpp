#include "documents/ui/panel_crt_adicionales.h"

#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QVBoxLayout>

#include "core/ui/controles.h"
#include "documents/crt_descripciones.h"
#include "documents/ui/panel_crt_flete.h"
#include "masterdata/aduanas.h"
#include "masterdata/condicion.h"
#include "masterdata/paises.h"

Panel_crt_adicionales::Panel_crt_adicionales(QWidget *parent) : QWidget(parent)
{
    setObjectName("datos_adicionales");
    pais_origen = lista(this, "pais_origen");
    zezezi_destino = lista(this, "zezezi_destino");
    zezezi_origen = lista(this, "zezezi_origen");
    edtfact = edit_texto(this, "edtfact", tabla_crt().largo("factura"));
    lugar_emision = edit_mayusculas(this, "lugar_emision", tabla_crt().largo("lugar_emision"));
    fecha_emision = edit_fecha(this, "fecha_emision");
    lugar_carga = edit_mayusculas(this, "lugar_carga", tabla_crt().largo("lugar_carga"));
    fecha_carga = edit_fecha(this, "fecha_carga");
    condicion = lista(this, "condicion");
    edtReembolso = edit_numero(this, "edtReembolso");
    edtReembolso->setToolTip("Campo 20 del Crt");
    edtFleteExt = edit_numero(this, "edtFleteExt");
    edtFleteExt->setToolTip("Campo 19 del Crt");
    lugar_flete = edit_mayusculas(this, "lugar_flete", tabla_crt().largo("lugar_flete"));
    flete = new Panel_crt_flete(this);
    for (QLineEdit *e : {edtReembolso, edtFleteExt}) {
        e->setAlignment(Qt::AlignRight);
        e->setMaximumWidth(150);
    }
    for (QLineEdit *e : {fecha_emision, fecha_carga})
        e->setMaximumWidth(110);

    auto lugar_fecha = [](QLineEdit *lugar, QLineEdit *fecha, const QString &etiqueta) {
        auto *h = new QHBoxLayout;
        h->addWidget(lugar, 1);
        auto *f = new QFormLayout;
        f->addRow(etiqueta, fecha);
        h->addLayout(f);
        return h;
    };
    auto *form = formulario({{"Origen de la Mercaderia:", pais_origen},
                             {"Zezezi de Destino:", zezezi_destino},
                             {"Zezezi de Origen:", zezezi_origen},
                             {"Factura Comercial:", edtfact}});
    form->addRow("Lugar de Emision:", lugar_fecha(lugar_emision, fecha_emision, "Fecha Emision:"));
    form->addRow("Lugar de Carga:", lugar_fecha(lugar_carga, fecha_carga, "Fecha Carga:"));
    form->addRow("Condicion Venta:", condicion);

    auto *detalle = new QGroupBox("Detalle de Flete", this);
    detalle->setObjectName("detalle_flete");
    auto *fd = formulario({{"Monto de Reembolso :", edtReembolso},
                           {"Monto de Flete Externo:", edtFleteExt},
                           {"Lugar de pago del Flete:", lugar_flete}});
    detalle->setLayout(fd);

    auto *v = new QVBoxLayout(this);
    v->addLayout(form);
    v->addWidget(detalle);
    v->addWidget(flete);
    v->addStretch(1);

    if (paises)
        paises->cargo_combo(pais_origen);
    pais_origen->setCurrentIndex(-1);
}

void Panel_crt_adicionales::lleno_aduanas(QComboBox *c, int pais)
{
    if (!aduanas)
        return;
    const QString antes = texto_elegido(c);
    aduanas->CargoCombo(c, pais);
    c->setCurrentIndex(-1);
    if (!antes.isEmpty())
        selecciono_texto(c, antes);
}

void Panel_crt_adicionales::lleno_condiciones(double dia)
{
    if (::condicion)
        ::condicion->cargo_combo(condicion, dia);
    condicion->setCurrentIndex(-1);
}
