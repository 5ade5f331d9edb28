/*
 * Edits the journey data of a manifest: countries, places, vehicle, crew and offices. lleno_listas
 * has to run before muestro, which selects by text among the loaded items; leo turns the selected
 * texts back into codes. While code fills the combos, mostrando_ keeps the rules that react to a
 * choice from running. To add or edit master data the panel emits a request signal with a
 * PedidoMaestro, reads the answer from it and refreshes the combos concerned. The chequeos_
 * methods return tests for the caller to run and do not run them.
 */
#include "documents/ui/panel_mic_general.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QScopedValueRollback>
#include <QToolButton>
#include <QVBoxLayout>

#include "core/mensajes.h"
#include "core/ui/chequeo_tecleo.h"
#include "core/ui/controles.h"
#include "core/ui/lleno_controles.h"
#include "documents/mic.h"
#include "documents/ui/controles_mic.h"
#include "documents/ui/panel_mic_oficializacion.h"
#include "masterdata/aduanas.h"
#include "masterdata/camiones.h"
#include "masterdata/chofer.h"
#include "masterdata/ciudades.h"
#include "masterdata/paises.h"
#include "masterdata/semis.h"

QToolButton *boton_agregar(QWidget *padre, const QString &nombre, const QString &ayuda)
{
    return boton_nuevo(padre, nombre, ayuda);
}

QToolButton *boton_editar(QWidget *padre, const QString &nombre, const QString &ayuda)
{
    auto *b = creo_control<QToolButton>(padre, nombre);
    b->setText("...");
    b->setToolTip(ayuda);
    return b;
}

namespace {
// Stretch 1 goes to the combo, so the buttons keep their size when the panel widens. b2 may be
// null for a row with one button.
QHBoxLayout *con_botones(QWidget *w, QWidget *b1, QWidget *b2)
{
    auto *h = new QHBoxLayout;
    h->addWidget(w, 1);
    h->addWidget(b1);
    if (b2)
        h->addWidget(b2);
    return h;
}

// Setting the layout makes the form's controls children of the group box, although they were
// created with the panel as parent.
QGroupBox *grupo(QWidget *padre, const QString &titulo, QFormLayout *f)
{
    auto *g = new QGroupBox(titulo, padre);
    g->setLayout(f);
    return g;
}
}  // namespace

panel_mic_general_t::panel_mic_general_t(QWidget *parent) : QWidget(parent)
{
    setObjectName("panel_general");
    // The order matters: the layout and the connections use the pointers that creo_controles sets.
    creo_controles();
    ordeno_controles();
    conecto();
}

void panel_mic_general_t::creo_controles()
{
    paisorigen = lista(this, "paisorigen");
    partida = lista(this, "partida");
    boton_nueva_ciudad_partida = boton_agregar(this, "boton_nueva_ciudad_partida", "Agregar Ciudad");
    SpeedButton11 = boton_editar(this, "SpeedButton11", "Modificar Ciudad");
    paisdestino = lista(this, "paisdestino");
    destino = lista(this, "destino");
    SpeedButton6 = boton_agregar(this, "SpeedButton6", "Agregar Ciudad");
    SpeedButton12 = boton_editar(this, "SpeedButton12", "Modificar Ciudad");
    mat_trac = lista(this, "mat_trac");
    SpeedButton1 = boton_agregar(this, "SpeedButton1", "Agregar Camion");
    SpeedButton3 = boton_editar(this, "SpeedButton3", "Editar Camion");
    mat_ac = lista(this, "mat_ac");
    SpeedButton2 = boton_agregar(this, "SpeedButton2", "Agregar Semi/Acoplado");
    SpeedButton4 = boton_editar(this, "SpeedButton4", "Editar Semi/Acoplado");
    choferes = lista(this, "choferes");
    SpeedButton7 = boton_agregar(this, "SpeedButton7", "Agregar Chofer");
    SpeedButton15 = boton_editar(this, "SpeedButton15", "Editar Chofer");
    cmbSegundoChofer = lista(this, "cmbSegundoChofer");
    SpeedButton10 = boton_agregar(this, "SpeedButton10", "Agregar Chofer");
    btnModSegChofer = boton_editar(this, "btnModSegChofer", "Editar Chofer");
    txtCantidadPasajeros = edit_entero(this, "txtCantidadPasajeros", 2);
    txtCantidadPasajeros->setMaximumWidth(40);
    ingreso = lista(this, "ingreso");
    salida = lista(this, "salida");
    transito = casilla(this, "transito", "Transito Aduanero");
    oficializacion = new panel_mic_oficializacion_t(this);
    oficializaWeb = casilla(this, "oficializaWeb", "Oficializar Via Web");
}

// Four groups: origin, destination, the vehicle and its crew, the offices.
void panel_mic_general_t::ordeno_controles()
{
    auto *origen = new QFormLayout;
    origen->addRow("Pais de Origen:", paisorigen);
    origen->addRow("Lugar de Partida:", con_botones(partida, boton_nueva_ciudad_partida, SpeedButton11));
    auto *dest = new QFormLayout;
    dest->addRow("Pais de Destino:", paisdestino);
    dest->addRow("Lugar de Destino:", con_botones(destino, SpeedButton6, SpeedButton12));
    auto *medio = new QFormLayout;
    medio->addRow("Matricula Tractor:", con_botones(mat_trac, SpeedButton1, SpeedButton3));
    medio->addRow("Matricula Semi:", con_botones(mat_ac, SpeedButton2, SpeedButton4));
    medio->addRow("Chofer:", con_botones(choferes, SpeedButton7, SpeedButton15));
    medio->addRow("Segundo Chofer:", con_botones(cmbSegundoChofer, SpeedButton10, btnModSegChofer));
    medio->addRow("Pasajeros Adicionales:", txtCantidadPasajeros);
    auto *zez = new QFormLayout;
    zez->addRow("Zezezi de Ingreso:", ingreso);
    zez->addRow("Zezezi de Salida:", salida);
    zez->addRow(transito);
    zez->addRow(oficializaWeb);

    auto *g = new QGridLayout(this);
    g->setContentsMargins(0, 0, 0, 0);
    g->addWidget(grupo(this, "Origen del Viaje", origen), 0, 0);
    g->addWidget(grupo(this, "Destino del Viaje", dest), 0, 1);
    g->addWidget(grupo(this, "Medio de Transporte", medio), 1, 0);
    // The officialisation goes under the offices, beside the taller vehicle
    // group: shown or hidden, it never adds a row to the panel, so the
    // window's height (and the vehicle rows) stay as they are.
    auto *derecha = new QVBoxLayout;
    derecha->addWidget(grupo(this, "Zezezis del Viaje", zez));
    derecha->addWidget(oficializacion);
    derecha->addStretch();
    g->addLayout(derecha, 1, 1);
}

// The panel's own rules; what reaches other panels leaves as a signal.
void panel_mic_general_t::conecto()
{
    // oficializaWeb is not in this list; it leaves through its own signal, oficializa_web_cambio.
    // Unlike the combo rules below, this handler does not look at mostrando_.
    sigo_valores(this,
                 {txtCantidadPasajeros, paisorigen, paisdestino, partida, destino, mat_trac, mat_ac, choferes,
                  cmbSegundoChofer, ingreso, salida, transito},
                 [this] { emit cambio(); });
    connect(oficializacion, &panel_mic_oficializacion_t::cambio, this, &panel_mic_general_t::cambio);

    connect(paisorigen, &QComboBox::currentIndexChanged, this, [this] {
        if (mostrando_)
            return;
        // The cities are refilled before the signal goes out, so a receiver finds the combo
        // already listing those of the new country.
        ciudades_de(partida, cod_pais_origen());
        emit pais_origen_cambio(cod_pais_origen());
    });
    connect(paisdestino, &QComboBox::currentIndexChanged, this, [this] {
        if (mostrando_)
            return;
        ciudades_de(destino, cod_pais_destino());
        emit pais_destino_cambio(cod_pais_destino());
    });
    // QComboBox has no signal for losing the focus, so pais_destino_dejado is raised from
    // eventFilter.
    paisdestino->installEventFilter(this);
    for (QComboBox *c : {partida, destino, ingreso, salida})
        connect(c, &QComboBox::currentIndexChanged, this, [this] {
            if (!mostrando_)
                emit lugares_cambio();
        });
    connect(mat_trac, &QComboBox::currentIndexChanged, this, [this] {
        if (!mostrando_)
            propongo_habituales();
    });
    connect(choferes, &QComboBox::currentIndexChanged, this, [this] {
        if (!mostrando_)
            emit chofer_cambio();
    });
    // clicked is emitted when the user acts on the box and not on setChecked, so setting it from
    // code does not raise the signal.
    connect(oficializaWeb, &QCheckBox::clicked, this, &panel_mic_general_t::oficializa_web_cambio);

    connect(SpeedButton1, &QToolButton::clicked, this, &panel_mic_general_t::agrego_camion);
    connect(SpeedButton3, &QToolButton::clicked, this, &panel_mic_general_t::modifico_camion);
    connect(SpeedButton2, &QToolButton::clicked, this, &panel_mic_general_t::agrego_semi);
    connect(SpeedButton4, &QToolButton::clicked, this, &panel_mic_general_t::modifico_semi);
    connect(SpeedButton7, &QToolButton::clicked, this, [this] { agrego_chofer(choferes); });
    connect(SpeedButton15, &QToolButton::clicked, this, [this] { modifico_chofer(choferes); });
    connect(SpeedButton10, &QToolButton::clicked, this, [this] { agrego_chofer(cmbSegundoChofer); });
    connect(btnModSegChofer, &QToolButton::clicked, this, [this] { modifico_chofer(cmbSegundoChofer); });
    connect(boton_nueva_ciudad_partida, &QToolButton::clicked, this,
            [this] { agrego_ciudad(partida, cod_pais_origen()); });
    connect(SpeedButton11, &QToolButton::clicked, this, [this] { modifico_ciudad(partida, cod_pais_origen()); });
    connect(SpeedButton6, &QToolButton::clicked, this, [this] { agrego_ciudad(destino, cod_pais_destino()); });
    connect(SpeedButton12, &QToolButton::clicked, this, [this] { modifico_ciudad(destino, cod_pais_destino()); });
}

void panel_mic_general_t::lleno_listas()
{
    // Restores the former value on leaving the method, so a caller that had already set mostrando_
    // keeps it set.
    const QScopedValueRollback<bool> quieto(mostrando_, true);
    for (QComboBox *c : {paisorigen, paisdestino}) {
        if (paises)
            lleno_combo(c, paises->nombres_tipo_1());
        c->setCurrentIndex(-1);
    }
    if (camiones)
        lleno_combo(mat_trac, camiones->opciones());
    ordeno_combo(mat_trac);
    mat_trac->setCurrentIndex(-1);
    if (semis)
        lleno_combo(mat_ac, semis->opciones());
    ordeno_combo(mat_ac);
    // Inserted after the sort so that it stays first. It is the choice for no semi-trailer.
    mat_ac->insertItem(0, QString());
    mat_ac->setCurrentIndex(0);
    if (chofer)
        lleno_combo(choferes, chofer->nombres());
    ordeno_combo(choferes);
    // Tractor, first driver and countries start with no selection, which the checks report; the
    // semi-trailer and the second driver start on their empty item and may stay there.
    choferes->setCurrentIndex(-1);
    // Copied from the combo just sorted, so both lists have the same order without a second read.
    for (int i = 0; i < choferes->count(); ++i)
        cmbSegundoChofer->addItem(choferes->itemText(i));
    cmbSegundoChofer->insertItem(0, QString());
    cmbSegundoChofer->setCurrentIndex(0);
    // Both office lists hold those of kPaisPropio, the country leo uses to turn their names into
    // codes.
    oficinas_de({ingreso, salida}, kPaisPropio);
}

// Reports each loss of focus, whether or not the country changed. The event goes on to the combo,
// which still handles it as usual.
bool panel_mic_general_t::eventFilter(QObject *o, QEvent *e)
{
    if (o == paisdestino && e->type() == QEvent::FocusOut)
        emit pais_destino_dejado();
    return QWidget::eventFilter(o, e);
}

// Defined here, where camiones_t and semis_t are complete types, as std::unique_ptr needs in order
// to destroy them.
panel_mic_general_t::~panel_mic_general_t() = default;

// Created on first use and then kept. This object loads one truck at a time, apart from the global
// `camiones` that feeds the list. It is null while there is no database, so callers test it.
camiones_t *panel_mic_general_t::camion()
{
    if (!camion_ && db)
        camion_ = std::make_unique<camiones_t>(db);
    return camion_.get();
}

// The same late creation for the semi-trailer, used by the owner question in chequeos_sentido.
semis_t *panel_mic_general_t::semi()
{
    if (!semi_ && db)
        semi_ = std::make_unique<semis_t>(db);
    return semi_.get();
}

// Finds the truck by the registration shown, loads it and selects its driver and semi-trailer by
// name. If the truck cannot be loaded, both combos keep what they had.
void panel_mic_general_t::propongo_habituales()
{
    camiones_t *c = camion();
    if (!c || !c->cargo(c->doy_codigo(mat_trac->currentText())))
        return;
    if (chofer)
        selecciono_texto(choferes, chofer->doy_nombre(c->chofer));
    if (semis)
        selecciono_texto(mat_ac, semis->doy_matricula(c->acoplado));
}

// The receiver must fill `p` before emit returns, since it is a local passed by reference; a
// queued connection would not do. Three outcomes follow: a window that was not opened changes
// nothing, one closed without saving still reloads semi-trailers and drivers, and a saved one also
// refills the trucks.
void panel_mic_general_t::agrego_camion()
{
    PedidoMaestro p;
    emit pido_camion(p);
    if (!p.abierta())
        return;
    recargo_semis_y_choferes();  // the truck window's "+" buttons store at once
    if (!p.guardada())
        return;
    {
        // Quiet while listed: the truck's rule would read the trucks mid-list.
        const QSignalBlocker b(mat_trac);
        lleno_combo(mat_trac, camiones->opciones());
        ordeno_combo(mat_trac);
        // Left without a selection so that choosing the new truck, with the signals on again,
        // counts as a change and runs propongo_habituales.
        mat_trac->setCurrentIndex(-1);
    }
    selecciono_texto(mat_trac, p.nombre);  // its usual driver and semi-trailer follow
}

void panel_mic_general_t::modifico_camion()
{
    PedidoMaestro p{.nuevo = false, .nombre = mat_trac->currentText()};
    emit pido_camion(p);
    if (!p.abierta())
        return;
    recargo_semis_y_choferes();  // the truck window's "+" buttons store at once
    // Editing does not move the combo's index, so no signal runs the rule and it is called by
    // hand. It comes after the reload so that a driver or semi-trailer just added can be found in
    // the lists.
    if (p.guardada())
        propongo_habituales();
}

// The refill is silent and the final selection is not, so followers see one change to the new
// semi-trailer and none of the steps in between.
void panel_mic_general_t::agrego_semi()
{
    PedidoMaestro p;
    emit pido_semi(p);
    if (!p.guardada())
        return;
    {
        const QSignalBlocker b(mat_ac);
        lleno_combo(mat_ac, semis->opciones());
        ordeno_combo(mat_ac);
        mat_ac->insertItem(0, QString());
    }
    selecciono_texto(mat_ac, p.nombre);
}

void panel_mic_general_t::modifico_semi()
{
    PedidoMaestro p{.nuevo = false, .nombre = mat_ac->currentText()};
    emit pido_semi(p);
}

void panel_mic_general_t::agrego_chofer(QComboBox *lista)
{
    PedidoMaestro p;
    emit pido_chofer(p);
    if (!p.guardada())
        return;
    {
        // Quiet while listed: the phone's rule would read the drivers mid-list.
        const QSignalBlocker b(lista);
        lleno_combo(lista, chofer->nombres());
        ordeno_combo(lista);
        // This method serves both driver combos. The second driver is optional, so its list gets
        // the empty first item back after the sort.
        if (lista == cmbSegundoChofer)
            lista->insertItem(0, QString());
    }
    selecciono_texto(lista, p.nombre);
}

void panel_mic_general_t::modifico_chofer(QComboBox *lista)
{
    PedidoMaestro p{.nuevo = false, .nombre = lista->currentText()};
    emit pido_chofer(p);
    // The phone shown follows the first driver's.
    if (p.abierta())
        emit chofer_cambio();
}

void panel_mic_general_t::agrego_ciudad(QComboBox *lista, int pais)
{
    // The lambda lets the shared helper raise this panel's signal; the request travels by
    // reference, as with trucks and drivers.
    pido_ciudad_nueva(lista, pais, [this](PedidoMaestro &p) { emit pido_ciudad(p); });
}

void panel_mic_general_t::modifico_ciudad(QComboBox *lista, int pais)
{
    pido_ciudad_editada(lista, pais, [this](PedidoMaestro &p) { emit pido_ciudad(p); });
}

void panel_mic_general_t::recargo_semis_y_choferes()
{
    // Blocked for the whole method: clearing and refilling would otherwise announce a change of
    // driver even though the same one ends up selected.
    const QSignalBlocker b1(mat_ac), b2(choferes), b3(cmbSegundoChofer);
    struct Eleccion {
        QComboBox *lista;
        bool hay;
        QString texto;
    };
    QList<Eleccion> antes;
    // Texts are kept and not positions, because a new item shifts the others: adding B to A and C
    // moves C from 1 to 2. `hay` tells no selection from the empty item, as both have an empty
    // text.
    for (QComboBox *c : {mat_ac, choferes, cmbSegundoChofer})
        antes << Eleccion{c, c->currentIndex() >= 0, c->currentText()};
    // As the window's creation fills them: sorted, the semi-trailers and the
    // second driver with an empty first item.
    mat_ac->clear();
    if (semis)
        lleno_combo(mat_ac, semis->opciones());
    ordeno_combo(mat_ac);
    mat_ac->insertItem(0, QString());
    choferes->clear();
    if (chofer)
        lleno_combo(choferes, chofer->nombres());
    ordeno_combo(choferes);
    cmbSegundoChofer->clear();
    for (int i = 0; i < choferes->count(); ++i)
        cmbSegundoChofer->addItem(choferes->itemText(i));
    cmbSegundoChofer->insertItem(0, QString());
    // A combo that had no selection returns to -1, and so does one whose text is no longer in the
    // list.
    for (const Eleccion &e : antes)
        e.lista->setCurrentIndex(e.hay ? e.lista->findText(e.texto, Qt::MatchExactly) : -1);
}

// Both codes are worked out from the text shown on each call, so there is no stored code to keep
// in step with the combo.
int panel_mic_general_t::cod_pais_origen() const { return codigo_pais(paisorigen->currentText()); }
int panel_mic_general_t::cod_pais_destino() const { return codigo_pais(paisdestino->currentText()); }

void panel_mic_general_t::muestro(const mic_t &m)
{
    const QScopedValueRollback<bool> quieto(mostrando_, true);
    const auto ciudad = [](int c) { return Ciudades ? Ciudades->Doy_nombre(c) : QString(); };
    elijo(paisorigen, nombre_pais(m.pais_origen));
    // The country's own handler is quiet while mostrando_ is set, so the cities are listed here.
    // This has to come after the country is chosen and before the city is, or the city's name
    // would be looked for among those of another country.
    ciudades_de(partida, cod_pais_origen());
    elijo(partida, ciudad(m.ciudad_partida));
    elijo(paisdestino, nombre_pais(m.pais_destino));
    ciudades_de(destino, cod_pais_destino());
    elijo(destino, ciudad(m.ciudad_destino));
    // Without mostrando_, selecting the tractor would propose its usual driver and semi-trailer in
    // place of the manifest's own.
    elijo(mat_trac, camiones ? camiones->doy_matricula(m.camion) : QString());
    // Code 0 means no semi-trailer, and likewise no second driver below; both are shown as an
    // empty text.
    elijo(mat_ac, semis && m.semi ? semis->doy_matricula(m.semi) : QString());
    elijo(choferes, chofer ? chofer->doy_nombre(m.chofer) : QString());
    elijo(cmbSegundoChofer, chofer && m.segundoChofer ? chofer->doy_nombre(m.segundoChofer) : QString());
    txtCantidadPasajeros->setText(QString::number(m.cantidadPasajeros));
    if (aduanas) {
        elijo(ingreso, m.zezezi_ingreso ? aduanas->doy_Nombre(m.zezezi_ingreso) : QString());
        elijo(salida, m.zezezi_partida ? aduanas->doy_Nombre(m.zezezi_partida) : QString());
    }
    transito->setChecked(m.transito);
}

// Turns the texts shown back into codes. The master tables must exist by now, as they are used
// directly. The oficializacion panel and the web box are not read here.
void panel_mic_general_t::leo(mic_t &m) const
{
    const int po = cod_pais_origen(), pd = cod_pais_destino();
    m.pais_origen = po;
    m.pais_destino = pd;
    // The country goes with the name because two countries can have cities of the same name.
    m.ciudad_partida = Ciudades->doy_Codigo_Por_Pais_y_Nombre(po, partida->currentText());
    m.ciudad_destino = Ciudades->doy_Codigo_Por_Pais_y_Nombre(pd, destino->currentText());
    m.camion = camiones->doy_codigo(mat_trac->currentText());
    m.semi = semis->doy_codigo(mat_ac->currentText());
    m.chofer = chofer->doy_codigo(choferes->currentText());
    // An empty second driver is stored as 0, the value muestro shows as an empty text.
    m.segundoChofer =
        cmbSegundoChofer->currentText().isEmpty() ? 0 : chofer->doy_codigo(cmbSegundoChofer->currentText());
    m.cantidadPasajeros = leo_entero_tecleado(txtCantidadPasajeros->text());
    m.zezezi_ingreso = aduanas->Doy_Codigo_Por_Nombre_y_Pais(ingreso->currentText(), kPaisPropio);
    m.zezezi_partida = aduanas->Doy_Codigo_Por_Nombre_y_Pais(salida->currentText(), kPaisPropio);
    m.transito = transito->isChecked();
}

// Each entry joins a test that is true when something is wrong, its message, the control concerned
// and a call to al_frente. The tests read the controls when they are run, not when the list is
// built, and they capture `this`, so the list must not outlive the panel.
std::vector<Chequeo> panel_mic_general_t::chequeos_paises()
{
    const auto a = [this] { al_frente(); };
    return {
        {[this] { return sin_eleccion(paisorigen); }, "Debe seleccionar pais de Origen", paisorigen, a},
        {[this] { return sin_eleccion(paisdestino); }, "Debe seleccionar pais de Destino", paisdestino, a},
    };
}

std::vector<Chequeo> panel_mic_general_t::chequeos_viaje()
{
    const auto a = [this] { al_frente(); };
    // The semi-trailer and the second driver are not tested here, which agrees with the empty item
    // their lists offer.
    return {
        {[this] { return sin_eleccion(partida); }, "Debe indicar Lugar de partida del viaje", partida, a},
        {[this] { return sin_texto(destino); }, "Debe indicar Lugar de Destino del viaje", destino, a},
        {[this] { return sin_eleccion(mat_trac); }, "Debe declarar Matricula del Tractor", mat_trac, a},
        chequeo_entero(txtCantidadPasajeros, "Pasajeros Adicionales", false, "pasajeros", a),
    };
}

// The direction is fixed when the list is built, while the controls are read when each test runs.
// A `dir` other than the three handled adds no country or office tests and leaves just the
// questions about vehicle owners.
std::vector<Chequeo> panel_mic_general_t::chequeos_sentido(int dir)
{
    const auto a = [this] { al_frente(); };
    const QString propio = nombre_pais(kPaisPropio);
    // The tests below copy these helpers and `propio` with [=], because they run after this method
    // has returned; capturing them by reference would leave them dangling.
    const auto origen_propio = [this] { return cod_pais_origen() == kPaisPropio; };
    const auto destino_propio = [this] { return cod_pais_destino() == kPaisPropio; };
    std::vector<Chequeo> c;
    if (dir == INGRESO) {
        // Entry runs from another country to the own one, so the entry office is required and the
        // exit office has to be empty.
        c = {
            {origen_propio, "Si es MIC de ingreso Pais de origen no puede ser " + propio, paisorigen, a},
            {[=] { return !destino_propio(); }, "Si es MIC de ingreso Pais de Destino debe ser " + propio, paisdestino,
             a},
            {[this] { return sin_texto(ingreso); }, "Debe seleccionar Zezezi de Ingreso", ingreso, a},
            {[this] { return !sin_texto(salida); }, "En manifiesto de INGRESO no se debe seleccionar Zezezi de Salida",
             salida, a},
        };
    } else if (dir == EGRESO) {
        // Exit mirrors entry with one difference: an origin other than the own country is put as a
        // question that the user may accept.
        c = {
            {[=] {
                 // The && asks the question just when the origin is not the own country. Answering
                 // yes gives false, which lets the check pass; answering no gives true and stops.
                 // The message is empty because the dialog has already spoken.
                 return !origen_propio() &&
                        !pregunto_confirmacion("Si es MIC de egreso Pais de origen debe ser " + propio + ", continua?");
             },
             "", paisorigen, a},
            {destino_propio, "Si es MIC de egreso Pais de Destino no puede ser " + propio, paisdestino, a},
            {[this] { return sin_texto(salida); }, "Debe seleccionar Zezezi de Salida", salida, a},
            {[this] { return !sin_texto(ingreso); }, "En manifiesto de EGRESO no se debe seleccionar Zezezi de Ingreso",
             ingreso, a},
        };
    } else if (dir == INTERNACIONAL) {
        // The answer is negated so that true means stop, as in the other tests.
        const auto aviso = [](const QString &t) { return !dialogos().mensaje(TipoMensaje::Informacion, t, true); };
        // In international transit each end that lies in the own country is asked about
        // separately, and both offices are required.
        c = {
            {[=] {
                 return origen_propio() &&
                        aviso("Atencion: MIC de Transito Internacional - Pais de origen no deberia ser " + propio +
                              " Continua?");
             },
             "", paisorigen, a},
            {[=] {
                 return destino_propio() &&
                        aviso("Atencion: MIC de Transito Internacional - Pais de destino no deberia ser " + propio +
                              " Continua?");
             },
             "", paisdestino, a},
            {[this] { return sin_texto(ingreso); }, "Debe seleccionar Zezezi de Ingreso", ingreso, a},
            {[this] { return sin_texto(salida); }, "Debe seleccionar Zezezi de Salida", salida, a},
        };
    }
    // Vehicles without owner: asked, no tab and no focus.
    agrego_chequeos(c, {
                           {[this] {
                                camiones_t *c = camion();
                                // A truck that cannot be loaded, or that has an owner, passes
                                // without a question.
                                if (!c || !c->cargo(c->doy_codigo(mat_trac->currentText())) || c->propietario != 0)
                                    return false;
                                return !pregunto_confirmacion("Camion " + mat_trac->currentText() +
                                                              " no tiene propietario. Continua?");
                            },
                            ""},
                           {[this] {
                                semis_t *s = semi();
                                const int cod = s ? s->doy_codigo(mat_ac->currentText()) : 0;
                                // A code of 0 or less ends the test before any load, so nothing is
                                // asked when no semi-trailer was found for the text shown.
                                if (cod <= 0 || !s->cargo(cod) || s->propietario != 0)
                                    return false;
                                return !pregunto_confirmacion("Semi/Acoplado " + mat_ac->currentText() +
                                                              " no tiene propietario. Continua?");
                            },
                            ""},
                       });
    return c;
}

std::vector<Chequeo> panel_mic_general_t::chequeos_chofer()
{
    // Covers both ways of having no driver: no item selected, and a selected item or text that is
    // empty.
    return {{[this] { return sin_eleccion(choferes) || sin_texto(choferes); }, "Debe seleccionar un chofer", choferes,
             [this] { al_frente(); }}};
}
