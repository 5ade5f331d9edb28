#include "documents/ui/modi_linea.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>

#include "core/ui/chequeos.h"
#include "core/ui/controles.h"
#include "documents/crt.h"
#include "documents/mic_lineas.h"
#include "documents/prorrateo_afectacion.h"
#include "documents/ui/controles_mic.h"
#include "documents/ui/lin_crt.h"
#include "masterdata/bultos.h"
#include "masterdata/monedas.h"

Tmodi_linea::Tmodi_linea(QWidget *parent) : QDialog(parent)
{
    setObjectName("modi_linea");
    setWindowTitle("Modificacion de Linea");
    bultos = edit_numero(this, "bultos");
    peso = edit_numero(this, "peso");
    valor = edit_numero(this, "valor");
    costoflete = edit_numero(this, "costoflete");
    costo_seguro = edit_numero(this, "costo_seguro");
    prorrateo = casilla(this, "prorrateo", "Prorrateo Automatico");
    monedas = lista(this, "monedas");
    tipo_bulto = lista(this, "tipo_bulto");
    cod_bulto = lista(this, "cod_bulto");
    cod_bulto->setMaximumWidth(70);
    coloco_formulario(this,
                      formulario({{"Bultos:", bultos},
                                  {"Peso Bruto:", peso},
                                  {"Valor:", valor},
                                  {"Flete U$S", costoflete},
                                  {"Seguro U$S", costo_seguro},
                                  {"", prorrateo},
                                  {"Moneda:", monedas},
                                  {"Tipo Bulto:", envuelvo(this, con_boton(tipo_bulto, cod_bulto))}}),
                      btnAceptar, btnCancelar);
    connect(btnAceptar, &QPushButton::clicked, this, &Tmodi_linea::okClick);
    if (::monedas)
        ::monedas->cargo_combo(monedas);
    if (::bultos) {
        ::bultos->cargo_combo_nombre(tipo_bulto);
        ::bultos->cargo_combo_codigo(cod_bulto);
    }
    connect(bultos, &QLineEdit::textEdited, this, [this] { edito(Desde::Bultos); });
    connect(peso, &QLineEdit::textEdited, this, [this] { edito(Desde::Peso); });
    connect(valor, &QLineEdit::textEdited, this, [this] { edito(Desde::Valor); });
    connect(costoflete, &QLineEdit::textEdited, this, [this] { modifico = true; });
    connect(costo_seguro, &QLineEdit::textEdited, this, [this] { modifico = true; });
    connect(tipo_bulto, &QComboBox::currentIndexChanged, this, [this] {
        if (cargando || !::bultos)
            return;
        cargando = true;
        selecciono_texto(cod_bulto, ::bultos->doy_codigo(tipo_bulto->currentText()));
        cargando = false;
        modifico = cambio_bulto = true;
    });
    connect(cod_bulto, &QComboBox::currentIndexChanged, this, [this] {
        if (cargando || !::bultos)
            return;
        cargando = true;
        selecciono_texto(tipo_bulto, ::bultos->doy_nombre(cod_bulto->currentText()));
        cargando = false;
        modifico = cambio_bulto = true;
    });
    connect(monedas, &QComboBox::currentIndexChanged, this, [this] {
        if (!cargando)
            modifico = true;
    });
}

void Tmodi_linea::muestro_valores()
{
    bultos->setText(fijo(aux_bultos, 3));
    peso->setText(fijo(aux_pesobruto, 3));
    valor->setText(fijo(aux_valor, 2));
    costoflete->setText(fijo(aux_montoflete, 2));
    costo_seguro->setText(fijo(aux_montoseguro, 2));
}

void Tmodi_linea::cargo_form(int cod_crt)
{
    cargando = true;
    cod_crt_ = cod_crt;
    aux_bultos = lin_Mic->bultos;
    aux_pesobruto = lin_Mic->pesobruto;
    aux_valor = lin_Mic->valor;
    aux_montoflete = lin_Mic->monto_flete;
    aux_montoseguro = lin_Mic->monto_seguro;
    muestro_valores();
    c = nullptr;
    if (crt && crt->cargo(cod_crt))
        c = crt->get_item(lin_Mic->linea - 1);
    // The allocation's own package type and currency; the CRT line's where
    // the allocation has none. A package type outside the catalogue is shown
    // as its code, and kept.
    const QString tipo = !lin_Mic->tipoBulto.isEmpty() ? lin_Mic->tipoBulto : c ? c->tipobulto : QString();
    const int moneda = lin_Mic->moneda != 0 ? lin_Mic->moneda : c ? c->moneda : 0;
    if (::monedas)
        selecciono_texto(monedas, ::monedas->doy_nombre(moneda));
    if (!tipo.isEmpty() && cod_bulto->findText(tipo, Qt::MatchFixedString | Qt::MatchCaseSensitive) < 0)
        cod_bulto->addItem(tipo);
    selecciono_texto(cod_bulto, tipo);
    if (::bultos)
        selecciono_texto(tipo_bulto, ::bultos->doy_nombre(tipo));
    cargando = false;
    modifico = cambio_bulto = false;
}

void Tmodi_linea::edito(Desde desde)
{
    if (cargando)
        return;
    QLineEdit *campo = desde == Desde::Bultos ? bultos : desde == Desde::Peso ? peso : valor;
    const double v = leo_numero(campo->text());
    cargando = true;
    double &propio = desde == Desde::Bultos ? aux_bultos : desde == Desde::Peso ? aux_pesobruto : aux_valor;
    propio = v;
    if (prorrateo->isChecked() && c) {
        // Divisors of 0 leave the other two quantities as they are.
        const double base = desde == Desde::Bultos ? c->bultos : desde == Desde::Peso ? c->pesobruto : c->valor;
        if (base != 0) {
            const double r = v / base;
            if (desde != Desde::Bultos)
                aux_bultos = c->bultos * r;
            if (desde != Desde::Peso)
                aux_pesobruto = c->pesobruto * r;
            if (desde != Desde::Valor)
                aux_valor = c->valor * r;
            if (desde != Desde::Bultos)
                bultos->setText(fijo(aux_bultos, 3));
            if (desde != Desde::Peso)
                peso->setText(fijo(aux_pesobruto, 3));
            if (desde != Desde::Valor)
                valor->setText(fijo(aux_valor, 2));
        }
    }
    calculo_prorrateo();
    cargando = false;
    modifico = true;
}

void Tmodi_linea::calculo_prorrateo()
{
    if (!crt)
        return;
    if (manifiesto) {
        const FleteSeguro fs =
            flete_y_seguro_de_afectacion(*crt, *manifiesto, lin_Mic, aux_pesobruto, aux_bultos, aux_valor);
        aux_montoflete = fs.flete;
        aux_montoseguro = fs.seguro;
    } else {
        aux_montoflete = crt->flete_de_afectacion(aux_pesobruto, aux_bultos, aux_valor, {});
        aux_montoseguro = crt->seguro_de_afectacion(aux_pesobruto, aux_bultos, aux_valor, {});
    }
    costoflete->setText(fijo(aux_montoflete, 2));
    costo_seguro->setText(fijo(aux_montoseguro, 2));
}

std::vector<Chequeo> Tmodi_linea::chequeos()
{
    return {
        {[this] { return !numero_positivo(bultos->text()); }, "Cantidad de Bultos Incorrecta", bultos},
        {[this] { return !numero_positivo(peso->text()); }, "Peso Bruto Incorrecto", peso},
        {[this] { return !numero_opcional(valor->text()); }, "Valor Incorrecto", valor},
        {[this] { return !numero_opcional(costoflete->text()); }, "Flete Incorrecto", costoflete},
        {[this] { return !numero_opcional(costo_seguro->text()); }, "Seguro Incorrecto", costo_seguro},
    };
}

void Tmodi_linea::okClick()
{
    if (!verifico(chequeos()))
        return;
    lin_Mic->monto_flete = leo_numero(costoflete->text());
    lin_Mic->monto_seguro = leo_numero(costo_seguro->text());
    lin_Mic->bultos = aux_bultos;
    lin_Mic->pesobruto = aux_pesobruto;
    lin_Mic->valor = aux_valor;
    // The allocation changes, never the CRT line; a package type or currency
    // is taken only when one is chosen here.
    if (modifico) {
        lin_Mic->operacion = lin_Mic->numerado ? "M" : "A";
        if (cambio_bulto && !texto_elegido(cod_bulto).isEmpty())
            lin_Mic->tipoBulto = texto_elegido(cod_bulto);
        const int moneda = ::monedas ? ::monedas->doy_codigo(texto_elegido(monedas)) : 0;
        if (moneda != 0)
            lin_Mic->moneda = moneda;
    }
    accept();
}
