/*
 * Shows and reads the additional data of a CRT: origin, customs, invoice, places and dates, sale
 * condition and freight details. muestro copies a crt_t into the widgets, leo copies them back and
 * chequeos lists what must hold before that; each passes the same work on to the embedded freight
 * panel. The constructor fills only the country list. The customs lists depend on a country and
 * are filled by lleno_aduanas, and the sale conditions depend on a date and are filled by
 * lleno_condiciones, so each list has to be filled before a value is selected in it.
 */
#include "documents/ui/panel_crt_adicionales.h"

#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QVBoxLayout>

#include "core/ui/chequeo_tecleo.h"
#include "core/ui/controles.h"
#include "core/ui/lleno_controles.h"
#include "documents/crt.h"
#include "documents/crt_descripciones.h"
#include "documents/ui/campos_crt.h"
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
    // The maximum lengths come from the CRT table definition, so a change of a column's length
    // there reaches these boxes without an edit here.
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

    // Puts a place and its date on one form row; the place takes the spare width and the date
    // keeps its label beside it.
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
    // Takes up the spare height, so the fields stay together at the top when the panel grows.
    v->addStretch(1);

    if (paises)
        lleno_combo(pais_origen, paises->opciones(), Eleccion::Unica);
    // Starts with no country chosen, so that the first of the list is not saved as the origin by
    // accident.
    pais_origen->setCurrentIndex(-1);
}

// Refills a customs list for one country while trying to keep the current choice. The choice is
// remembered by its text and not its position, since the same position can hold another name in
// the new list. Without the customs catalogue the list is left as it is.
void Panel_crt_adicionales::lleno_aduanas(QComboBox *c, int pais)
{
    if (!aduanas)
        return;
    const QString antes = texto_elegido(c);
    lleno_combo(c, aduanas->nombres(pais));
    c->setCurrentIndex(-1);
    if (!antes.isEmpty())
        selecciono_texto(c, antes);
}

// Offers the conditions in force on the given day. The refill leaves nothing selected, so a caller
// that wants to keep a condition must select it again afterwards, as muestro does.
void Panel_crt_adicionales::lleno_condiciones(double dia)
{
    if (::condicion)
        lleno_combo(condicion, ::condicion->nombres_vigentes(dia));
    condicion->setCurrentIndex(-1);
}

void Panel_crt_adicionales::muestro(const crt_t &c)
{
    edtFleteExt->setText(campos_crt::importe(c.flete_externo));
    edtReembolso->setText(campos_crt::importe(c.reembolso));
    edtfact->setText(c.factura);
    // The embedded panel is loaded before the places below are written, so the stored lugar_flete
    // has the last word over any place proposed while loading.
    flete->muestro(c);
    if (aduanas) {
        // The record keeps customs codes and the list shows names. The lists must already hold the
        // names for the CRT's countries when this runs.
        selecciono_texto(zezezi_destino, aduanas->doy_Nombre(c.zezezi_destino));
        selecciono_texto(zezezi_origen, aduanas->doy_Nombre(c.zezezi_origen));
    }
    // After the payer boxes, whose handlers propose a place of payment.
    lugar_emision->setText(c.lugar_emision);
    lugar_carga->setText(c.lugar_carga);
    lugar_flete->setText(c.lugar_flete);
    if (c.fecha_carga > 10)
        fecha_carga->setText(fecha_a_pantalla(c.fecha_carga));
    // The emission date also decides which conditions are offered. A CRT with emission date 0
    // shows no date from the record and gets the conditions in force today.
    if (c.fecha_emision > 10) {
        fecha_emision->setText(fecha_a_pantalla(c.fecha_emision));
        lleno_condiciones(c.fecha_emision);
    } else {
        lleno_condiciones(hoy());
    }
    // Has to follow lleno_condiciones, which rebuilds the list and clears the selection.
    selecciono_texto(condicion, c.condicion);
    selecciono_texto(pais_origen, c.origen_mercaderia > 0 ? nombre_pais(c.origen_mercaderia) : QString());
}

// Writes into a crt_t whose PaisDestino and PaisOrigen are already set, because the customs codes
// are looked up by name within those countries. Fields of c that neither this panel nor the
// freight panel handles are left alone.
void Panel_crt_adicionales::leo(crt_t &c) const
{
    using campos_crt::numero_de;
    const QString origen = texto_elegido(pais_origen);
    // No choice is stored as 0, which muestro turns back into an empty selection.
    c.origen_mercaderia = origen.isEmpty() ? 0 : codigo_pais(origen);
    c.zezezi_destino =
        aduanas ? aduanas->Doy_Codigo_Por_Nombre_y_Pais(texto_elegido(zezezi_destino), c.PaisDestino) : 0;
    c.zezezi_origen = aduanas ? aduanas->Doy_Codigo_Por_Nombre_y_Pais(texto_elegido(zezezi_origen), c.PaisOrigen) : 0;
    c.lugar_emision = lugar_emision->text();
    c.fecha_emision = campos_crt::fecha_de(fecha_emision);
    c.lugar_carga = lugar_carga->text();
    c.lugar_flete = lugar_flete->text();
    c.fecha_carga = campos_crt::fecha_de(fecha_carga);
    // Saved as its text and not as a code; muestro finds it again in the list by that same text.
    c.condicion = condicion->currentText();
    c.flete_externo = numero_de(edtFleteExt);
    c.reembolso = numero_de(edtReembolso);
    c.factura = edtfact->text();
    flete->leo(c);
}

// The conditions are true when a field is wrong and read the widgets when they run, so this panel
// must outlive the returned list. The two amounts come first, then the checks of the freight
// panel, then the dates.
std::vector<Chequeo> Panel_crt_adicionales::chequeos()
{
    using campos_crt::no_es_numero;
    std::vector<Chequeo> r{
        chequeo_tecleo(edtFleteExt, "Monto de Flete Externo"),
        {[this] { return no_es_numero(edtFleteExt); }, "El flete externo no es un numero valido", edtFleteExt},
        chequeo_tecleo(edtReembolso, "Monto de Reembolso"),
        {[this] { return no_es_numero(edtReembolso); }, "El reembolso no es un numero valido", edtReembolso},
    };
    // The freight panel checks its own fields; adding its list here lets the window treat both
    // panels as one.
    agrego_chequeos(r, flete->chequeos());
    agrego_chequeos(r, {
                           {[this] { return !campos_crt::fecha_valida(fecha_emision); }, "Fecha de Emision Incorrecta",
                            fecha_emision},
                           {[this] { return !campos_crt::fecha_valida(fecha_carga); }, "Fecha de Carga Incorrecta",
                            fecha_carga},
                       });
    return r;
}
