/*
 * Builds the route tab, fills it from a manifest, writes its fields back and lists the checks on
 * them. The two countries are not kept here: pais_origen and pais_destino ask the window for them,
 * so it must set both before the tab is shown, read or used. The lists hold names, so muestro
 * turns stored codes into names and leo finds the codes again within the chosen countries. On the
 * destination side country, office and operative place depend on each other in that order, and
 * mostrando_ holds back the automatic refill of places while muestro does it itself.
 */
#include "documents/ui/panel_mic_ruta.h"

#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QToolButton>
#include <QVBoxLayout>

#include "core/textos.h"
#include "core/ui/controles.h"
#include "core/ui/lleno_controles.h"
#include "documents/mic.h"
#include "documents/mic_tablas.h"
#include "documents/ui/controles_mic.h"
#include "documents/ui/form_oea.h"
#include "documents/ui/panel_mic_general.h"
#include "documents/ui/panel_mic_paises_paso.h"
#include "masterdata/aduanas.h"
#include "masterdata/ciudades.h"
#include "masterdata/lugar_operativo.h"

// The panel keeps a reference to the manifest and hands the same one to the countries of passage,
// so the manifest must outlive both.
panel_mic_ruta_t::panel_mic_ruta_t(mic_t &m, QWidget *parent) : QWidget(parent), mic_(m)
{
    setObjectName("panel_ruta");
    ruta = creo_control<QPlainTextEdit>(this, "ruta");
    ruta->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    ruta->setMaximumHeight(90);
    connect(ruta, &QPlainTextEdit::textChanged, this, [this] {
        // The memo holds at most 300 characters.
        const QString t = ruta->toPlainText();
        if (t.size() > kLargoRuta) {
            // Without the blocker setPlainText would enter this handler again. It also sends the
            // cursor back to the start, hence the move to the end, where the user was most likely
            // typing.
            const QSignalBlocker b(ruta);
            ruta->setPlainText(t.left(kLargoRuta));
            ruta->moveCursor(QTextCursor::End);
        }
    });
    ciudad_salida = lista(this, "ciudad_salida");
    SpeedButton8 = boton_agregar(this, "SpeedButton8", "Agregar Ciudad");
    SpeedButton13 = boton_editar(this, "SpeedButton13", "Modificar Ciudad");
    ciudad_entrada = lista(this, "ciudad_entrada");
    SpeedButton9 = boton_agregar(this, "SpeedButton9", "Agregar Ciudad");
    SpeedButton14 = boton_editar(this, "SpeedButton14", "Modificar Ciudad");
    zezezi_entrada = lista(this, "zezezi_entrada");
    zezezi_destino = lista(this, "zezezi_destino");
    lugar_op_entrada = lista(this, "lugar_op_entrada");
    lugar_op_destino = lista(this, "lugar_op_destino");
    celular = edit_texto(this, "celular", tablas_mic::cabezal().largo("celular"));
    paises = new panel_mic_paises_paso_t(m, this);
    BotonOEA = boton(this, "BotonOEA", "Operadores Economicos Autorizados");

    auto fila = [this](QComboBox *c, QToolButton *a, QToolButton *e) {
        auto *h = new QHBoxLayout;
        h->addWidget(c, 1);
        h->addWidget(a);
        h->addWidget(e);
        return envuelvo(this, h);
    };
    auto *itinerario = new QGroupBox("Descripcion de Itinerario de la Ruta", this);
    (new QVBoxLayout(itinerario))->addWidget(ruta);
    auto *origen = new QGroupBox("Pais de origen", this);
    auto *fo = new QFormLayout(origen);
    fo->addRow("Ciudad de Salida:", fila(ciudad_salida, SpeedButton8, SpeedButton13));
    auto *destino = new QGroupBox("Pais de Destino", this);
    auto *fd = new QFormLayout(destino);
    fd->addRow("Ciudad de Entrada:", fila(ciudad_entrada, SpeedButton9, SpeedButton14));
    fd->addRow("Zezezi de Entrada:", zezezi_entrada);
    fd->addRow("Lugar Op. Entrada:", lugar_op_entrada);
    fd->addRow("Zezezi de Destino:", zezezi_destino);
    fd->addRow("Lugar Op. Destino:", lugar_op_destino);
    auto *cel = new QGroupBox("Celular de Oficializacion", this);
    auto *fc = new QFormLayout(cel);
    fc->addRow("Nro. Celular:", celular);

    auto *izq = new QVBoxLayout;
    izq->addWidget(origen);
    izq->addWidget(cel);
    izq->addWidget(BotonOEA);
    izq->addStretch();
    auto *arriba = new QHBoxLayout;
    arriba->addLayout(izq, 1);
    arriba->addWidget(destino, 1);
    auto *v = new QVBoxLayout(this);
    v->addWidget(itinerario);
    v->addLayout(arriba);
    v->addWidget(paises, 1);
    conecto();
}

// The panel's own rules: an office lists its operative places, and the city
// buttons ask for a city of the route's countries.
void panel_mic_ruta_t::conecto()
{
    sigo_valores(this,
                 {celular, ciudad_salida, ciudad_entrada, zezezi_entrada, zezezi_destino, lugar_op_entrada,
                  lugar_op_destino, ruta},
                 [this] { emit cambio(); });
    connect(paises, &panel_mic_paises_paso_t::cambio, this, &panel_mic_ruta_t::cambio);

    // Each office list is paired with the list of its own places, so choosing the entry office
    // leaves the destination's places alone. During muestro the refill is skipped, because there
    // the lists change before the right office is chosen.
    for (auto [aduana, lugar] : {std::pair{zezezi_entrada, lugar_op_entrada}, {zezezi_destino, lugar_op_destino}})
        connect(aduana, &QComboBox::currentIndexChanged, this, [this, aduana, lugar] {
            if (!mostrando_)
                lleno_lugares(aduana, lugar);
        });
    // The country is asked at the click, not when connecting: the window sets these functions
    // after the constructor has run, and the chosen country may change later.
    connect(SpeedButton8, &QToolButton::clicked, this, [this] { agrego_ciudad(ciudad_salida, pais_origen()); });
    connect(SpeedButton13, &QToolButton::clicked, this, [this] { modifico_ciudad(ciudad_salida, pais_origen()); });
    connect(SpeedButton9, &QToolButton::clicked, this, [this] { agrego_ciudad(ciudad_entrada, pais_destino()); });
    connect(SpeedButton14, &QToolButton::clicked, this, [this] { modifico_ciudad(ciudad_entrada, pais_destino()); });
    connect(BotonOEA, &QPushButton::clicked, this, &panel_mic_ruta_t::abro_oea);
}

void panel_mic_ruta_t::cambio_pais_origen() { ciudades_de(ciudad_salida, pais_origen()); }

void panel_mic_ruta_t::cambio_pais_destino()
{
    ciudades_de(ciudad_entrada, pais_destino());
    oficinas_de({zezezi_entrada, zezezi_destino}, pais_destino());
    // The old places belong to an office of the previous country, so they go too; lleno_lugares
    // brings new ones once an office is chosen.
    lugar_op_entrada->clear();
    lugar_op_destino->clear();
}

void panel_mic_ruta_t::agrego_ciudad(QComboBox *lista, int pais)
{
    // The request travels by reference and its answer is read from it after the signal returns, so
    // the window's slot has to be connected directly and answer before returning.
    pido_ciudad_nueva(lista, pais, [this](PedidoMaestro &p) { emit pido_ciudad(p); });
}

void panel_mic_ruta_t::modifico_ciudad(QComboBox *lista, int pais)
{
    pido_ciudad_editada(lista, pais, [this](PedidoMaestro &p) { emit pido_ciudad(p); });
}

void panel_mic_ruta_t::abro_oea()
{
    TformOEA d(window());
    // The dialog works on the manifest's own operators through a plain pointer; exec() blocks
    // here, so the dialog is gone before the method ends.
    d.Operadores = mic_.OEA.get();
    d.Cargo_Form();
    d.exec();
}

void panel_mic_ruta_t::lleno_lugares(QComboBox *aduana, QComboBox *lugar)
{
    // Signals stay blocked until the method returns, so refilling the places does not count as a
    // change made by the user.
    const QSignalBlocker b(lugar);
    lugar->clear();
    // Both offices belong to the destination country, whichever pair is being filled. With no
    // office chosen, or a catalogue not loaded, the list stays empty.
    if (aduanas && lugar_operativo && !aduana->currentText().isEmpty())
        lleno_combo(lugar, lugar_operativo->nombres(
                               aduanas->Doy_Codigo_Por_Nombre_y_Pais(aduana->currentText(), pais_destino())));
    // Qt selects the first item added to an empty combo box; removing that choice makes the user
    // pick a place.
    lugar->setCurrentIndex(-1);
}

void panel_mic_ruta_t::muestro(const mic_t &m)
{
    const QScopedValueRollback<bool> quieto(mostrando_, true);
    const auto ciudad = [](int c) { return Ciudades ? Ciudades->Doy_nombre(c) : QString(); };
    // A name can only be chosen once its list is filled, so the order is cities and offices, then
    // the office, then its places, then the place. The lists follow the window's countries and not
    // `m`, so the window must show the manifest's countries before calling this.
    ciudades_de(ciudad_salida, pais_origen());
    elijo(ciudad_salida, ciudad(m.ciudad_salida));
    ciudades_de(ciudad_entrada, pais_destino());
    oficinas_de({zezezi_entrada, zezezi_destino}, pais_destino());
    lugar_op_entrada->clear();
    lugar_op_destino->clear();
    elijo(ciudad_entrada, ciudad(m.ciudad_entrada));
    if (aduanas) {
        // Only zero means no office: own offices have negative codes (-1, then -2), which
        // doy_Nombre looks up in their own table. A test for > 0 would lose them.
        elijo(zezezi_entrada, m.zezezi_entrada ? aduanas->doy_Nombre(m.zezezi_entrada) : QString());
        lleno_lugares(zezezi_entrada, lugar_op_entrada);
        elijo(zezezi_destino, m.zezezi_destino ? aduanas->doy_Nombre(m.zezezi_destino) : QString());
        lleno_lugares(zezezi_destino, lugar_op_destino);
    }
    if (lugar_operativo) {
        const auto lugar = [](int c) { return c > 0 ? lugar_operativo->doy_nombre(c) : QString(); };
        elijo(lugar_op_entrada, lugar(m.lugar_op_entrada));
        elijo(lugar_op_destino, lugar(m.lugar_op_destino));
    }
    // The pieces are joined before converting because a cut at 240 characters may fall inside a
    // code such as "#13;".
    QString itinerario = convierto_controles("IN", m.ruta1 + m.ruta2 + m.ruta3);
    // The pair goes first: replacing lone '\r' before it would turn one "\r\n" into two line
    // breaks.
    itinerario.replace("\r\n", "\n").replace('\r', '\n');
    ruta->setPlainText(itinerario);
    celular->setText(m.celular);
    paises->muestro(m);
}

QString panel_mic_ruta_t::itinerario_convertido() const
{
    QString texto = ruta->toPlainText().trimmed();
    // Going through "\n" first keeps a "\r\n" already present from becoming "\r\r\n".
    texto.replace("\r\n", "\n").replace("\n", "\r\n");
    const QString convertido = convierto_controles("OUT", texto);
    // A longer text is refused rather than cut (a cut may split a "#13;").
    return convertido.size() > kLargoRutaConvertida ? QString() : convertido;
}

void panel_mic_ruta_t::leo(mic_t &m) const
{
    const int po = pais_origen(), pd = pais_destino();
    m.ciudad_salida = Ciudades->doy_Codigo_Por_Pais_y_Nombre(po, ciudad_salida->currentText());
    m.ciudad_entrada = Ciudades->doy_Codigo_Por_Pais_y_Nombre(pd, ciudad_entrada->currentText());
    // The office codes are written before the places are looked up, since lines below search each
    // place within the office code just stored in `m`.
    m.zezezi_entrada = aduanas->Doy_Codigo_Por_Nombre_y_Pais(zezezi_entrada->currentText(), pd);
    m.zezezi_destino = aduanas->Doy_Codigo_Por_Nombre_y_Pais(zezezi_destino->currentText(), pd);
    m.lugar_op_entrada = lugar_operativo->doy_codigo(m.zezezi_entrada, lugar_op_entrada->currentText());
    m.lugar_op_destino = lugar_operativo->doy_codigo(m.zezezi_destino, lugar_op_destino->currentText());
    m.celular = celular->text();
    const QString convertido = itinerario_convertido();
    // An empty conversion with text in the box means it did not fit: the manifest keeps its
    // earlier itinerary, though the fields above are already written. A blank box goes on and
    // replaces the old text.
    if (convertido.isEmpty() && !ruta->toPlainText().trimmed().isEmpty())
        return;
    // 500 converted characters are stored as 240, 240 and 20; mid() past the end gives an empty
    // piece, so a shorter text leaves nothing old behind.
    m.ruta1 = convertido.mid(0, kLargoPiezaRuta);
    m.ruta2 = convertido.mid(kLargoPiezaRuta, kLargoPiezaRuta);
    m.ruta3 = convertido.mid(2 * kLargoPiezaRuta, kLargoPiezaRuta);
}

// The entries capture the panel and read its controls when they run, so the list can be built once
// but must not outlive the panel. The blank test precedes the length test because
// itinerario_convertido is empty in both cases.
std::vector<Chequeo> panel_mic_ruta_t::chequeos()
{
    const auto a = [this] { al_frente(); };
    return {
        {[this] { return ruta->toPlainText().trimmed().isEmpty(); }, "Debe indicar la Ruta", ruta,
         [this] {
             // The text may be only spaces or line breaks, which the trimmed test takes as blank;
             // clearing removes them.
             al_frente();
             ruta->clear();
         }},
        {[this] { return itinerario_convertido().isEmpty(); },
         "La descripcion del itinerario es demasiado larga: convertida supera los " +
             QString::number(kLargoRutaConvertida) + " caracteres",
         ruta, a},
        {[this] { return sin_eleccion(ciudad_salida); }, "Debe indicar ciudad de Salida", ciudad_salida, a},
        {[this] { return sin_eleccion(ciudad_entrada); }, "Debe indicar ciudad de Entrada", ciudad_entrada, a},
        {[this] { return sin_eleccion(zezezi_entrada); }, "Debe indicar Zezezi de Entrada", zezezi_entrada, a},
        {[this] { return sin_eleccion(lugar_op_entrada); }, "Debe indicar Lugar operativo de Entrada", lugar_op_entrada,
         a},
        {[this] { return sin_eleccion(zezezi_destino); }, "Debe indicar Zezezi de Destino", zezezi_destino, a},
        {[this] { return sin_eleccion(lugar_op_destino); }, "Debe indicar Lugar operativo de Destino", lugar_op_destino,
         a},
    };
}
