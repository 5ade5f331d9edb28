/*
 * Edits one manifest, mic_, spread over a header, four tabs and a bottom row. The constructor
 * builds and connects the panels and sets a new manifest's defaults; for a stored one Cargo_form
 * then has the panels show their parts. Panels report changes by signals, and the handlers here
 * carry values between them, such as company to phone or places to itinerary. cargando silences
 * most handlers while code fills the fields, and editado_ records changes for the question on
 * closing. The atiendo_ methods open master data windows over the global records and answer
 * through PedidoMaestro.
 */
#include "documents/ui/frm_manifiestos.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDesktopServices>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QToolButton>
#include <QUrl>
#include <QVBoxLayout>

#include "core/combos.h"
#include "core/config.h"
#include "core/empresa_def.h"
#include "core/fechas.h"
#include "core/mensajes.h"
#include "core/registro_propio.h"
#include "core/textos.h"
#include "core/ui/controles.h"
#include "documents/mic.h"
#include "documents/mic_tablas.h"
#include "documents/ui/cierre_ventana.h"
#include "documents/ui/controles_mic.h"
#include "documents/ui/frm_precintos.h"
#include "documents/ui/panel_mic_cabezal.h"
#include "documents/ui/panel_mic_contenedores.h"
#include "documents/ui/panel_mic_crts.h"
#include "documents/ui/panel_mic_doc_pre.h"
#include "documents/ui/panel_mic_general.h"
#include "documents/ui/panel_mic_oficializacion.h"
#include "documents/ui/panel_mic_paises_paso.h"
#include "documents/ui/panel_mic_ruta.h"
#include "documents/ui/panta_err.h"
#include "masterdata/aduanas.h"
#include "masterdata/camiones.h"
#include "masterdata/chofer.h"
#include "masterdata/ciudades.h"
#include "masterdata/empresas.h"
#include "masterdata/propietarios.h"
#include "masterdata/ruta.h"
#include "masterdata/semis.h"
#include "masterdata/ui/frm_camion.h"
#include "masterdata/ui/frm_chofer.h"
#include "masterdata/ui/frm_ciudad.h"
#include "masterdata/ui/frm_empresa.h"
#include "masterdata/ui/frm_semi.h"

// One function shared by all windows, held in a local static. The reference lets a caller install
// it; until then it is empty, and calling an empty std::function throws, so it has to be tested
// first.
std::function<void(const mic_t &)> &TFrm_Manifiestos::rearmo_impresion()
{
    static std::function<void(const mic_t &)> f;
    return f;
}

// mic_ refers to the caller's manifest, so that object must outlive the window, and changes made
// here land in it directly.
TFrm_Manifiestos::TFrm_Manifiestos(mic_t &m, crt_t &c, QWidget *parent) : QDialog(parent), mic_(m)
{
    setObjectName("Frm_Manifiestos");
    setWindowTitle("Manifiestos");
    cabezal = new panel_mic_cabezal_t(m, this);
    paginas = creo_control<QTabWidget>(this, "paginas");
    tab_general = creo_control<QWidget>(paginas, "tab_general");
    general = new panel_mic_general_t(tab_general);
    general->db = m.db();
    area_crts = new panel_mic_crts_t(m, c, tab_general);
    auto *vg = new QVBoxLayout(tab_general);
    vg->addWidget(general);
    vg->addWidget(area_crts, 1);
    ruta_viaje = new panel_mic_ruta_t(m, paginas);
    tab_ruta = ruta_viaje;
    doc_pre = new panel_mic_doc_pre_t(paginas);
    tab_doc_pre = doc_pre;
    conts = new panel_mic_contenedores_t(m, paginas);
    tab_contenedores = conts;
    paginas->addTab(tab_general, "Datos generales");
    paginas->addTab(tab_ruta, "Ruta del Viaje");
    paginas->addTab(tab_doc_pre, "Documento Precedente");
    paginas->addTab(tab_contenedores, "Contenedores");

    // The bottom panel.
    dna = creo_control<QWidget>(this, "dna");
    nro = edit_texto(dna, "nro", tablas_mic::cabezal().largo("numero_dna"));
    // Starts locked; the rayo button is what enables typing.
    nro->setEnabled(false);
    rayo = creo_control<QToolButton>(dna, "rayo");
    rayo->setText("\u26A1");
    rayo->setToolTip("Habilitar Nro DNA");
    mal = boton(dna, "mal", "&Errores");
    PanelPDF = creo_control<QWidget>(dna, "PanelPDF");
    sbVerPDF = creo_control<QToolButton>(PanelPDF, "sbVerPDF");
    sbVerPDF->setText("Ver PDF original");
    (new QHBoxLayout(PanelPDF))->addWidget(sbVerPDF);
    boton_precintos = boton(dna, "boton_precintos", "Precintos");
    ok = boton(dna, "ok", "Aceptar");
    cancelar = boton(dna, "cancelar", "Cancelar");
    auto *hb = new QHBoxLayout(dna);
    hb->addWidget(new QLabel("Nro DNA:", dna));
    hb->addWidget(nro);
    hb->addWidget(rayo);
    hb->addWidget(mal);
    hb->addWidget(PanelPDF);
    hb->addStretch();
    hb->addWidget(boton_precintos);
    hb->addWidget(ok);
    hb->addWidget(cancelar);

    auto *v = new QVBoxLayout(this);
    v->addWidget(cabezal);
    v->addWidget(paginas, 1);
    v->addWidget(dna);

    resize(980, 720);

    const auto a_general = [this] { paginas->setCurrentWidget(tab_general); };
    cabezal->al_frente = a_general;
    general->al_frente = a_general;
    ruta_viaje->al_frente = [this] { paginas->setCurrentWidget(tab_ruta); };
    // Read from the general panel at each call, so the route panel needs no copy of the countries.
    ruta_viaje->pais_origen = [this] { return pais_origen(); };
    ruta_viaje->pais_destino = [this] { return pais_destino(); };

    // Creation. A stored manifest is shown by Cargo_form, which its caller
    // runs next: the default company and the number proposal are a new
    // manifest's, and reading them for a stored one is wasted.
    alta = mic_.id() == 0;
    cambiarNumero = true;
    empresaAnterior = 0;
    // The signals get connected while cargando is on, so filling lists and defaults does not count
    // as a user change.
    cargando = true;
    lleno_combos();
    conecto();
    CaminoPDF.clear();
    PanelPDF->setVisible(false);
    mal->setVisible(false);
    if (alta) {
        elijo(cabezal->empresa, empresa_def);
        // Called directly because cargando mutes the handler that the selection above would run.
        cambio_empresa();
        completo_fechas();
        cabezal->muestro_fechas(mic_);
        // empresaAnterior is still 0, so a default company counts as a change and asks for a
        // number proposal. Doing it while loading keeps the number field's handler from resetting
        // numero_automatico.
        salgo_empresa();
        muestro_oficializacion();
        // A new manifest is officialised through the web unless the
        // configuration says otherwise; the lines-list refresh shows the box
        // from the manifest.
        mic_.OficializaWeb = !(config && config->noEnvioWebLastre);
        // Loading ends before the list is shown, so lineas_mostradas can mark the window as
        // edited; the reset of editado_ below has to stay last.
        cargando = false;
        area_crts->mostrar_crt_afectados();
    }
    cargando = false;
    editado_ = false;
}

void TFrm_Manifiestos::lleno_combos()
{
    cabezal->lleno_listas();
    general->lleno_listas();
}

void TFrm_Manifiestos::conecto()
{
    // Every panel tells when the user changed its part (outside loading).
    connect(cabezal, &panel_mic_cabezal_t::cambio, this, &TFrm_Manifiestos::marco_cambio);
    connect(general, &panel_mic_general_t::cambio, this, &TFrm_Manifiestos::marco_cambio);
    connect(ruta_viaje, &panel_mic_ruta_t::cambio, this, &TFrm_Manifiestos::marco_cambio);
    connect(doc_pre, &panel_mic_doc_pre_t::cambio, this, &TFrm_Manifiestos::marco_cambio);
    connect(conts, &panel_mic_contenedores_t::cambio, this, &TFrm_Manifiestos::marco_cambio);

    // The rules across panels: the company and the destination country give
    // a new manifest's number, the countries and places give the route's
    // lists and itinerary, the company and the driver its phone.
    auto si_no_carga = [this](auto f) {
        // cargando is tested at each signal, not when connecting, so one connection serves both
        // phases.
        return [this, f] {
            if (!cargando)
                (this->*f)();
        };
    };
    connect(cabezal, &panel_mic_cabezal_t::empresa_cambio, this, si_no_carga(&TFrm_Manifiestos::cambio_empresa));
    connect(cabezal, &panel_mic_cabezal_t::empresa_dejada, this, &TFrm_Manifiestos::salgo_empresa);
    // A number typed by the user is no longer the proposed one, so the automatic number is
    // dropped; while loading it is kept.
    connect(cabezal, &panel_mic_cabezal_t::numero_cambio, this, [this] {
        if (!cargando)
            mic_.numero_automatico = 0;
    });
    connect(cabezal, &panel_mic_cabezal_t::tipo_cambio, this, [this] { ok->setEnabled(true); });
    connect(general, &panel_mic_general_t::pais_origen_cambio, this, si_no_carga(&TFrm_Manifiestos::cambio_paisorigen));
    connect(general, &panel_mic_general_t::pais_destino_cambio, this,
            si_no_carga(&TFrm_Manifiestos::cambio_paisdestino));
    connect(general, &panel_mic_general_t::pais_destino_dejado, this, &TFrm_Manifiestos::salgo_paisdestino);
    connect(general, &panel_mic_general_t::lugares_cambio, this, si_no_carga(&TFrm_Manifiestos::propongo_ruta));
    connect(general, &panel_mic_general_t::chofer_cambio, this, si_no_carga(&TFrm_Manifiestos::cambio_chofer));
    connect(general, &panel_mic_general_t::oficializa_web_cambio, this, [this](bool v) { mic_.OficializaWeb = v; });
    // The lines panel has no cambio connection here; its edits reach editado_ through
    // lineas_mostradas.
    connect(area_crts, &panel_mic_crts_t::mostradas, this, &TFrm_Manifiestos::lineas_mostradas);

    // The master data the panels ask for.
    connect(cabezal, &panel_mic_cabezal_t::pido_empresa, this, &TFrm_Manifiestos::atiendo_empresa);
    connect(general, &panel_mic_general_t::pido_camion, this, &TFrm_Manifiestos::atiendo_camion);
    connect(general, &panel_mic_general_t::pido_semi, this, &TFrm_Manifiestos::atiendo_semi);
    connect(general, &panel_mic_general_t::pido_chofer, this, &TFrm_Manifiestos::atiendo_chofer);
    connect(general, &panel_mic_general_t::pido_ciudad, this, &TFrm_Manifiestos::atiendo_ciudad);
    connect(ruta_viaje, &panel_mic_ruta_t::pido_ciudad, this, &TFrm_Manifiestos::atiendo_ciudad);

    // The bottom panel.
    connect(nro, &QLineEdit::textChanged, this, [this](const QString &t) {
        if (!cargando)
            mic_.numero_dna = t;
    });
    connect(rayo, &QToolButton::clicked, this, [this] { nro->setEnabled(true); });
    connect(boton_precintos, &QPushButton::clicked, this, &TFrm_Manifiestos::abro_precintos);
    connect(mal, &QPushButton::clicked, this, &TFrm_Manifiestos::abro_errores);
    connect(sbVerPDF, &QToolButton::clicked, this,
            [this] { QDesktopServices::openUrl(QUrl::fromLocalFile(CaminoPDF)); });
    connect(ok, &QPushButton::clicked, this, &TFrm_Manifiestos::okClick);
    // reject is virtual, so Cancel reaches this class's override and its handling of unsaved
    // changes.
    connect(cancelar, &QPushButton::clicked, this, &QDialog::reject);
}

void TFrm_Manifiestos::marco_cambio()
{
    if (!cargando) {
        mic_.tiene_cambios = true;
        editado_ = true;
    }
}

void TFrm_Manifiestos::reject()
{
    // Escape and the window's close button arrive here too, as QDialog sends both to reject. The
    // window closes here only when cierro_sin_guardar returns true; it is given okClick as the way
    // to save.
    if (cierro_sin_guardar(editado_, [this] { okClick(); }))
        QDialog::reject();
}

void TFrm_Manifiestos::keyPressEvent(QKeyEvent *e)
{
    // A key used to close an open list must not reach QDialog, where Escape would close the whole
    // window.
    if (!cierro_lista_abierta(this, e))
        QDialog::keyPressEvent(e);
}

int TFrm_Manifiestos::codigo_tipo() const
{
    return cabezal->tipo->currentIndex() < 0 ? -1 : doy_codigo_combo(cabezal->tipo);
}
int TFrm_Manifiestos::pais_origen() const { return general->cod_pais_origen(); }
int TFrm_Manifiestos::pais_destino() const { return general->cod_pais_destino(); }

std::vector<PanelDocumento<mic_t> *> TFrm_Manifiestos::paneles() const
{
    return {cabezal, general, ruta_viaje, doc_pre, area_crts, conts};
}

void TFrm_Manifiestos::completo_fechas()
{
    // Values under 10 count as not set: arrival becomes the crossing plus one, and issue the
    // crossing itself. A crossing of 45000 gives 45001 and 45000. With a crossing of 0 the results
    // stay under 10, so a later call works them out again.
    if (mic_.fecha_llegada < 10)
        mic_.fecha_llegada = mic_.fecha_cruce + 1;
    if (mic_.fecha_emision < 10)
        mic_.fecha_emision = mic_.fecha_cruce;
}

void TFrm_Manifiestos::muestro_oficializacion()
{
    // Officialising is offered for a manifest that is numbered and carries no CRT.
    general->oficializacion->setVisible(mic_.numerado && mic_.crts.vacia());
}

void TFrm_Manifiestos::lineas_mostradas(int filas)
{
    // Every change of the allocated lines ends by rebuilding their list.
    if (!cargando)
        editado_ = true;
    boton_precintos->setEnabled(filas > 0);
    general->transito->setVisible(filas > 0);
    // Blocks the box's signals, so that setChecked here is not taken for the user's choice and
    // written back to the manifest.
    const QSignalBlocker b(general->oficializaWeb);
    if (filas > 0) {
        general->oficializaWeb->setVisible(false);
        general->oficializaWeb->setChecked(false);
        // Lines rule out web officialising. The flag itself is cleared, so when the last line goes
        // the box comes back unticked.
        mic_.OficializaWeb = false;
    } else {
        general->oficializaWeb->setVisible(true);
        general->oficializaWeb->setChecked(mic_.OficializaWeb);
        general->oficializaWeb->setEnabled(!(mic_.numerado));
    }
    conts->muestro_asociaciones();
}

// ---- change handlers ----

void TFrm_Manifiestos::cambio_empresa()
{
    // Loads the company into the global record, replacing what it held, and takes the phone from
    // there. Without a valid company the phone field keeps its text.
    const int cod = ::empresa ? cabezal->codigo_empresa() : 0;
    if (::empresa && cod > 0)
        ::empresa->cargo(cod);
    area_crts->elijo_empresa(cabezal->empresa->currentText());
    if (::empresa && cod > 0)
        ruta_viaje->celular->setText(::empresa->celular);
}

void TFrm_Manifiestos::salgo_empresa()
{
    // Only a new manifest's number follows its company.
    if (!alta)
        return;
    const int cod = ::empresa ? cabezal->codigo_empresa() : 0;
    // Leaving the field with the same company changes nothing, so a number already typed isn't
    // replaced.
    if (cod != empresaAnterior) {
        empresaAnterior = cod;
        armo_numero_mic(false);
    }
}

// Passes true so that a country without a number to propose does not clear the one in the field.
void TFrm_Manifiestos::salgo_paisdestino() { armo_numero_mic(true); }

void TFrm_Manifiestos::cambio_paisorigen() { ruta_viaje->cambio_pais_origen(); }

void TFrm_Manifiestos::cambio_paisdestino() { ruta_viaje->cambio_pais_destino(); }

// Driver and company write the same phone field, so the last one chosen wins. The driver is read
// into the window's own record, which leaves the global one used by atiendo_chofer alone.
void TFrm_Manifiestos::cambio_chofer()
{
    chofer_t &c = chofer_leido();
    if (c.CargoPorNombre(general->choferes->currentText()))
        ruta_viaje->celular->setText(c.telefono1);
}

TFrm_Manifiestos::~TFrm_Manifiestos() = default;

// These four accessors give the window's own records, on the manifest's database, apart from the
// global ones edited by the atiendo_ methods.
camiones_t &TFrm_Manifiestos::camion() { return registro_propio(camion_, mic_.db()); }

propietarios_t &TFrm_Manifiestos::propietario() { return registro_propio(propietario_, mic_.db()); }

chofer_t &TFrm_Manifiestos::chofer_leido() { return registro_propio(chofer_, mic_.db()); }

empresa_t &TFrm_Manifiestos::empresa_leida() { return registro_propio(empresa_, mic_.db()); }

// ---- proposals ----

void TFrm_Manifiestos::armo_numero_mic(bool cambioDesdePaisDestino)
{
    if (!alta || !::empresa)
        return;
    const int dir = codigo_tipo();
    // Manifests of these two types get no proposal, so their number field is left as it is.
    if (dir == INGRESO || dir == INTERNACIONAL)
        return;
    const int cod = cabezal->codigo_empresa();
    const int pais = pais_destino();
    if (cod <= 0)
        return;
    ::empresa->cargo(cod);
    // The company is asked twice, for country 0 and for the destination, and a destination text
    // wins. With n0 120, np 15 and a text for the country, numero_automatico becomes 15; with that
    // text empty it becomes 120 and t0 is shown.
    int n0 = 0, np = 0;
    const QString t0 = ::empresa->doyNumeroFormateadoPorEmpresaPais("MIC", 0, n0);
    const QString tp = ::empresa->doyNumeroFormateadoPorEmpresaPais("MIC", pais, np);
    if (n0 > 0 || np > 0) {
        cambiarNumero = true;
        const bool del_pais = !tp.isEmpty();
        mic_.numero_automatico = del_pais ? np : n0;
        // Outside loading the number field's change handler sets it back to 0.
        cabezal->numero->setText(del_pais ? tp : t0);
    } else if (cambiarNumero) {
        // With no proposal the field is cleared at most once, and only on a company change. The
        // flag then stays off until a proposal comes, so a number typed by hand is not wiped by
        // later changes.
        cambiarNumero = false;
        if (!cambioDesdePaisDestino)
            cabezal->numero->clear();
    }
}

void TFrm_Manifiestos::propongo_ruta()
{
    if (aduanas)
        mic_.zezezi_partida = aduanas->Doy_Codigo_Por_Nombre_y_Pais(general->salida->currentText(), kPaisPropio);
    const int dir = codigo_tipo();
    // The route is looked up by the exit office, except for INGRESO, which uses the entry one.
    nombre_aduana_ruta_ = dir != INGRESO ? general->salida->currentText() : general->ingreso->currentText();
    const int oficina = aduanas ? aduanas->Doy_Codigo_Por_Nombre_y_Pais(nombre_aduana_ruta_, kPaisPropio) : 0;
    const int salida_c =
        Ciudades ? Ciudades->doy_Codigo_Por_Pais_y_Nombre(pais_origen(), general->partida->currentText()) : 0;
    const int destino_c =
        Ciudades ? Ciudades->doy_Codigo_Por_Pais_y_Nombre(pais_destino(), general->destino->currentText()) : 0;
    QStringList piezas;
    // Muted so the text changes below aren't reported one by one; the old value is restored and
    // marco_cambio then counts the proposal as a single change.
    const bool cargando_antes = cargando;
    cargando = true;
    if (::ruta && ::ruta->cargo(salida_c, destino_c, piezas, oficina)) {
        ruta_viaje->ruta->setPlainText(piezas.join(QString()));
    } else {
        ruta_viaje->ruta->clear();
        // Without a stored route the text is built from the fields, for example "Montevideo -
        // Uruguay - Santos - Brasil" and on a second line "CRUCE Rivera".
        ruta_viaje->ruta->setPlainText(QStringList{general->partida->currentText(), general->paisorigen->currentText(),
                                                   general->destino->currentText(), general->paisdestino->currentText()}
                                           .join(" - ") +
                                       "\n" + "CRUCE " + nombre_aduana_ruta_);
    }
    cargando = cargando_antes;
    marco_cambio();
}

// ---- loading ----

void TFrm_Manifiestos::Cargo_form()
{
    cargando = true;
    // Noted before the user can touch the lines: true for a stored manifest without any.
    lastre_guardado_ = mic_.id() > 0 && !mic_.crts.tiene_lineas();
    // Runs before the panels, so that they show the completed dates.
    completo_fechas();
    for (PanelDocumento<mic_t> *p : paneles())
        p->muestro(mic_);
    area_crts->elijo_empresa(cabezal->empresa->currentText());
    nro->setText(mic_.numero_dna);
    // With mic_aut at 1 the unlock button is hidden, so the DNA number stays locked.
    if (mic_.mic_aut == 1) {
        nro->setStyleSheet("background-color: silver;");
        rayo->setVisible(false);
    }
    // A new manifest has no id to look errors up by, so the query is skipped.
    mal->setVisible(mic_.id() > 0 && mic_.tiene_errores(mic_.id()));
    // A new manifest's number proposal, then the stored number over it.
    salgo_empresa();
    cabezal->numero->setText(mic_.numero);
    cargando = false;
    // The constructor clears CaminoPDF, so it has to be set between that and this call for the
    // button to appear.
    PanelPDF->setVisible(!CaminoPDF.isEmpty());
    muestro_oficializacion();
    general->oficializacion->muestro(mic_);
    // Runs with loading over, so it sets editado_; the line after it clears that again and must
    // stay last.
    lineas_mostradas(area_crts->lineas->topLevelItemCount());
    editado_ = false;
}

// ---- buttons ----

void TFrm_Manifiestos::abro_precintos()
{
    Tprecintos d(this);
    d.pongo(mic_.Precintos, !mic_.numero_dna.isEmpty());
    if (d.exec() != QDialog::Accepted)
        return;
    // The accepted set replaces the old one whole, so seals removed in the dialog go too.
    mic_.Precintos.Clear();
    for (const precinto_t &p : d.sellos())
        *mic_.Precintos.add() = p;
    marco_cambio();
}

void TFrm_Manifiestos::abro_errores()
{
    Tpanta_err d(this);
    d.muestro(mic_.id(), mic_.numero);
    d.exec();
}

// ---- master data asked by the panels ----

namespace {
void respondo(PedidoMaestro &p, bool guardado, const QString &nombre)
{
    // On Cancel the name asked for is kept. Callers that can't load the record return before this,
    // which leaves the request's answer as it came.
    p.respuesta = guardado ? PedidoMaestro::Respuesta::Guardada : PedidoMaestro::Respuesta::Cancelada;
    if (guardado)
        p.nombre = nombre;
}
}  // namespace

void TFrm_Manifiestos::atiendo_camion(PedidoMaestro &p)
{
    // A new lorry starts from the reset global record, an existing one from its stored data; a
    // name that can't be loaded ends without opening the window.
    if (p.nuevo)
        camiones->inicializo();
    else if (!camiones->cargo(camiones->doy_codigo(p.nombre)))
        return;
    Tfrmcamion f(this);
    if (!p.nuevo)
        f.Cargo_Form();
    const bool guardado = f.exec() == QDialog::Accepted;
    // The plate is read after the window closes, as the user may have changed it there.
    respondo(p, guardado, camiones->matricula);
}

void TFrm_Manifiestos::atiendo_semi(PedidoMaestro &p)
{
    if (p.nuevo)
        semis->inicializo();
    else if (!semis->cargo(semis->doy_codigo(p.nombre)))
        return;
    TfrmSemi f(this);
    // Runs for a new one too, unlike the lorry's, so the fields show the reset record.
    f.cargo_form();
    const bool guardado = f.exec() == QDialog::Accepted;
    respondo(p, guardado, semis->matricula);
}

void TFrm_Manifiestos::atiendo_chofer(PedidoMaestro &p)
{
    if (p.nuevo)
        chofer->inicializo();
    else if (!chofer->CargoPorNombre(p.nombre))
        return;
    TfrmChofer f(this);
    if (!p.nuevo)
        f.cargo_form();
    const bool guardado = f.exec() == QDialog::Accepted;
    respondo(p, guardado, chofer->nombre);
}

void TFrm_Manifiestos::atiendo_ciudad(PedidoMaestro &p)
{
    if (p.nuevo) {
        // A new city needs its country, so without one it is refused and the request stays
        // unanswered.
        if (p.pais == 0) {
            muestro_error("Debe indicar el Pais de la Nueva Ciudad");
            return;
        }
        Ciudades->inicializo();
        // Set after inicializo and before Cargo_form, so the window opens with the country in
        // place.
        Ciudades->Pais = p.pais;
    } else {
        const int cod = Ciudades->doy_Codigo_Por_Pais_y_Nombre(p.pais, p.nombre);
        if (cod <= 0 || !Ciudades->CargoCiudad(cod))
            return;
    }
    Tform_ciudades f(this);
    f.Cargo_form();
    const bool guardado = f.exec() == QDialog::Accepted;
    respondo(p, guardado, Ciudades->Nombre);
}

void TFrm_Manifiestos::atiendo_empresa(PedidoMaestro &p)
{
    // Edits an existing company only: an unknown name ends here. The load replaces what the global
    // company record held.
    const int cod = ::empresa->doy_codigo(p.nombre);
    if (cod <= 0 || !::empresa->cargo(cod))
        return;
    TfrmEmpresas f(this);
    f.Cargo_Form();
    const bool guardado = f.exec() == QDialog::Accepted;
    respondo(p, guardado, ::empresa->nombre);
}
