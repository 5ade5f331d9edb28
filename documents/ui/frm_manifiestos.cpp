#include "documents/ui/frm_manifiestos.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDesktopServices>
#include <QEvent>
#include <QKeyEvent>
#include <QHBoxLayout>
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
#include "core/textos.h"
#include "core/ui/controles.h"
#include "documents/mic_tablas.h"
#include "documents/mic.h"
#include "documents/ui/cierre_ventana.h"
#include "documents/ui/controles_mic.h"
#include "documents/ui/form_oea.h"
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
#include "masterdata/lugar_operativo.h"
#include "masterdata/paises.h"
#include "masterdata/ruta.h"
#include "masterdata/semis.h"
#include "masterdata/tipo_transp.h"
#include "masterdata/ui/frm_camion.h"
#include "masterdata/ui/frm_chofer.h"
#include "masterdata/ui/frm_ciudad.h"
#include "masterdata/ui/frm_empresa.h"
#include "masterdata/ui/frm_semi.h"

std::function<void(const mic_t &)> &TFrm_Manifiestos::rearmo_impresion()
{
    static std::function<void(const mic_t &)> f;
    return f;
}


namespace {
constexpr int kPaisPropio = 858;

// Clears a list, fills it and puts an empty first item.
void con_item_vacio(QComboBox *c) { c->insertItem(0, QString()); }

void oficinas_de(QComboBox *c, int pais)
{
    const QSignalBlocker b(c);
    if (aduanas)
        aduanas->CargoCombo(c, pais);
    else
        c->clear();
    ordeno_combo(c);
    con_item_vacio(c);
    c->setCurrentIndex(-1);
}

void ciudades_de(QComboBox *c, int pais)
{
    const QSignalBlocker b(c);
    if (Ciudades && pais > 0)
        Ciudades->CargoCombo(c, pais);
    else
        c->clear();
    c->setCurrentIndex(-1);
}

// Selects the text without running the list's change handlers.
void elijo(QComboBox *c, const QString &texto)
{
    const QSignalBlocker b(c);
    c->setCurrentIndex(texto.isEmpty() ? (c->count() && c->itemText(0).isEmpty() ? 0 : -1)
                                       : c->findText(texto, Qt::MatchExactly));
}
}  // namespace

TFrm_Manifiestos::TFrm_Manifiestos(QWidget *parent) : QDialog(parent)
{
    setObjectName("Frm_Manifiestos");
    setWindowTitle("Manifiestos");
    cabezal = new panel_mic_cabezal_t(this);
    paginas = creo_control<QTabWidget>(this, "paginas");
    tab_general = creo_control<QWidget>(paginas, "tab_general");
    general = new panel_mic_general_t(tab_general);
    area_crts = new panel_mic_crts_t(tab_general);
    auto *vg = new QVBoxLayout(tab_general);
    vg->addWidget(general);
    vg->addWidget(area_crts, 1);
    ruta_viaje = new panel_mic_ruta_t(paginas);
    tab_ruta = ruta_viaje;
    doc_pre = new panel_mic_doc_pre_t(paginas);
    tab_doc_pre = doc_pre;
    conts = new panel_mic_contenedores_t(paginas);
    tab_contenedores = conts;
    paginas->addTab(tab_general, "Datos generales");
    paginas->addTab(tab_ruta, "Ruta del Viaje");
    paginas->addTab(tab_doc_pre, "Documento Precedente");
    paginas->addTab(tab_contenedores, "Contenedores");

    // The bottom panel.
    dna = creo_control<QWidget>(this, "dna");
    nro = edit_texto(dna, "nro", tablas_mic::cabezal().largo("numero_dna"));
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

    // Shortcuts to the panels' controls.
    numero = cabezal->numero;
    tipo = cabezal->tipo;
    empresa = cabezal->empresa;
    tipotransporte = cabezal->tipotransporte;
    fecha = cabezal->fecha;
    fecha_llegada = cabezal->fecha_llegada;
    fecha_emision = cabezal->fecha_emision;
    dias = cabezal->dias;
    paisorigen = general->paisorigen;
    paisdestino = general->paisdestino;
    partida = general->partida;
    destino = general->destino;
    mat_trac = general->mat_trac;
    mat_ac = general->mat_ac;
    choferes = general->choferes;
    cmbSegundoChofer = general->cmbSegundoChofer;
    txtCantidadPasajeros = general->txtCantidadPasajeros;
    ingreso = general->ingreso;
    salida = general->salida;
    transito = general->transito;
    oficializacion = general->oficializacion;
    oficializaWeb = general->oficializaWeb;
    ruta = ruta_viaje->ruta;
    ciudad_salida = ruta_viaje->ciudad_salida;
    ciudad_entrada = ruta_viaje->ciudad_entrada;
    zezezi_entrada = ruta_viaje->zezezi_entrada;
    zezezi_destino = ruta_viaje->zezezi_destino;
    lugar_op_entrada = ruta_viaje->lugar_op_entrada;
    lugar_op_destino = ruta_viaje->lugar_op_destino;
    celular = ruta_viaje->celular;
    resize(980, 720);

    // Creation.
    alta = true;
    cambiarNumero = true;
    empresaAnterior = 0;
    cargando = true;
    lleno_combos();
    conecto();
    elijo(empresa, empresa_def);
    cambio_empresa();
    muestro_fechas();
    salgo_empresa();
    cargando = false;
    CaminoPDF.clear();
    PanelPDF->setVisible(false);
    mal->setVisible(false);
    muestro_oficializacion();
    // A new manifest is officialised through the web unless the configuration
    // says otherwise; the lines-list refresh shows the box from `mic`.
    if (mic && mic->id() == 0)
        mic->OficializaWeb = !(config && config->noEnvioWebLastre);
    area_crts->mostrar_crt_afectados();
    editado_ = false;
}

void TFrm_Manifiestos::lleno_combos()
{
    cargo_combo_ingreso_egreso(tipo);
    tipo->setCurrentIndex(-1);
    if (tipo_transp)
        tipo_transp->cargo_combo_doveziruv(tipotransporte);
    if (tipotransporte->count() <= 1) {
        tipotransporte->setCurrentIndex(tipotransporte->count() - 1);
        tipotransporte->setVisible(false);
    }
    for (QComboBox *c : {paisorigen, paisdestino}) {
        if (paises)
            paises->cargo_combo_tipo_1(c);
        c->setCurrentIndex(-1);
    }
    if (camiones)
        camiones->cargo_combo(mat_trac);
    ordeno_combo(mat_trac);
    mat_trac->setCurrentIndex(-1);
    if (semis)
        semis->cargo_combo(mat_ac);
    ordeno_combo(mat_ac);
    con_item_vacio(mat_ac);
    mat_ac->setCurrentIndex(0);
    if (chofer)
        chofer->cargo_combo(choferes);
    ordeno_combo(choferes);
    choferes->setCurrentIndex(-1);
    for (int i = 0; i < choferes->count(); ++i)
        cmbSegundoChofer->addItem(choferes->itemText(i));
    con_item_vacio(cmbSegundoChofer);
    cmbSegundoChofer->setCurrentIndex(0);
    if (::empresa)
        ::empresa->cargo_combo(empresa);
    ordeno_combo(empresa);
    empresa->setCurrentIndex(-1);
    oficinas_de(ingreso, kPaisPropio);
    oficinas_de(salida, kPaisPropio);
}

void TFrm_Manifiestos::conecto()
{
    // Every editing control marks the manifest changed (outside loading).
    for (QLineEdit *e : {numero, fecha, fecha_llegada, fecha_emision, dias, txtCantidadPasajeros, celular,
                         oficializacion->fecha_ofi, oficializacion->hora_ofi, doc_pre->nro_mic_doc_pre,
                         doc_pre->recinto_doc_pre, doc_pre->fecha_doc_pre, doc_pre->gex_doc_pre})
        connect(e, &QLineEdit::textChanged, this, &TFrm_Manifiestos::marco_cambio);
    for (QComboBox *c :
         {tipo, empresa, tipotransporte, paisorigen, paisdestino, partida, destino, mat_trac, mat_ac, choferes,
          cmbSegundoChofer, ingreso, salida, ciudad_salida, ciudad_entrada, zezezi_entrada, zezezi_destino,
          lugar_op_entrada, lugar_op_destino, doc_pre->tipo_doc_pre, doc_pre->tipo_transp_pre, doc_pre->tipo_mic_doc_pre})
        connect(c, &QComboBox::currentIndexChanged, this, &TFrm_Manifiestos::marco_cambio);
    for (QCheckBox *c : {transito, oficializacion->chkOficializar})
        connect(c, &QCheckBox::toggled, this, &TFrm_Manifiestos::marco_cambio);
    connect(ruta, &QPlainTextEdit::textChanged, this, &TFrm_Manifiestos::marco_cambio);

    auto si_no_carga = [this](auto f) {
        return [this, f] {
            if (!cargando)
                (this->*f)();
        };
    };
    connect(paisorigen, &QComboBox::currentIndexChanged, this, si_no_carga(&TFrm_Manifiestos::cambio_paisorigen));
    connect(paisdestino, &QComboBox::currentIndexChanged, this, si_no_carga(&TFrm_Manifiestos::cambio_paisdestino));
    connect(empresa, &QComboBox::currentIndexChanged, this, si_no_carga(&TFrm_Manifiestos::cambio_empresa));
    for (QComboBox *c : {partida, destino, ingreso, salida})
        connect(c, &QComboBox::currentIndexChanged, this, si_no_carga(&TFrm_Manifiestos::propongo_ruta));
    connect(zezezi_entrada, &QComboBox::currentIndexChanged, this, [this] {
        if (!cargando)
            cambio_zezezi(zezezi_entrada, lugar_op_entrada);
    });
    connect(zezezi_destino, &QComboBox::currentIndexChanged, this, [this] {
        if (!cargando)
            cambio_zezezi(zezezi_destino, lugar_op_destino);
    });
    connect(mat_trac, &QComboBox::currentIndexChanged, this, si_no_carga(&TFrm_Manifiestos::cambio_camion));
    connect(choferes, &QComboBox::currentIndexChanged, this, si_no_carga(&TFrm_Manifiestos::cambio_chofer));
    connect(numero, &QLineEdit::textChanged, this, [this] {
        if (!cargando && mic)
            mic->numero_automatico = 0;
    });
    connect(nro, &QLineEdit::textChanged, this, [this](const QString &t) {
        if (!cargando && mic)
            mic->numero_dna = t;
    });
    connect(tipo, &QComboBox::currentIndexChanged, this, [this] { ok->setEnabled(true); });
    connect(rayo, &QToolButton::clicked, this, [this] { nro->setEnabled(true); });
    connect(oficializaWeb, &QCheckBox::clicked, this, [this](bool v) {
        if (mic)
            mic->OficializaWeb = v;
    });
    connect(area_crts, &panel_mic_crts_t::mostradas, this, &TFrm_Manifiestos::lineas_mostradas);
    connect(conts, &panel_mic_contenedores_t::cambio, this, &TFrm_Manifiestos::marco_cambio);
    connect(ruta_viaje->paises, &panel_mic_paises_paso_t::cambio, this, &TFrm_Manifiestos::marco_cambio);
    connect(boton_precintos, &QPushButton::clicked, this, &TFrm_Manifiestos::abro_precintos);
    connect(mal, &QPushButton::clicked, this, &TFrm_Manifiestos::abro_errores);
    connect(ruta_viaje->BotonOEA, &QPushButton::clicked, this, &TFrm_Manifiestos::abro_oea);
    connect(sbVerPDF, &QToolButton::clicked, this,
            [this] { QDesktopServices::openUrl(QUrl::fromLocalFile(CaminoPDF)); });
    connect(ok, &QPushButton::clicked, this, &TFrm_Manifiestos::okClick);
    connect(cancelar, &QPushButton::clicked, this, &QDialog::reject);

    connect(general->SpeedButton1, &QToolButton::clicked, this, &TFrm_Manifiestos::nuevo_camion);
    connect(general->SpeedButton3, &QToolButton::clicked, this, &TFrm_Manifiestos::edito_camion);
    connect(general->SpeedButton2, &QToolButton::clicked, this, &TFrm_Manifiestos::nuevo_semi);
    connect(general->SpeedButton4, &QToolButton::clicked, this, &TFrm_Manifiestos::edito_semi);
    connect(general->SpeedButton7, &QToolButton::clicked, this, [this] { nuevo_chofer(choferes); });
    connect(general->SpeedButton10, &QToolButton::clicked, this, [this] { nuevo_chofer(cmbSegundoChofer); });
    connect(general->SpeedButton15, &QToolButton::clicked, this, [this] { edito_chofer(choferes); });
    connect(general->btnModSegChofer, &QToolButton::clicked, this, [this] { edito_chofer(cmbSegundoChofer); });
    connect(general->boton_nueva_ciudad_partida, &QToolButton::clicked, this,
            [this] { nueva_ciudad(partida, pais_origen()); });
    connect(ruta_viaje->SpeedButton8, &QToolButton::clicked, this,
            [this] { nueva_ciudad(ciudad_salida, pais_origen()); });
    connect(general->SpeedButton6, &QToolButton::clicked, this, [this] { nueva_ciudad(destino, pais_destino()); });
    connect(ruta_viaje->SpeedButton9, &QToolButton::clicked, this,
            [this] { nueva_ciudad(ciudad_entrada, pais_destino()); });
    connect(general->SpeedButton11, &QToolButton::clicked, this, [this] { edito_ciudad(partida, pais_origen()); });
    connect(ruta_viaje->SpeedButton13, &QToolButton::clicked, this,
            [this] { edito_ciudad(ciudad_salida, pais_origen()); });
    connect(general->SpeedButton12, &QToolButton::clicked, this, [this] { edito_ciudad(destino, pais_destino()); });
    connect(ruta_viaje->SpeedButton14, &QToolButton::clicked, this,
            [this] { edito_ciudad(ciudad_entrada, pais_destino()); });
    connect(cabezal->btnModEmpresa, &QToolButton::clicked, this, &TFrm_Manifiestos::edito_empresa);

    for (QObject *o : {static_cast<QObject *>(empresa), static_cast<QObject *>(paisdestino)})
        o->installEventFilter(this);
    for (QLineEdit *e : {fecha, fecha_llegada, fecha_emision})
        e->installEventFilter(this);
}

bool TFrm_Manifiestos::eventFilter(QObject *o, QEvent *e)
{
    if (e->type() == QEvent::FocusOut) {
        if (o == empresa)
            salgo_empresa();
        else if (o == paisdestino)
            salgo_paisdestino();
    } else if (e->type() == QEvent::MouseButtonDblClick) {
        // Today's date into the field clicked.
        if (auto *campo = qobject_cast<QLineEdit *>(o); campo && (o == fecha || o == fecha_llegada || o == fecha_emision))
            campo->setText(fecha_a_pantalla(hoy()));
    }
    return QDialog::eventFilter(o, e);
}

void TFrm_Manifiestos::marco_cambio()
{
    if (!cargando && mic) {
        mic->tiene_cambios = true;
        editado_ = true;
    }
}

void TFrm_Manifiestos::reject()
{
    if (cierro_sin_guardar(editado_, [this] { okClick(); }))
        QDialog::reject();
}

void TFrm_Manifiestos::keyPressEvent(QKeyEvent *e)
{
    if (!cierro_lista_abierta(this, e))
        QDialog::keyPressEvent(e);
}

int TFrm_Manifiestos::codigo_tipo() const { return tipo->currentIndex() < 0 ? -1 : doy_codigo_combo(tipo); }
int TFrm_Manifiestos::pais_origen() const { return codigo_pais(paisorigen->currentText()); }
int TFrm_Manifiestos::pais_destino() const { return codigo_pais(paisdestino->currentText()); }

void TFrm_Manifiestos::muestro_fechas()
{
    if (mic->fecha_llegada < 10)
        mic->fecha_llegada = mic->fecha_cruce + 1;
    if (mic->fecha_emision < 10)
        mic->fecha_emision = mic->fecha_cruce;
    fecha->setText(fecha_a_pantalla(mic->fecha_cruce));
    fecha_llegada->setText(fecha_a_pantalla(mic->fecha_llegada));
    fecha_emision->setText(fecha_a_pantalla(mic->fecha_emision));
    dias->setText(QString::number(mic->dias));
}

void TFrm_Manifiestos::muestro_oficializacion()
{
    oficializacion->setVisible(mic && mic->numerado && mic->crts.vacia());
}

void TFrm_Manifiestos::lineas_mostradas(int filas)
{
    // Every change of the allocated lines ends by rebuilding their list.
    if (!cargando)
        editado_ = true;
    boton_precintos->setEnabled(filas > 0);
    transito->setVisible(filas > 0);
    const QSignalBlocker b(oficializaWeb);
    if (filas > 0) {
        oficializaWeb->setVisible(false);
        oficializaWeb->setChecked(false);
        if (mic)
            mic->OficializaWeb = false;
    } else {
        oficializaWeb->setVisible(true);
        oficializaWeb->setChecked(mic && mic->OficializaWeb);
        oficializaWeb->setEnabled(!(mic && mic->numerado));
    }
    conts->muestro_asociaciones();
}

// ---- change handlers ----

void TFrm_Manifiestos::cambio_empresa()
{
    const int cod = ::empresa ? ::empresa->doy_codigo(empresa->currentText()) : 0;
    if (::empresa && cod > 0)
        ::empresa->cargo(cod);
    area_crts->cargo_empresas(empresa->currentText());
    if (::empresa && cod > 0)
        celular->setText(::empresa->celular);
}

void TFrm_Manifiestos::salgo_empresa()
{
    const int cod = ::empresa ? ::empresa->doy_codigo(empresa->currentText()) : 0;
    if (cod != empresaAnterior) {
        empresaAnterior = cod;
        armo_numero_mic(false);
    }
}

void TFrm_Manifiestos::salgo_paisdestino() { armo_numero_mic(true); }

void TFrm_Manifiestos::cambio_paisorigen()
{
    ciudades_de(partida, pais_origen());
    ciudades_de(ciudad_salida, pais_origen());
}

void TFrm_Manifiestos::cambio_paisdestino()
{
    ciudades_de(destino, pais_destino());
    ciudades_de(ciudad_entrada, pais_destino());
    oficinas_de(zezezi_entrada, pais_destino());
    oficinas_de(zezezi_destino, pais_destino());
    lugar_op_entrada->clear();
    lugar_op_destino->clear();
}

void TFrm_Manifiestos::cambio_zezezi(QComboBox *aduana, QComboBox *lugar)
{
    const QSignalBlocker b(lugar);
    lugar->clear();
    if (aduanas && lugar_operativo && !aduana->currentText().isEmpty())
        lugar_operativo->cargo_combo(aduanas->Doy_Codigo_Por_Nombre_y_Pais(aduana->currentText(), pais_destino()), lugar);
    lugar->setCurrentIndex(-1);
}

void TFrm_Manifiestos::cambio_camion()
{
    if (!camiones || !camiones->cargo(camiones->doy_codigo(mat_trac->currentText())))
        return;
    if (chofer)
        selecciono_texto(choferes, chofer->doy_nombre(camiones->chofer));
    if (semis)
        selecciono_texto(mat_ac, semis->doy_matricula(camiones->acoplado));
}

void TFrm_Manifiestos::cambio_chofer()
{
    if (chofer && chofer->CargoPorNombre(choferes->currentText()))
        celular->setText(chofer->telefono1);
}

// ---- proposals ----

void TFrm_Manifiestos::armo_numero_mic(bool cambioDesdePaisDestino)
{
    if (!alta || !::empresa)
        return;
    const int dir = codigo_tipo();
    if (dir == INGRESO || dir == INTERNACIONAL)
        return;
    const int cod = ::empresa->doy_codigo(empresa->currentText());
    const int pais = pais_destino();
    if (cod <= 0)
        return;
    ::empresa->cargo(cod);
    int n0 = 0, np = 0;
    const QString t0 = ::empresa->doyNumeroFormateadoPorEmpresaPais("MIC", 0, n0);
    const QString tp = ::empresa->doyNumeroFormateadoPorEmpresaPais("MIC", pais, np);
    if (n0 > 0 || np > 0) {
        cambiarNumero = true;
        const bool del_pais = !tp.isEmpty();
        mic->numero_automatico = del_pais ? np : n0;
        // Outside loading the number field's change handler sets it back to 0.
        numero->setText(del_pais ? tp : t0);
    } else if (cambiarNumero) {
        cambiarNumero = false;
        if (!cambioDesdePaisDestino)
            numero->clear();
    }
}

void TFrm_Manifiestos::propongo_ruta()
{
    if (aduanas)
        mic->zezezi_partida = aduanas->Doy_Codigo_Por_Nombre_y_Pais(salida->currentText(), kPaisPropio);
    const int dir = codigo_tipo();
    nombre_aduana_ruta_ = dir != INGRESO ? salida->currentText() : ingreso->currentText();
    const int oficina = aduanas ? aduanas->Doy_Codigo_Por_Nombre_y_Pais(nombre_aduana_ruta_, kPaisPropio) : 0;
    const int salida_c = Ciudades ? Ciudades->doy_Codigo_Por_Pais_y_Nombre(pais_origen(), partida->currentText()) : 0;
    const int destino_c = Ciudades ? Ciudades->doy_Codigo_Por_Pais_y_Nombre(pais_destino(), destino->currentText()) : 0;
    QStringList piezas;
    const bool cargando_antes = cargando;
    cargando = true;
    if (::ruta && ::ruta->cargo(salida_c, destino_c, piezas, oficina)) {
        ruta->setPlainText(piezas.join(QString()));
    } else {
        ruta->clear();
        ruta->setPlainText(QStringList{partida->currentText(), paisorigen->currentText(), destino->currentText(),
                                       paisdestino->currentText()}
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
    elijo(empresa, ::empresa ? ::empresa->doy_nombre(mic->empresa) : QString());
    cambio_empresa();
    selecciono_codigo_combo(mic->tipo, tipo);
    if (tipo_transp)
        elijo(tipotransporte, tipo_transp->doy_nombre(mic->tipo_transp));
    // The only kind is not offered (the box is hidden): a manifest stored
    // without a kind takes it, rather than being refused on save.
    if (tipotransporte->count() == 1 && tipotransporte->currentIndex() < 0)
        tipotransporte->setCurrentIndex(0);
    elijo(paisorigen, nombre_pais(mic->pais_origen));
    cambio_paisorigen();
    elijo(partida, Ciudades ? Ciudades->Doy_nombre(mic->ciudad_partida) : QString());
    elijo(ciudad_salida, Ciudades ? Ciudades->Doy_nombre(mic->ciudad_salida) : QString());
    elijo(paisdestino, nombre_pais(mic->pais_destino));
    cambio_paisdestino();
    elijo(destino, Ciudades ? Ciudades->Doy_nombre(mic->ciudad_destino) : QString());
    elijo(ciudad_entrada, Ciudades ? Ciudades->Doy_nombre(mic->ciudad_entrada) : QString());
    if (aduanas) {
        elijo(zezezi_entrada, mic->zezezi_entrada ? aduanas->doy_Nombre(mic->zezezi_entrada) : QString());
        cambio_zezezi(zezezi_entrada, lugar_op_entrada);
        elijo(zezezi_destino, mic->zezezi_destino ? aduanas->doy_Nombre(mic->zezezi_destino) : QString());
        cambio_zezezi(zezezi_destino, lugar_op_destino);
    }
    if (lugar_operativo) {
        elijo(lugar_op_entrada, lugar_operativo->doy_nombre(mic->lugar_op_entrada));
        elijo(lugar_op_destino, lugar_operativo->doy_nombre(mic->lugar_op_destino));
    }
    muestro_fechas();
    elijo(mat_trac, camiones ? camiones->doy_matricula(mic->camion) : QString());
    elijo(mat_ac, semis && mic->semi ? semis->doy_matricula(mic->semi) : QString());
    elijo(choferes, chofer ? chofer->doy_nombre(mic->chofer) : QString());
    elijo(cmbSegundoChofer, chofer && mic->segundoChofer ? chofer->doy_nombre(mic->segundoChofer) : QString());
    txtCantidadPasajeros->setText(QString::number(mic->cantidadPasajeros));
    if (aduanas) {
        elijo(ingreso, mic->zezezi_ingreso ? aduanas->doy_Nombre(mic->zezezi_ingreso) : QString());
        elijo(salida, mic->zezezi_partida ? aduanas->doy_Nombre(mic->zezezi_partida) : QString());
    }
    area_crts->cargo_empresas(empresa->currentText());
    nro->setText(mic->numero_dna);
    area_crts->Imagenes1->setEnabled(!mic->numero_dna.isEmpty());
    if (mic->mic_aut == 1) {
        nro->setStyleSheet("background-color: silver;");
        rayo->setVisible(false);
    }
    mal->setVisible(mic->id() > 0 && mic->tiene_errores(mic->id()));
    QString itinerario = convierto_controles("IN", mic->ruta1 + mic->ruta2 + mic->ruta3);
    itinerario.replace("\r\n", "\n").replace('\r', '\n');
    ruta->setPlainText(itinerario);
    transito->setChecked(mic->transito);
    celular->setText(mic->celular);
    doc_pre->tipo_doc_pre->setCurrentIndex(mic->tipo_doc_pre);
    doc_pre->cambio_tipo();
    if (tipo_transp)
        selecciono_texto(doc_pre->tipo_transp_pre, tipo_transp->doy_nombre(mic->tipo_transp_doc_pre));
    doc_pre->tipo_mic_doc_pre->setCurrentIndex(mic->tipo_mic_doc_pre);
    doc_pre->nro_mic_doc_pre->setText(mic->nro_mic_doc_pre);
    doc_pre->recinto_doc_pre->setText(mic->depo_mic_doc_pre);
    doc_pre->fecha_doc_pre->setText(fecha_a_pantalla(mic->fecha_mic_doc_pre));
    doc_pre->gex_doc_pre->setText(mic->gex_doc_pre);
    salgo_empresa();
    numero->setText(mic->numero);
    ruta_viaje->paises->muestro_paises_paso();
    area_crts->mostrar_crt_afectados();
    conts->muestro_contenedores();
    conts->muestro_asociaciones();
    cargando = false;
    PanelPDF->setVisible(!CaminoPDF.isEmpty());
    muestro_oficializacion();
    if (!oficializacion->isHidden() && !mic->FechaOficializacion.isEmpty())
        oficializacion->muestro(mic->FechaOficializacion);
    lineas_mostradas(area_crts->lineas->topLevelItemCount());
    editado_ = false;
}

// ---- buttons ----

void TFrm_Manifiestos::abro_precintos()
{
    Tprecintos d(this);
    QStringList l;
    for (const precinto_t &p : mic->Precintos)
        l << p.precinto;
    d.pongo(l);
    if (d.exec() != QDialog::Accepted)
        return;
    mic->Precintos.Clear();
    for (const QString &p : d.precintos())
        mic->Precintos.add()->precinto = p;
    marco_cambio();
}

void TFrm_Manifiestos::abro_oea()
{
    TformOEA d(this);
    d.Operadores = mic->OEA.get();
    d.Cargo_Form();
    d.exec();
}

void TFrm_Manifiestos::abro_errores()
{
    Tpanta_err d(this);
    d.muestro(mic->id(), mic->numero);
    d.exec();
}

void TFrm_Manifiestos::nuevo_camion()
{
    camiones->inicializo();
    Tfrmcamion f(this);
    const bool guardado = f.exec() == QDialog::Accepted;
    general->recargo_semis_y_choferes();  // its "+" buttons store at once
    if (!guardado)
        return;
    const QString plate = camiones->matricula;
    camiones->cargo_combo(mat_trac);
    ordeno_combo(mat_trac);
    mat_trac->setCurrentIndex(-1);
    selecciono_texto(mat_trac, plate);
    cambio_camion();
}

void TFrm_Manifiestos::edito_camion()
{
    if (!camiones->cargo(camiones->doy_codigo(mat_trac->currentText())))
        return;
    Tfrmcamion f(this);
    f.Cargo_Form();
    const bool guardado = f.exec() == QDialog::Accepted;
    general->recargo_semis_y_choferes();  // its "+" buttons store at once
    if (guardado)
        cambio_camion();
}

void TFrm_Manifiestos::nuevo_semi()
{
    semis->inicializo();
    TfrmSemi f(this);
    f.cargo_form();
    if (f.exec() != QDialog::Accepted)
        return;
    const QString plate = semis->matricula;
    semis->cargo_combo(mat_ac);
    ordeno_combo(mat_ac);
    con_item_vacio(mat_ac);
    selecciono_texto(mat_ac, plate);
}

void TFrm_Manifiestos::edito_semi()
{
    if (!semis->cargo(semis->doy_codigo(mat_ac->currentText())))
        return;
    TfrmSemi f(this);
    f.cargo_form();
    f.exec();
}

void TFrm_Manifiestos::nuevo_chofer(QComboBox *combo)
{
    chofer->inicializo();
    TfrmChofer f(this);
    if (f.exec() != QDialog::Accepted)
        return;
    const QString nombre = chofer->nombre;
    const bool segundo = combo == cmbSegundoChofer;
    chofer->cargo_combo(combo);
    ordeno_combo(combo);
    if (segundo)
        con_item_vacio(combo);
    selecciono_texto(combo, nombre);
}

void TFrm_Manifiestos::edito_chofer(QComboBox *combo)
{
    if (!chofer->CargoPorNombre(combo->currentText()))
        return;
    TfrmChofer f(this);
    f.cargo_form();
    f.exec();
    cambio_chofer();
}

void TFrm_Manifiestos::nueva_ciudad(QComboBox *combo, int pais)
{
    if (pais == 0) {
        muestro_error("Debe indicar el Pais de la Nueva Ciudad");
        return;
    }
    Ciudades->inicializo();
    Ciudades->Pais = pais;
    Tform_ciudades f(this);
    f.Cargo_form();
    if (f.exec() != QDialog::Accepted)
        return;
    ciudades_de(combo, pais);
    selecciono_texto(combo, Ciudades->Nombre);
}

void TFrm_Manifiestos::edito_ciudad(QComboBox *combo, int pais)
{
    const int cod = Ciudades->doy_Codigo_Por_Pais_y_Nombre(pais, combo->currentText());
    if (cod <= 0 || !Ciudades->CargoCiudad(cod))
        return;
    Tform_ciudades f(this);
    f.Cargo_form();
    f.exec();
}

void TFrm_Manifiestos::edito_empresa()
{
    const int cod = ::empresa->doy_codigo(empresa->currentText());
    if (cod <= 0 || !::empresa->cargo(cod))
        return;
    TfrmEmpresas f(this);
    f.Cargo_Form();
    f.exec();
}
