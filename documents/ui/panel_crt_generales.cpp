/*
 * Builds the general tab and joins its parts: the parties panel, the goods lines panel, and the
 * tab's own image number, freight and insurance amounts and proration lists. Showing and reading a
 * CRT pass through the parties panel first and then handle the tab's own fields. The goods lines
 * work directly on the CRT given to the constructor, so reading has nothing to collect from them.
 * The checks gather the parties' list and add those of the amounts, the image, the lines and the
 * proration kinds.
 */
#include "documents/ui/panel_crt_generales.h"

#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>
#include <QVBoxLayout>

#include "core/numeros.h"
#include "core/ui/chequeo_tecleo.h"
#include "core/ui/controles.h"
#include "core/ui/lleno_controles.h"
#include "documents/crt.h"
#include "documents/ui/campos_crt.h"
#include "documents/ui/panel_crt_lineas.h"
#include "documents/ui/panel_crt_partes.h"
#include "masterdata/prorrateos.h"

namespace {
// Currency code stored for both freight and insurance; the labels of the two fields show U$S and
// the tab offers no choice of currency.
constexpr int kDolar = 840;
}

// Keeps a reference to the CRT and hands the same one to the lines panel, so the CRT must outlive
// this widget.
Panel_crt_generales::Panel_crt_generales(crt_t &c, QWidget *parent) : QWidget(parent), crt_(c)
{
    setObjectName("datos_generales");
    partes = new Panel_crt_partes(this);
    lineas = new Panel_crt_lineas(c, this);
    imagen = edit_entero(this, "imagen", 10);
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
    // The button is a child of this panel and disappears with it. Loading a CRT does not change
    // its visibility, so whoever uses the tab decides when to show it.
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
            lleno_combo(c, prorrateos->nombres());
        // Starts on the first kind, or on no choice when the list is empty, in which case the
        // check on the proration kind reports it.
        c->setCurrentIndex(c->count() > 0 ? 0 : -1);
    }
}

void Panel_crt_generales::muestro(const crt_t &c)
{
    partes->muestro(c);
    edtMontoFlete->setText(campos_crt::importe(c.Monto_Flete));
    edtMontoSeguro->setText(campos_crt::importe(c.Monto_Seguro));
    imagen->setText(QString::number(c.imagen));
    // Without the catalogue, codes cannot be turned into names and both lists keep their current
    // choice.
    if (prorrateos) {
        selecciono_texto(prorrateo_flete, prorrateos->doy_nombre(c.Prorrateo_Flete));
        selecciono_texto(prorrateo_seguro, prorrateos->doy_nombre(c.Prorrateo_Seguro));
    }
    // The lines panel ignores this argument and lists the CRT it was built with, so c must be that
    // same CRT for the tab to show one document.
    lineas->muestro(c);
}

void Panel_crt_generales::leo(crt_t &c) const
{
    partes->leo(c);
    // The lists hold names, so the code is looked up again by the chosen text; without the
    // catalogue 0 is stored.
    c.Prorrateo_Flete = prorrateos ? prorrateos->doy_codigo(texto_elegido(prorrateo_flete)) : 0;
    c.Prorrateo_Seguro = prorrateos ? prorrateos->doy_codigo(texto_elegido(prorrateo_seguro)) : 0;
    c.Monto_Flete = campos_crt::numero_de(edtMontoFlete);
    c.Monto_Seguro = campos_crt::numero_de(edtMontoSeguro);
    c.monedaFlete = kDolar;
    c.monedaSeguro = kDolar;
    c.imagen = val_entero(imagen->text());
}

std::vector<Chequeo> Panel_crt_generales::chequeos()
{
    using campos_crt::no_es_numero;
    // The parties' checks come first in the list. The conditions added below capture this and look
    // at the fields and the CRT when they are run, not when the list is built.
    std::vector<Chequeo> r = partes->chequeos();
    agrego_chequeos(
        r,
        {
            chequeo_tecleo(edtMontoFlete, "Monto Flete U$S"),
            {[this] { return no_es_numero(edtMontoFlete); }, "El monto flete no es un numero valido", edtMontoFlete},
            chequeo_tecleo(edtMontoSeguro, "Monto Seguro U$S"),
            {[this] { return no_es_numero(edtMontoSeguro); }, "El monto seguro no es un numero valido", edtMontoSeguro},
            {[this] {
                 // Digits only (the edit keeps letters out), and a number an image can carry.
                 const QString t = imagen->text().trimmed();
                 // Digits alone are not enough: 3000000000 is above 2147483647, the largest int,
                 // so toInt fails and the message applies. An empty field passes.
                 bool ok = false;
                 t.toInt(&ok);
                 return !t.isEmpty() && !ok;
             },
             "La imagen no es un numero valido", imagen},
            {[this] { return crt_.Count() == 0; }, "CRT debe tener al menos una linea"},
            {[this] { return crt_.hay_lineas_con_bultos_cero(); }, "Existen Lineas del Crt con Bultos 0"},
            {[this] { return campos_crt::numero_de(edtMontoFlete) <= 0; }, "El valor en monto flete no es valido",
             edtMontoFlete},
            {[this] { return texto_elegido(prorrateo_flete).isEmpty(); },
             "Debe indicar el metodo de Prorrateo de Flete", prorrateo_flete},
            {[this] { return texto_elegido(prorrateo_seguro).isEmpty(); },
             "Debe indicar el metodo de Prorrateo de Seguro", prorrateo_seguro},
        });
    return r;
}
