/*
 * Builds the window that edits one CRT, proposes its number and stores it. The constructor fills
 * the lists before wiring the signals, then Cargo_Form copies the CRT into the controls while the
 * loading flags hold back change tracking. On OK, chequeos, copio_a_crt and guardo go to acepto,
 * and the print values are rebuilt once it succeeds. The steps share state: the checks already
 * write the company into crt_ and leave the numbering result in numeracion_, and guardo relies on
 * both. The member empresa is the combo box, while ::empresa is the global company table, which
 * may be null.
 */
#include "documents/ui/frm_crt.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include "core/ajustes.h"
#include "core/empresa_def.h"
#include "core/fechas.h"
#include "core/mensajes.h"
#include "core/numeros.h"
#include "core/page_buffer.h"
#include "core/ui/botones_dialogo.h"
#include "core/ui/chequeos.h"
#include "core/ui/controles.h"
#include "core/ui/lleno_controles.h"
#include "core/ui/ventana_registro.h"
#include "documents/crt.h"
#include "documents/crt_descripciones.h"
#include "documents/envio_en_curso.h"
#include "documents/mic.h"
#include "documents/ui/campos_crt.h"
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

// An embarkation country known to differ from this code stops automatic numbering in
// armo_numero_crt.
constexpr int kPaisLocal = 858;

// Holds the installed callback in a function-local static, so it is constructed on first use
// whatever the start-up order. Until something is installed it is an empty std::function, which
// rearmo_impresion tests before calling.
RearmoImpresionCrt &rearmo_instalado()
{
    static RearmoImpresionCrt r;
    return r;
}

}  // namespace

void instalo_rearmo_impresion_crt(RearmoImpresionCrt rearmo) { rearmo_instalado() = std::move(rearmo); }

// Keeps a reference to c, so the CRT must outlive the window. The widgets are created first, then
// laid out, filled and connected; filling the company list before its connection keeps
// salida_empresa from running for each intermediate selection.
TFrm_Crt::TFrm_Crt(crt_t &c, QWidget *parent) : TVentanaRegistro(parent), crt_(c)
{
    setObjectName("Frm_Crt");
    setWindowTitle("CRT");
    numero = edit_mayusculas(this, "numero", tabla_crt().largo("numero"));
    empresa = lista(this, "empresa");
    peligro = casilla(this, "peligro", "Mercaderia Peligrosa");
    paginas = creo_control<QTabWidget>(this, "paginas");
    generales = new Panel_crt_generales(c, paginas);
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
    // The freight panel sits on the other tab, so it gets a callback that reads the amount from
    // the general tab at the moment it is asked for, not a copy that would go stale.
    fl->flete = [this] { return campos_crt::numero_de(generales->edtMontoFlete); };

    // Creation: the own companies with the default one chosen.
    if (::empresa) {
        lleno_combo(empresa, ::empresa->opciones());
        ordeno_combo(empresa);
    }
    selecciono_texto(empresa, empresa_def);
    // With a single company there is nothing to choose, so it is selected even when the default
    // name matches nothing.
    if (empresa->count() == 1)
        empresa->setCurrentIndex(0);
    paginas->setCurrentIndex(0);
    adicionales->lleno_condiciones(hoy());

    connect(empresa, &QComboBox::currentIndexChanged, this, [this] { salida_empresa(); });
    // The offices offered for origin and destination depend on the country chosen in the parties
    // panel, so each country change refills its own list.
    connect(p, &Panel_crt_partes::pais_embarque_cambio, this,
            [this](int pais) { Panel_crt_adicionales::lleno_aduanas(adicionales->zezezi_origen, pais); });
    connect(p, &Panel_crt_partes::pais_destino_cambio, this,
            [this](int pais) { Panel_crt_adicionales::lleno_aduanas(adicionales->zezezi_destino, pais); });
    // Leaving the destination country renumbers.
    connect(p->pais_destino, &QComboBox::activated, this, [this] { armo_numero_crt(true); });
    connect(p, &Panel_crt_partes::cambio, this, &TFrm_Crt::reviso_cambios);
    connect(generales->lineas, &Panel_crt_lineas::cambio, this, [this] { cambio_datos = true; });
    // These signals also fire when code fills the controls; reviso_cambios ignores them while
    // cargando is set.
    for (QComboBox *c : {generales->prorrateo_flete, generales->prorrateo_seguro})
        connect(c, &QComboBox::currentIndexChanged, this, &TFrm_Crt::reviso_cambios);
    for (QLineEdit *e : {generales->edtMontoFlete, generales->edtMontoSeguro})
        connect(e, &QLineEdit::textChanged, this, &TFrm_Crt::reviso_cambios);
    connect(peligro, &QCheckBox::toggled, this, &TFrm_Crt::reviso_cambios);
    connect(fl, &Panel_crt_flete::internacional_en_origen, this,
            [this] { adicionales->lugar_flete->setText(adicionales->lugar_emision->text()); });
    // The place of freight becomes the destination city and its country joined by a dash, as in
    // "City - Country". It is copied when the signal arrives and does not follow later changes by
    // itself.
    connect(fl, &Panel_crt_flete::internacional_en_destino, this, [this, p] {
        adicionales->lugar_flete->setText(p->destino->currentText() + " - " + p->pais_destino->currentText());
    });
    connect(generales->sbVerPDF, &QToolButton::clicked, this, [this] {
        if (!CaminoPDF.isEmpty())
            TPageBuffer::abro_archivo(CaminoPDF);
    });
    connect(ok, &QPushButton::clicked, this, &TFrm_Crt::okClick);
    sigo_cambios();

    // The initial company was selected before the signal was connected, so its number is requested
    // by hand. alta still has its initial value true here; for a stored CRT, Cargo_Form later puts
    // the stored number over the proposal.
    salida_empresa();
}

Panel_crt_partes *TFrm_Crt::partes() const { return generales->partes; }
Panel_crt_flete *TFrm_Crt::flete() const { return adicionales->flete; }

// Renumbers when the company really changes. empresaAnterior starts at 0, so having no company
// chosen counts as no change, and a second call with the same company leaves a number typed
// meanwhile alone.
void TFrm_Crt::salida_empresa()
{
    const int cod = ::empresa ? ::empresa->doy_codigo(texto_elegido(empresa)) : 0;
    if (cod == empresaAnterior)
        return;
    empresaAnterior = cod;
    armo_numero_crt(false);
}

// Asks the company's numbering twice, for country 0 and for the destination country, and prefers
// the destination's answer when it has text. If the destination gives no text and country 0 gives
// 57, then 57 is proposed. It does nothing for a stored CRT. The argument is true when the user
// has picked another destination country, in which case a missing number does not clear the field.
void TFrm_Crt::armo_numero_crt(bool cambioDesdePaisDestino)
{
    if (!alta || !::empresa)
        return;
    // A country code of 0 or less means none is chosen yet, and numbering still goes ahead; a
    // known country has to be the local one.
    const int embarque = partes()->cod_pais_embarque();
    if (embarque > 0 && embarque != kPaisLocal)
        return;
    const int emp = ::empresa->doy_codigo(texto_elegido(empresa));
    const int destino = partes()->cod_pais_destino();
    if (emp <= 0)
        return;
    // Marks the window as loading while the number is written, so that reviso_cambios does not
    // take it for a user edit. The company's record must be loaded before its formats are asked
    // for.
    cargando = true;
    ::empresa->cargo(emp);
    int n0 = 0, n1 = 0;
    const QString t0 = ::empresa->doyNumeroFormateadoPorEmpresaPais("CRT", 0, n0);
    const QString t1 = ::empresa->doyNumeroFormateadoPorEmpresaPais("CRT", destino, n1);
    if (n0 > 0 || n1 > 0) {
        cambiarNumero = true;
        const bool del_destino = !t1.isEmpty();
        // The counter value and the text shown must come from the same source, because guardo
        // later passes both to the numbering.
        crt_.numero_automatico = del_destino ? n1 : n0;
        numero_propuesto_ = del_destino ? t1 : t0;
        numero->setText(numero_propuesto_);
    } else if (cambiarNumero) {
        // The field is emptied once when numbering stops being available. With the flag now false,
        // later calls leave alone what the user types, until another proposal sets it again.
        cambiarNumero = false;
        if (!cambioDesdePaisDestino)
            numero->clear();
    }
    cargando = false;
}

std::vector<PanelDocumento<crt_t> *> TFrm_Crt::paneles() const { return {generales, adicionales}; }

// Fills the window from crt_. Both loading flags stay set until the panels have shown their data,
// so the stored values do not count as changes. alta and CaminoPDF must be set before the call,
// since both are read here.
void TFrm_Crt::Cargo_Form(bool mostrarAfectaciones)
{
    const crt_t &c = crt_;
    cargando = true;
    flete()->cargando = true;

    // For a stored CRT, names the MICs that carry it. If one of them is numbered and the CRT has
    // an image, the image field is locked.
    if (!alta && mostrarAfectaciones && mic) {
        const QString mics = mic->doy_mic_por_crt_afectado(c.Codigo);
        if (!mics.isEmpty()) {
            muestro_informacion("Crt afectado en los Mic: \r" + mics + ".");
            if (crt_.afectado_a_mic_numerado(c.Codigo) && c.imagen != 0)
                generales->imagen->setEnabled(false);
        }
    }
    // A CRT without a code is not stored, so no manifest can hold its lines and the set is empty.
    generales->lineas->lineas_en_mics = c.Codigo > 0 ? crt_.lineas_en_mics(c.Codigo) : QSet<int>{};

    numero->setText(c.Numero);
    if (::empresa)
        selecciono_texto(empresa, ::empresa->doy_nombre(c.empresa));
    peligro->setChecked(c.peligrosa);
    // The general tab first: the other tab's offices follow its countries.
    for (PanelDocumento<crt_t> *panel : paneles())
        panel->muestro(c);

    cargando = false;
    flete()->cargando = false;
    generales->PanelPDF->setVisible(!CaminoPDF.isEmpty());
    // Does nothing if selecting the company above has already handled the same code.
    salida_empresa();
}

// Compares the controls with crt_ and raises cambio_datos on the first difference. Once raised,
// the comparison is skipped, so typing the old value back does not lower it.
void TFrm_Crt::reviso_cambios()
{
    if (cargando || cambio_datos)
        return;
    const crt_t &c = crt_;
    const Panel_crt_partes *p = partes();
    const int pf = prorrateos ? prorrateos->doy_codigo(texto_elegido(generales->prorrateo_flete)) : 0;
    const int ps = prorrateos ? prorrateos->doy_codigo(texto_elegido(generales->prorrateo_seguro)) : 0;
    // Amounts are compared as whole hundredths to keep floating-point noise from counting as an
    // edit: 10.004 and 10.00 both become 1000, while 10.01 becomes 1001.
    cambio_datos = Panel_crt_partes::cod_cliente(p->remitente) != c.remitente ||
                   Panel_crt_partes::cod_cliente(p->destinatario) != c.destinatario ||
                   Panel_crt_partes::cod_cliente(p->consignatario) != c.consignatario ||
                   Panel_crt_partes::cod_cliente(p->notificar) != c.notificar ||
                   Panel_crt_partes::cod_cliente(p->dest_transito) != c.destinatario_transito ||
                   p->cod_destino() != c.destino || p->cod_pais_embarque() != c.PaisOrigen ||
                   p->cod_pais_destino() != c.PaisDestino ||
                   qRound64(campos_crt::numero_de(generales->edtMontoFlete) * 100) != qRound64(c.Monto_Flete * 100) ||
                   qRound64(campos_crt::numero_de(generales->edtMontoSeguro) * 100) != qRound64(c.Monto_Seguro * 100) ||
                   pf != c.Prorrateo_Flete || ps != c.Prorrateo_Seguro || peligro->isChecked() != c.peligrosa ||
                   p->transito->isChecked() != c.transito;
}

// Builds the checks in dependency order. Some have side effects: the company check stores its code
// in crt_, which the duplicate check and the numbering check then read, so it has to stay ahead of
// them.
std::vector<Chequeo> TFrm_Crt::chequeos()
{
    const auto al_frente = [this] { paginas->setCurrentIndex(0); };
    std::vector<Chequeo> r{
        {[this] { return numero->text().trimmed().isEmpty(); }, "CRT debe tener Numero", numero, al_frente},
        {[this] {
             // A true result means the check fails. On success the code goes into crt_ at once,
             // before copio_a_crt runs.
             const int cod = ::empresa ? ::empresa->doy_codigo(texto_elegido(empresa)) : 0;
             if (cod <= 0)
                 return true;
             crt_.empresa = cod;
             return false;
         },
         "Debe Declararse Empresa", empresa, al_frente},
        // The company's next number is taken when the CRT is saved: only a
        // number typed by hand is refused because it exists.
        repetido({[this] {
                      const QString t = numero->text().trimmed();
                      return !(alta && t == numero_propuesto_) && crt_.existe(t, crt_.empresa, crt_.Codigo);
                  },
                  "Numero de CRT ya existe para esa empresa", numero, al_frente}),
    };
    agrego_chequeos(r, en_pagina(generales->chequeos(), al_frente));
    agrego_chequeos(r, en_pagina(adicionales->chequeos(), [this] { paginas->setCurrentIndex(1); }));
    // A new CRT's number goes to its company's numbering; a number that does
    // not follow the company's format is saved only when the user says so.
    r.push_back({[this] {
                     // Reset on each attempt, so the result of an earlier OK does not decide how
                     // this save is numbered.
                     numeracion_ = Numeraciones_t::Avance::SinCambio;
                     if (!alta || !::empresa)
                         return false;
                     ::empresa->cargo(crt_.empresa);
                     const QString texto = numero->text().trimmed();
                     numeracion_ = ::empresa->Numeraciones.avanzo("CRT", texto, crt_.numero_automatico,
                                                                  partes()->cod_pais_destino());
                     // Fails when the format is not met and the user declines to continue. If the
                     // user accepts, numeracion_ stays at NoCumple and guardo keeps the number as
                     // typed.
                     return numeracion_ == Numeraciones_t::Avance::NoCumple &&
                            !pregunto_error(texto + " no cumple el formato establecido. ¿Desea continuar?");
                 },
                 QString(), nullptr, al_frente});
    return r;
}

void TFrm_Crt::copio_a_crt()
{
    crt_.Numero = numero->text().trimmed();
    crt_.peligrosa = peligro->isChecked();
    for (const PanelDocumento<crt_t> *panel : paneles())
        panel->leo(crt_);
    // Set after the panels have written into crt_; when there is no emission date, the current
    // time takes its place.
    crt_.fecha_creado = crt_.fecha_emision != 0 ? crt_.fecha_emision : ahora();
}

void TFrm_Crt::guardo()
{
    // A new CRT takes its number from its company's counter inside its own
    // save: the proposal becomes the counter's next number, a number typed
    // above it moves the counter up to it.
    empresa_t *e = ::empresa;
    // These copies are taken before the save because the callback replaces crt_.Numero. texto
    // keeps the number the user saw, so that the two can be compared afterwards.
    const int cod_empresa = crt_.empresa;
    const QString texto = crt_.Numero;
    const int propuesto = crt_.numero_automatico;
    const int pais = crt_.PaisDestino;
    const bool numerar = alta && e && numeracion_ != Numeraciones_t::Avance::NoCumple;
    crt_.salvo({}, [=, this] {
        if (numerar)
            crt_.Numero = e->Numeraciones.numero_en_la_transaccion(cod_empresa, "CRT", pais, texto, propuesto,
                                                                   [this, cod_empresa](const QString &t) {
                                                                       // Lets the numbering test whether a candidate is
                                                                       // already used by this company; code 0 is passed
                                                                       // because the new CRT has no stored code yet.
                                                                       return crt_.existe(t, cod_empresa, 0);
                                                                   });
    });
    if (numerar && crt_.Numero != texto)
        muestro_informacion("El número " + texto + " fue tomado por otro puesto: el CRT se guardó con el número " +
                            crt_.Numero + ".");
}

// Runs the whole acceptance. When acepto returns false, neither the default company nor the print
// values are touched.
void TFrm_Crt::okClick()
{
    // The save's error names what failed: it is shown as it comes; a send
    // in flight says why, after what was not done.
    const auto guardo_o_digo = [this] {
        try {
            guardo();
        } catch (const EnvioEnCurso &e) {
            const QString n = crt_.Numero.trimmed();
            throw AppError(e.tras(n.isEmpty() ? QStringLiteral("No se guardó el CRT") : "No se guardó el CRT " + n));
        }
    };
    if (!acepto(this, {.chequeos = chequeos(), .copio = [this] { copio_a_crt(); }, .guardo = guardo_o_digo}))
        return;
    // Remembered so that the next CRT window opens with this company selected.
    empresa_def = empresa->currentText();
    rearmo_impresion();
}

// Called after a successful save. A new CRT is rebuilt without asking; for a stored one the
// question appears when the setting is marked, and declining leaves the print values as they are.
void TFrm_Crt::rearmo_impresion()
{
    const RearmoImpresionCrt &rearmo = rearmo_instalado();
    if (!rearmo)
        return;
    if (!alta && ajustes::PREGUNTO_ARMADO.marcado() && !pregunto_confirmacion("¿Desea rearmar la impresión?"))
        return;
    try {
        rearmo(crt_);
    } catch (const std::exception &e) {
        // The CRT is stored; only its print values are missing.
        muestro_fallo("No se pudo rearmar la impresión del CRT.", e);
    }
}
