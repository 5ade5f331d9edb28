#include "documents/ui/frm_crt.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include "core/empresa_def.h"
#include "core/fechas.h"
#include "core/mensajes.h"
#include "core/numeros.h"
#include "core/page_buffer.h"
#include "core/registro.h"
#include "core/ui/botones_dialogo.h"
#include "core/ui/chequeos.h"
#include "core/ui/controles.h"
#include "documents/crt_descripciones.h"
#include "core/ui/ventana_registro.h"
#include "documents/crt.h"
#include "documents/mic.h"
#include "documents/ui/cierre_ventana.h"
#include "documents/ui/panel_crt_adicionales.h"
#include "documents/ui/panel_crt_flete.h"
#include "documents/ui/panel_crt_generales.h"
#include "documents/ui/panel_crt_lineas.h"
#include "documents/ui/panel_crt_partes.h"
#include "masterdata/aduanas.h"
#include "masterdata/ciudades.h"
#include "masterdata/clientes.h"
#include "masterdata/empresas.h"
#include "masterdata/paises.h"
#include "masterdata/prorrateos.h"

namespace {

constexpr int kPaisLocal = 858;
constexpr int kDolar = 840;

RearmoImpresionCrt &rearmo_instalado()
{
    static RearmoImpresionCrt r;
    return r;
}

QString importe(double v) { return formateo_fijo(v, 2, 15); }
QString porcentaje(double v) { return formateo_fijo(v, 2, 5); }
double numero_de(const QLineEdit *e) { return val_real(e->text()); }
// Empty (0) or a number as a whole; the window's checks refuse anything else.
bool no_es_numero(const QLineEdit *e)
{
    bool ok = false;
    val_real(e->text(), &ok);
    return !ok && !e->text().trimmed().isEmpty();
}

// A date typed as dd/MM/yyyy; 0 when it is none or not a real date.
double fecha_de(const QLineEdit *e)
{
    const double d = leo_fecha_pantalla(e->text());
    return d < 10 ? 0 : d;
}

// Empty or a real dd/MM/yyyy date.
bool fecha_valida(const QLineEdit *e)
{
    bool ok = false;
    leo_fecha_pantalla(e->text(), &ok);
    return ok;
}

void marco(QCheckBox *c, bool v) { c->setChecked(v); }

bool vacio(const QComboBox *c) { return texto_elegido(c).isEmpty(); }

}  // namespace

void instalo_rearmo_impresion_crt(RearmoImpresionCrt rearmo) { rearmo_instalado() = std::move(rearmo); }

TFrm_Crt::TFrm_Crt(QWidget *parent) : QDialog(parent)
{
    setObjectName("Frm_Crt");
    setWindowTitle("CRT");
    numero = edit_mayusculas(this, "numero", tabla_crt().largo("numero"));
    empresa = lista(this, "empresa");
    peligro = casilla(this, "peligro", "Mercaderia Peligrosa");
    paginas = creo_control<QTabWidget>(this, "paginas");
    generales = new Panel_crt_generales(paginas);
    adicionales = new Panel_crt_adicionales(paginas);
    paginas->addTab(generales, "Datos Generales");
    paginas->addTab(adicionales, "Datos Adicionales");

    auto *cabezal = new QHBoxLayout;
    auto *f1 = formulario({{"Nro de CRT:", numero}});
    auto *f2 = formulario({{"Empresa:", empresa}});
    cabezal->addLayout(f1, 2);
    cabezal->addLayout(f2, 3);
    cabezal->addWidget(peligro);
    auto *v = new QVBoxLayout;
    v->addLayout(cabezal);
    v->addWidget(paginas, 1);
    coloco_formulario(this, v, ok, BitBtn2, {.aceptar = "ok", .cancelar = "BitBtn2"});
    resize(820, 700);

    Panel_crt_partes *p = partes();
    Panel_crt_flete *fl = flete();
    fl->flete = [this] { return numero_de(generales->edtMontoFlete); };

    // Creation: the own companies with the default one chosen.
    if (::empresa) {
        ::empresa->cargo_combo(empresa);
        ordeno_combo(empresa);
    }
    selecciono_texto(empresa, empresa_def);
    if (empresa->count() == 1)
        empresa->setCurrentIndex(0);
    paginas->setCurrentIndex(0);
    adicionales->lleno_condiciones(hoy());

    connect(empresa, &QComboBox::currentIndexChanged, this, [this] { salida_empresa(); });
    connect(p, &Panel_crt_partes::pais_embarque_cambio, this,
            [this](int pais) { Panel_crt_adicionales::lleno_aduanas(adicionales->zezezi_origen, pais); });
    connect(p, &Panel_crt_partes::pais_destino_cambio, this,
            [this](int pais) { Panel_crt_adicionales::lleno_aduanas(adicionales->zezezi_destino, pais); });
    // Leaving the destination country renumbers.
    connect(p->pais_destino, &QComboBox::activated, this, [this] { armo_numero_crt(true); });
    connect(p, &Panel_crt_partes::cambio, this, &TFrm_Crt::reviso_cambios);
    connect(generales->lineas, &Panel_crt_lineas::cambio, this, [this] { cambio_datos = true; });
    for (QComboBox *c : {generales->prorrateo_flete, generales->prorrateo_seguro})
        connect(c, &QComboBox::currentIndexChanged, this, &TFrm_Crt::reviso_cambios);
    for (QLineEdit *e : {generales->edtMontoFlete, generales->edtMontoSeguro})
        connect(e, &QLineEdit::textChanged, this, &TFrm_Crt::reviso_cambios);
    connect(peligro, &QCheckBox::toggled, this, &TFrm_Crt::reviso_cambios);
    connect(fl, &Panel_crt_flete::internacional_en_origen, this,
            [this] { adicionales->lugar_flete->setText(adicionales->lugar_emision->text()); });
    connect(fl, &Panel_crt_flete::internacional_en_destino, this, [this, p] {
        adicionales->lugar_flete->setText(p->destino->currentText() + " - " + p->pais_destino->currentText());
    });
    connect(generales->sbVerPDF, &QToolButton::clicked, this, [this] {
        if (!CaminoPDF.isEmpty())
            TPageBuffer::abro_archivo(CaminoPDF);
    });
    connect(ok, &QPushButton::clicked, this, &TFrm_Crt::okClick);
    sigo_ediciones(this, [this] { editado_ = true; });

    salida_empresa();
}

void TFrm_Crt::reject()
{
    if (cierro_sin_guardar(editado(), [this] { okClick(); }))
        QDialog::reject();
}

void TFrm_Crt::keyPressEvent(QKeyEvent *e)
{
    if (!cierro_lista_abierta(this, e))
        QDialog::keyPressEvent(e);
}

Panel_crt_partes *TFrm_Crt::partes() const { return generales->partes; }
Panel_crt_flete *TFrm_Crt::flete() const { return adicionales->flete; }

void TFrm_Crt::salida_empresa()
{
    const int cod = ::empresa ? ::empresa->doy_codigo(texto_elegido(empresa)) : 0;
    if (cod == empresaAnterior)
        return;
    empresaAnterior = cod;
    armo_numero_crt(false);
}

void TFrm_Crt::armo_numero_crt(bool cambioDesdePaisDestino)
{
    if (!alta || !::empresa)
        return;
    const int embarque = partes()->cod_pais_embarque();
    if (embarque > 0 && embarque != kPaisLocal)
        return;
    const int emp = ::empresa->doy_codigo(texto_elegido(empresa));
    const int destino = partes()->cod_pais_destino();
    if (emp <= 0)
        return;
    cargando = true;
    ::empresa->cargo(emp);
    int n0 = 0, n1 = 0;
    const QString t0 = ::empresa->doyNumeroFormateadoPorEmpresaPais("CRT", 0, n0);
    const QString t1 = ::empresa->doyNumeroFormateadoPorEmpresaPais("CRT", destino, n1);
    if (n0 > 0 || n1 > 0) {
        cambiarNumero = true;
        const bool del_destino = !t1.isEmpty();
        if (crt)
            crt->numero_automatico = del_destino ? n1 : n0;
        numero->setText(del_destino ? t1 : t0);
    } else if (cambiarNumero) {
        cambiarNumero = false;
        if (!cambioDesdePaisDestino)
            numero->clear();
    }
    cargando = false;
}

void TFrm_Crt::Cargo_Form(bool mostrarAfectaciones)
{
    crt_t &c = *crt;
    Panel_crt_partes *p = partes();
    Panel_crt_adicionales *a = adicionales;
    cargando = true;
    flete()->cargando = true;

    if (!alta && mostrarAfectaciones && mic) {
        const QString mics = mic->doy_mic_por_crt_afectado(c.Codigo);
        if (!mics.isEmpty()) {
            muestro_informacion("Crt afectado en los Mic: \r" + mics + ".");
            if (c.afectado_a_mic_numerado(c.Codigo) && c.imagen != 0)
                generales->imagen->setEnabled(false);
        }
    }
    generales->lineas->lineas_en_mics = c.Codigo > 0 ? c.lineas_en_mics(c.Codigo) : QSet<int>{};

    numero->setText(c.Numero);
    if (::empresa)
        selecciono_texto(empresa, ::empresa->doy_nombre(c.empresa));
    selecciono_texto(p->pais_embarque, c.PaisOrigen > 0 ? nombre_pais(c.PaisOrigen) : QString());
    p->cambio_pais_embarque();
    p->selecciono_cliente(p->remitente, p->chkRemitente, c.remitente);
    selecciono_texto(p->pais_destino, c.PaisDestino > 0 ? nombre_pais(c.PaisDestino) : QString());
    p->cambio_pais_destino();
    p->selecciono_cliente(p->destinatario, p->chkDestinatario, c.destinatario);
    p->selecciono_cliente(p->consignatario, p->chkConsignatario, c.consignatario);
    p->selecciono_cliente(p->notificar, p->chkTodosNotificar, c.notificar);

    selecciono_texto(p->destino, Ciudades ? Ciudades->Doy_nombre(c.destino) : QString());
    peligro->setChecked(c.peligrosa);
    p->transito->setChecked(c.transito);
    p->panel_transito->setVisible(c.transito);
    selecciono_texto(p->dest_transito, clientes && c.destinatario_transito > 0
                                           ? clientes->doy_nombre(c.destinatario_transito)
                                           : QString());

    generales->edtMontoFlete->setText(importe(c.Monto_Flete));
    generales->edtMontoSeguro->setText(importe(c.Monto_Seguro));
    a->edtFleteExt->setText(importe(c.flete_externo));
    a->edtReembolso->setText(importe(c.reembolso));
    a->edtfact->setText(c.factura);
    Panel_crt_flete *fl = flete();
    fl->edtPorCru->setText(porcentaje(c.porc_cruce));
    fl->edtporNac->setText(porcentaje(c.porc_nacional));
    fl->edtporInt->setText(porcentaje(c.porc_internacional));
    fl->SpeedButton4Click();

    generales->imagen->setText(QString::number(c.imagen));
    if (prorrateos) {
        selecciono_texto(generales->prorrateo_flete, prorrateos->doy_nombre(c.Prorrateo_Flete));
        selecciono_texto(generales->prorrateo_seguro, prorrateos->doy_nombre(c.Prorrateo_Seguro));
    }
    if (aduanas) {
        selecciono_texto(a->zezezi_destino, aduanas->doy_Nombre(c.zezezi_destino));
        selecciono_texto(a->zezezi_origen, aduanas->doy_Nombre(c.zezezi_origen));
    }

    // Payer boxes, each running its handler; then the stored leg amounts.
    marco(fl->chkDestinoCru, c.pagdestinocru);
    marco(fl->chkOrigenCru, c.pagorigencru);
    marco(fl->chkDestinoNac, c.pagdestinonac);
    marco(fl->chkOrigenNac, c.pagorigennac);
    marco(fl->chkDestinoLim, c.pagdestinoint);
    marco(fl->chkOrigenLim, c.pagorigenint);
    if (fl->chkDestinoCru->isChecked())
        fl->edtValCru->setText(importe(c.val_cru_dest));
    if (fl->chkOrigenCru->isChecked())
        fl->edtValCru->setText(importe(c.val_cru_or));
    if (fl->chkOrigenNac->isChecked())
        fl->edtValNac->setText(importe(c.val_nac_or));
    if (fl->chkDestinoNac->isChecked())
        fl->edtValNac->setText(importe(c.val_nac_dest));
    if (fl->chkOrigenLim->isChecked())
        fl->edtValInt->setText(importe(c.val_int_or));
    if (fl->chkDestinoLim->isChecked())
        fl->edtValInt->setText(importe(c.val_int_dest));

    a->lugar_emision->setText(c.lugar_emision);
    a->lugar_carga->setText(c.lugar_carga);
    a->lugar_flete->setText(c.lugar_flete);
    if (c.fecha_carga > 10)
        a->fecha_carga->setText(fecha_a_pantalla(c.fecha_carga));
    if (c.fecha_emision > 10) {
        a->fecha_emision->setText(fecha_a_pantalla(c.fecha_emision));
        a->lleno_condiciones(c.fecha_emision);
    } else {
        a->lleno_condiciones(hoy());
    }
    selecciono_texto(a->condicion, c.condicion);

    generales->lineas->refresco();
    selecciono_texto(a->pais_origen, c.origen_mercaderia > 0 ? nombre_pais(c.origen_mercaderia) : QString());

    cargando = false;
    fl->cargando = false;
    generales->PanelPDF->setVisible(!CaminoPDF.isEmpty());
    salida_empresa();
}

void TFrm_Crt::reviso_cambios()
{
    if (cargando || cambio_datos || !crt)
        return;
    const crt_t &c = *crt;
    const Panel_crt_partes *p = partes();
    const int pf = prorrateos ? prorrateos->doy_codigo(texto_elegido(generales->prorrateo_flete)) : 0;
    const int ps = prorrateos ? prorrateos->doy_codigo(texto_elegido(generales->prorrateo_seguro)) : 0;
    cambio_datos = Panel_crt_partes::cod_cliente(p->remitente) != c.remitente ||
                   Panel_crt_partes::cod_cliente(p->destinatario) != c.destinatario ||
                   Panel_crt_partes::cod_cliente(p->consignatario) != c.consignatario ||
                   Panel_crt_partes::cod_cliente(p->notificar) != c.notificar ||
                   Panel_crt_partes::cod_cliente(p->dest_transito) != c.destinatario_transito ||
                   p->cod_destino() != c.destino || p->cod_pais_embarque() != c.PaisOrigen ||
                   p->cod_pais_destino() != c.PaisDestino ||
                   qRound64(numero_de(generales->edtMontoFlete) * 100) != qRound64(c.Monto_Flete * 100) ||
                   qRound64(numero_de(generales->edtMontoSeguro) * 100) != qRound64(c.Monto_Seguro * 100) ||
                   pf != c.Prorrateo_Flete || ps != c.Prorrateo_Seguro || peligro->isChecked() != c.peligrosa ||
                   p->transito->isChecked() != c.transito;
}

std::vector<Chequeo> TFrm_Crt::chequeos()
{
    Panel_crt_partes *p = partes();
    const auto al_frente = [this] { paginas->setCurrentIndex(0); };
    const auto adicionales_al_frente = [this] { paginas->setCurrentIndex(1); };
    return {
        {[this] { return numero->text().trimmed().isEmpty(); }, "CRT debe tener Numero", numero, al_frente},
        {[this] {
             const int cod = ::empresa ? ::empresa->doy_codigo(texto_elegido(empresa)) : 0;
             if (cod <= 0)
                 return true;
             crt->empresa = cod;
             return false;
         },
         "Debe Declararse Empresa", empresa, al_frente},
        {[this] { return crt->existe(numero->text().trimmed(), crt->empresa, crt->Codigo); },
         "Numero de CRT ya existe para esa empresa", numero, al_frente},
        {[=] { return vacio(p->remitente); }, "CRT debe tener Remitente", p->remitente, al_frente},
        {[=] { return vacio(p->destinatario); }, "CRT debe tener Destinatario", p->destinatario, al_frente},
        {[=] { return vacio(p->destino); }, "CRT debe tener Ciudad de Destino", p->destino, al_frente},
        {[this] { return no_es_numero(generales->edtMontoFlete); }, "El monto flete no es un numero valido",
         generales->edtMontoFlete, al_frente},
        {[this] { return no_es_numero(generales->edtMontoSeguro); }, "El monto seguro no es un numero valido",
         generales->edtMontoSeguro, al_frente},
        {[] { return crt->Count() == 0; }, "CRT debe tener al menos una linea", nullptr, al_frente},
        {[this] {
             crt->peligrosa = peligro->isChecked();
             crt->Monto_Flete = numero_de(generales->edtMontoFlete);
             return crt->hay_lineas_con_bultos_cero();
         },
         "Existen Lineas del Crt con Bultos 0", nullptr, al_frente},
        {[] { return crt->Monto_Flete <= 0; }, "El valor en monto flete no es valido", generales->edtMontoFlete,
         al_frente},
        {[this] {
             crt->Monto_Seguro = numero_de(generales->edtMontoSeguro);
             return vacio(generales->prorrateo_flete);
         },
         "Debe indicar el metodo de Prorrateo de Flete", generales->prorrateo_flete, al_frente},
        {[this] { return vacio(generales->prorrateo_seguro); }, "Debe indicar el metodo de Prorrateo de Seguro",
         generales->prorrateo_seguro, al_frente},
        {[this] { return no_es_numero(adicionales->edtFleteExt); }, "El flete externo no es un numero valido",
         adicionales->edtFleteExt, adicionales_al_frente},
        {[this] { return no_es_numero(adicionales->edtReembolso); }, "El reembolso no es un numero valido",
         adicionales->edtReembolso, adicionales_al_frente},
        {[this] { return no_es_numero(flete()->edtPorCru); }, "El porcentaje de cruce no es un numero valido",
         flete()->edtPorCru, adicionales_al_frente},
        {[this] { return no_es_numero(flete()->edtporNac); }, "El porcentaje nacional no es un numero valido",
         flete()->edtporNac, adicionales_al_frente},
        {[this] { return no_es_numero(flete()->edtporInt); }, "El porcentaje internacional no es un numero valido",
         flete()->edtporInt, adicionales_al_frente},
        {[this] { return no_es_numero(flete()->edtValCru); }, "El valor de cruce no es un numero valido",
         flete()->edtValCru, adicionales_al_frente},
        {[this] { return no_es_numero(flete()->edtValNac); }, "El valor nacional no es un numero valido",
         flete()->edtValNac, adicionales_al_frente},
        {[this] { return no_es_numero(flete()->edtValInt); }, "El valor internacional no es un numero valido",
         flete()->edtValInt, adicionales_al_frente},
        {[this] { return !fecha_valida(adicionales->fecha_emision); }, "Fecha de Emision Incorrecta",
         adicionales->fecha_emision, adicionales_al_frente},
        {[this] { return !fecha_valida(adicionales->fecha_carga); }, "Fecha de Carga Incorrecta",
         adicionales->fecha_carga, adicionales_al_frente},
        // A new CRT's number goes to its company's numbering; a number that
        // does not follow the company's format is saved only when the user
        // says so.
        {[=, this] {
             numeracion_ = Numeraciones_t::Avance::SinCambio;
             if (!alta || !::empresa)
                 return false;
             ::empresa->cargo(crt->empresa);
             const QString texto = numero->text().trimmed();
             numeracion_ = ::empresa->Numeraciones.avanzo("CRT", texto, crt->numero_automatico, p->cod_pais_destino());
             return numeracion_ == Numeraciones_t::Avance::NoCumple &&
                    !pregunto_error(texto + " no cumple el formato establecido. ¿Desea continuar?");
         },
         QString(), nullptr, al_frente},
    };
}

void TFrm_Crt::copio_a_crt()
{
    crt_t &c = *crt;
    const Panel_crt_partes *p = partes();
    const Panel_crt_adicionales *a = adicionales;
    const Panel_crt_flete *fl = flete();
    c.Numero = numero->text().trimmed();
    c.remitente = Panel_crt_partes::cod_cliente(p->remitente);
    c.destinatario = Panel_crt_partes::cod_cliente(p->destinatario);
    c.consignatario = Panel_crt_partes::cod_cliente(p->consignatario);
    c.notificar = Panel_crt_partes::cod_cliente(p->notificar);
    c.PaisOrigen = p->cod_pais_embarque();
    c.PaisDestino = p->cod_pais_destino();
    c.destino = p->cod_destino();
    c.transito = p->transito->isChecked();
    c.destinatario_transito = Panel_crt_partes::cod_cliente(p->dest_transito);
    c.Prorrateo_Flete = prorrateos ? prorrateos->doy_codigo(texto_elegido(generales->prorrateo_flete)) : 0;
    c.Prorrateo_Seguro = prorrateos ? prorrateos->doy_codigo(texto_elegido(generales->prorrateo_seguro)) : 0;
    const QString origen = texto_elegido(a->pais_origen);
    c.origen_mercaderia = origen.isEmpty() ? 0 : codigo_pais(origen);
    c.zezezi_destino =
        aduanas ? aduanas->Doy_Codigo_Por_Nombre_y_Pais(texto_elegido(a->zezezi_destino), c.PaisDestino) : 0;
    c.zezezi_origen =
        aduanas ? aduanas->Doy_Codigo_Por_Nombre_y_Pais(texto_elegido(a->zezezi_origen), c.PaisOrigen) : 0;
    c.lugar_emision = a->lugar_emision->text();
    c.fecha_emision = fecha_de(a->fecha_emision);
    c.lugar_carga = a->lugar_carga->text();
    c.lugar_flete = a->lugar_flete->text();
    c.fecha_carga = fecha_de(a->fecha_carga);
    c.condicion = a->condicion->currentText();
    c.flete_externo = numero_de(a->edtFleteExt);
    c.reembolso = numero_de(a->edtReembolso);
    c.factura = a->edtfact->text();
    c.porc_cruce = numero_de(fl->edtPorCru);
    c.porc_nacional = numero_de(fl->edtporNac);
    c.porc_internacional = numero_de(fl->edtporInt);
    c.pagorigencru = fl->chkOrigenCru->isChecked();
    c.pagdestinocru = fl->chkDestinoCru->isChecked();
    c.pagorigennac = fl->chkOrigenNac->isChecked();
    c.pagdestinonac = fl->chkDestinoNac->isChecked();
    c.pagorigenint = fl->chkOrigenLim->isChecked();
    c.pagdestinoint = fl->chkDestinoLim->isChecked();
    c.monedaFlete = kDolar;
    c.monedaSeguro = kDolar;

    // Leg amounts on the payer's side; a leg without payer keeps what it had.
    const auto tramo = [](bool origen, bool destino, double valor, double &o, double &d) {
        if (destino) {
            d = valor;
            o = 0;
        } else if (origen) {
            o = valor;
            d = 0;
        }
    };
    tramo(c.pagorigencru, c.pagdestinocru, numero_de(fl->edtValCru), c.val_cru_or, c.val_cru_dest);
    tramo(c.pagorigennac, c.pagdestinonac, numero_de(fl->edtValNac), c.val_nac_or, c.val_nac_dest);
    tramo(c.pagorigenint, c.pagdestinoint, numero_de(fl->edtValInt), c.val_int_or, c.val_int_dest);

    c.imagen = val_entero(generales->imagen->text());
    c.fecha_creado = c.fecha_emision != 0 ? c.fecha_emision : ahora();
}

void TFrm_Crt::okClick()
{
    if (!crt || !verifico(chequeos()))
        return;
    copio_a_crt();
    // A new CRT takes its number from its company's counter inside its own
    // save: the proposal becomes the counter's next number, a number typed
    // above it moves the counter up to it.
    empresa_t *e = ::empresa;
    const int cod_empresa = crt->empresa;
    const QString texto = crt->Numero;
    const int propuesto = crt->numero_automatico;
    const int pais = crt->PaisDestino;
    const bool numerar = alta && e && numeracion_ != Numeraciones_t::Avance::NoCumple;
    if (!crt->salvo({}, [=] {
            if (numerar)
                crt->Numero = e->Numeraciones.numero_en_la_transaccion(cod_empresa, "CRT", pais, texto, propuesto);
        }))
        return;  // the save showed why; the window keeps what was typed
    empresa_def = empresa->currentText();
    rearmo_impresion();
    accept();
}

void TFrm_Crt::rearmo_impresion()
{
    const RearmoImpresionCrt &rearmo = rearmo_instalado();
    if (!rearmo)
        return;
    if (!alta && leo_entero_registro("PREGUNTO_ARMADO") == 1 && !pregunto_confirmacion("¿Desea rearmar la impresión?"))
        return;
    try {
        rearmo(*crt);
    } catch (const std::exception &e) {
        // The CRT is stored; only its print values are missing.
        muestro_fallo("No se pudo rearmar la impresión del CRT.", e);
    }
}
