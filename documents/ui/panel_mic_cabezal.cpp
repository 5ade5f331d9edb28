/*
 * Edits the heading of one manifest. The constructor builds the controls and wires their signals;
 * lleno_listas has to run before muestro, which selects the direction, company and transport kind
 * among the items loaded there. muestro copies a manifest into the controls and leo writes them
 * into the manifest it is given. The manifest passed to the constructor is kept by reference for
 * the repeated-number check, so it must outlive the panel. The check lists hold closures that read
 * the controls when they run, not when the list is built.
 */
#include "documents/ui/panel_mic_cabezal.h"

#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QSignalBlocker>
#include <QToolButton>

#include "core/combos.h"
#include "core/fechas.h"
#include "core/ui/chequeo_tecleo.h"
#include "core/ui/controles.h"
#include "core/ui/lleno_controles.h"
#include "documents/mic.h"
#include "documents/mic_tablas.h"
#include "documents/ui/controles_mic.h"
#include "masterdata/empresas.h"
#include "masterdata/tipo_transp.h"

panel_mic_cabezal_t::panel_mic_cabezal_t(mic_t &m, QWidget *parent) : QWidget(parent), mic_(m)
{
    setObjectName("panel_cabezal");
    numero = edit_mayusculas(this, "numero", tablas_mic::cabezal().largo("numero"));
    tipo = lista(this, "tipo");
    empresa = lista(this, "empresa");
    btnModEmpresa = creo_control<QToolButton>(this, "btnModEmpresa");
    btnModEmpresa->setText("...");
    btnModEmpresa->setToolTip("Editar Empresa");
    tipotransporte = lista(this, "tipotransporte");
    fecha = edit_fecha(this, "fecha");
    fecha_llegada = edit_fecha(this, "fecha_llegada");
    fecha_emision = edit_fecha(this, "fecha_emision");
    dias = edit_entero(this, "dias", 3);
    dias->setMaximumWidth(50);
    // textEdited fires only for what the user types. With textChanged, muestro_fechas filling
    // "Dias" would recalculate the arrival and overwrite the stored one.
    connect(dias, &QLineEdit::textEdited, this, &panel_mic_cabezal_t::llegada_por_dias);

    auto *g = new QGridLayout(this);
    g->setContentsMargins(4, 4, 4, 4);
    g->addWidget(new QLabel("Numero MIC:", this), 0, 0);
    g->addWidget(numero, 0, 1);
    g->addWidget(new QLabel("Tipo Manifiesto:", this), 0, 2);
    g->addWidget(tipo, 0, 3);
    g->addWidget(new QLabel("Empresa:", this), 0, 4);
    g->addLayout(con_boton(empresa, btnModEmpresa), 0, 5);
    g->addWidget(tipotransporte, 0, 6);
    g->addWidget(new QLabel("Fecha Cruce:", this), 1, 0);
    g->addWidget(fecha, 1, 1);
    g->addWidget(new QLabel("Fecha Llegada:", this), 1, 2);
    g->addWidget(fecha_llegada, 1, 3);
    g->addWidget(new QLabel("Emision:", this), 1, 4);
    auto *h = new QHBoxLayout;
    h->addWidget(fecha_emision);
    h->addWidget(new QLabel("Dias:", this));
    h->addWidget(dias);
    h->addStretch();
    g->addLayout(h, 1, 5);
    g->setColumnStretch(5, 1);
    sigo_valores(this, {numero, fecha, fecha_llegada, fecha_emision, dias, tipo, empresa, tipotransporte},
                 [this] { emit cambio(); });
    // Qt calls slots in the order they were connected, so for one edit `cambio` goes out before
    // these more specific signals.
    connect(empresa, &QComboBox::currentIndexChanged, this, &panel_mic_cabezal_t::empresa_cambio);
    connect(numero, &QLineEdit::textChanged, this, &panel_mic_cabezal_t::numero_cambio);
    connect(tipo, &QComboBox::currentIndexChanged, this, &panel_mic_cabezal_t::tipo_cambio);
    connect(btnModEmpresa, &QToolButton::clicked, this, [this] {
        // The request lives only for the duration of the emit and travels by reference, so the
        // receiver must deal with it inside a direct connection.
        PedidoMaestro p{.nuevo = false, .nombre = empresa->currentText()};
        emit pido_empresa(p);
    });
    for (QWidget *w : {static_cast<QWidget *>(empresa), static_cast<QWidget *>(fecha),
                       static_cast<QWidget *>(fecha_llegada), static_cast<QWidget *>(fecha_emision)})
        w->installEventFilter(this);
}

void panel_mic_cabezal_t::lleno_listas()
{
    cargo_combo_ingreso_egreso(tipo);
    // Adding items to an empty QComboBox selects the first one; -1 undoes that, so a direction has
    // to be chosen on purpose.
    tipo->setCurrentIndex(-1);
    if (tipo_transp)
        tipo_transp->cargo_combo_doveziruv(tipotransporte);
    // With one kind the index becomes 0 and the hidden box holds it; with an empty list it becomes
    // -1, which the hidden-box check in chequeos_fechas reports.
    if (tipotransporte->count() <= 1) {
        tipotransporte->setCurrentIndex(tipotransporte->count() - 1);
        tipotransporte->setVisible(false);
    }
    if (::empresa)
        lleno_combo(empresa, ::empresa->opciones());
    ordeno_combo(empresa);
    empresa->setCurrentIndex(-1);
}

bool panel_mic_cabezal_t::eventFilter(QObject *o, QEvent *e)
{
    // The filter is installed on the company list and the three date fields alone, so a double
    // click on anything but `empresa` is on a date. The event still goes on to the control through
    // the base class.
    if (e->type() == QEvent::FocusOut && o == empresa) {
        emit empresa_dejada();
    } else if (e->type() == QEvent::MouseButtonDblClick && o != empresa) {
        if (auto *campo = qobject_cast<QLineEdit *>(o))
            campo->setText(fecha_a_pantalla(hoy()));
    }
    return QWidget::eventFilter(o, e);
}

void panel_mic_cabezal_t::muestro(const mic_t &m)
{
    {
        // Showing a stored company must not look like the user choosing one: the blocker holds
        // back both `cambio` and `empresa_cambio`. A code that is not in the list gives -1, no
        // company.
        const QSignalBlocker b(empresa);
        empresa->setCurrentIndex(empresa->findData(m.empresa));
    }
    selecciono_codigo_combo(m.tipo, tipo);
    // Code 0 is no kind: nothing to look up.
    elijo(tipotransporte, tipo_transp && m.tipo_transp > 0 ? tipo_transp->doy_nombre(m.tipo_transp) : QString());
    // The only kind is not offered (the box is hidden): a manifest stored
    // without a kind takes it, rather than being refused on save.
    if (tipotransporte->count() == 1 && tipotransporte->currentIndex() < 0)
        tipotransporte->setCurrentIndex(0);
    muestro_fechas(m);
    numero->setText(m.numero);
}

void panel_mic_cabezal_t::muestro_fechas(const mic_t &m)
{
    fecha->setText(fecha_a_pantalla(m.fecha_cruce));
    fecha_llegada->setText(fecha_a_pantalla(m.fecha_llegada));
    fecha_emision->setText(fecha_a_pantalla(m.fecha_emision));
    dias->setText(QString::number(m.dias));
}

void panel_mic_cabezal_t::llegada_por_dias()
{
    // Both values must be above zero, so a half-typed date or an empty "Dias" leaves the arrival
    // as it was. A crossing on 10 March with 5 days gives 15 March.
    const int d = leo_entero_tecleado(dias->text());
    const double cruce = fecha_mascara(fecha);
    if (d > 0 && cruce > 0)
        fecha_llegada->setText(fecha_a_pantalla(cruce + d));
}

int panel_mic_cabezal_t::codigo_empresa() const { return doy_codigo_combo(empresa); }

void panel_mic_cabezal_t::leo(mic_t &m) const
{
    m.numero = numero->text();
    m.empresa = codigo_empresa();
    // No direction is stored as -1, unlike the company, where nothing chosen gives 0.
    m.tipo = tipo->currentIndex() < 0 ? -1 : doy_codigo_combo(tipo);
    // The transport kind is matched by name both here and in muestro, not by a code kept in the
    // list, so the names must be unique.
    m.tipo_transp = tipo_transp ? tipo_transp->doy_codigo(tipotransporte->currentText()) : 0;
    m.fecha_cruce = fecha_mascara(fecha);
    m.fecha_llegada = fecha_mascara(fecha_llegada);
    m.fecha_emision = fecha_mascara(fecha_emision);
    m.dias = leo_entero_tecleado(dias->text());
}

std::vector<Chequeo> panel_mic_cabezal_t::chequeos_identidad()
{
    // The wrapper looks up `al_frente` when the check runs, so the window may set it after asking
    // for the checks. It must be set by then: calling an empty std::function throws.
    const auto a = [this] { al_frente(); };
    return {
        {[this] { return numero->text().trimmed().isEmpty(); }, "Debe declarar Nro de MIC/DTA", numero, a},
        {[this] { return sin_eleccion(empresa); }, "Debe declarar Empresa de MIC/DTA", empresa, a},
    };
}

// isHidden tells whether the box itself was hidden by lleno_listas, not whether its page is in
// view, so a page behind another one still gets the first message. A date of 0 counts as missing.
// Arrival on the crossing day passes, since only a later crossing fails.
std::vector<Chequeo> panel_mic_cabezal_t::chequeos_fechas()
{
    const auto a = [this] { al_frente(); };
    return {
        {[this] { return !tipotransporte->isHidden() && sin_eleccion(tipotransporte); },
         "Debe declarar tipo de MIC/DTA", tipotransporte, a},
        {[this] { return tipotransporte->isHidden() && sin_eleccion(tipotransporte); },
         "Falta el tipo de Manifiesto. Comunicarse con Velantrix Ltda."},
        {[this] { return fecha_mascara(fecha) == 0; }, "Fecha de Cruce Incorrecta", fecha, a},
        {[this] { return fecha_mascara(fecha_emision) == 0; }, "Fecha de Emision Incorrecta", fecha_emision, a},
        {[this] { return fecha_mascara(fecha_llegada) == 0; }, "Fecha de Llegada Incorrecta", fecha_llegada, a},
        chequeo_entero(dias, "Dias", true, "dias", a),
        {[this] { return leo_entero_tecleado(dias->text()) == 0; }, "Dias de duracion del viaje Incorrecto", dias, a},
        {[this] { return fecha_mascara(fecha) > fecha_mascara(fecha_llegada); },
         "Fecha de llegada menor a fecha de cruce", fecha_llegada, a},
        repetido({[this] {
                      // Number and company come from the controls, as `mic_` may still hold the
                      // values from before the edit; only the automatic number and the id are
                      // taken from it.
                      const int cod = codigo_empresa();
                      ::empresa->cargo(cod);
                      // The company's next number, untouched, is taken when the manifest is saved.
                      return mic_.numero_automatico == 0 && mic_.existe_mic(numero->text(), cod, mic_.id());
                  },
                  "Nro de MIC/DTA ya existe", numero}),
    };
}

std::vector<Chequeo> panel_mic_cabezal_t::chequeos_tipo()
{
    // Without a choice here, leo would store -1 as the direction.
    return {{[this] { return sin_eleccion(tipo); }, "Debe declarar Tipo de Manifiesto", tipo, [this] { al_frente(); }}};
}
