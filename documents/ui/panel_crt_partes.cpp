/*
 * Handles the parties of the CRT, where the chosen countries decide which clients and cities the
 * other lists offer. A country change refills the dependent lists, keeps earlier choices that are
 * still present, and then tells the rest of the window through signals. The lists hold names, and
 * codes are looked up from the chosen text when a CRT is read. The add and modify buttons share
 * the global client and city catalogues with their dialogs, so the record being edited lives in
 * the catalogue and not in this panel.
 */
#include "documents/ui/panel_crt_partes.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QToolButton>

#include "core/mensajes.h"
#include "core/ui/controles.h"
#include "core/ui/lleno_controles.h"
#include "documents/crt.h"
#include "masterdata/ciudades.h"
#include "masterdata/clientes.h"
#include "masterdata/paises.h"
#include "masterdata/ui/frm_ciudad.h"
#include "masterdata/ui/frm_cliente.h"

namespace {

QToolButton *boton_cliente(QWidget *p, const QString &nombre, const QString &ayuda, const QString &texto)
{
    QToolButton *b = boton_nuevo(p, nombre, ayuda);
    b->setText(texto);
    return b;
}

// A party's row: its list, its "show all" box and its two buttons.
QHBoxLayout *fila(QComboBox *c, QCheckBox *todos, QToolButton *alta, QToolButton *modi)
{
    auto *h = new QHBoxLayout;
    h->addWidget(c, 1);
    h->addWidget(todos);
    h->addWidget(alta);
    h->addWidget(modi);
    return h;
}

// An empty name means there was no earlier choice, so the list stays unselected instead of moving
// to its empty entry.
void reselecciono(QComboBox *c, const QString &nombre)
{
    if (!nombre.isEmpty())
        selecciono_texto(c, nombre);
}

}  // namespace

Panel_crt_partes::Panel_crt_partes(QWidget *parent) : QWidget(parent)
{
    setObjectName("panel_partes");
    pais_embarque = lista(this, "pais_embarque");
    remitente = lista(this, "remitente");
    chkRemitente = casilla(this, "chkRemitente", QString());
    chkRemitente->setToolTip("Mostrar todos los remitentes");
    SpeedButton1 = boton_cliente(this, "SpeedButton1", "Agregar Cliente", "+");
    SpeedButton8 = boton_cliente(this, "SpeedButton8", "Modificar Cliente", "...");
    pais_destino = lista(this, "pais_destino");
    destinatario = lista(this, "destinatario");
    chkDestinatario = casilla(this, "chkDestinatario", QString());
    chkDestinatario->setToolTip("Mostrar todos los destinatarios");
    SpeedButton7 = boton_cliente(this, "SpeedButton7", "Agregar Cliente", "+");
    SpeedButton9 = boton_cliente(this, "SpeedButton9", "Modificar Cliente", "...");
    destino = lista(this, "destino");
    nuevo_destino = boton_cliente(this, "nuevo_destino", "Agregar Ciudad de Destino", "+");
    consignatario = lista(this, "consignatario");
    chkConsignatario = casilla(this, "chkConsignatario", QString());
    chkConsignatario->setToolTip("Mostrar todos los consignatarios");
    SpeedButtonaltaconsig = boton_cliente(this, "SpeedButtonaltaconsig", "Agregar Cliente", "+");
    SpeedButton6 = boton_cliente(this, "SpeedButton6", "Modificar Cliente", "...");
    notificar = lista(this, "notificar");
    chkTodosNotificar = casilla(this, "chkTodosNotificar", "Todos");
    chkTodosNotificar->setToolTip("Listar Todos");
    nuevo_notificar = boton_cliente(this, "nuevo_notificar", "Agregar Cliente", "+");
    modi_notificar = boton_cliente(this, "modi_notificar", "Modificar Cliente", "...");
    transito = casilla(this, "transito", "Crt de Transito");
    panel_transito = creo_control<QWidget>(this, "panel_transito");
    dest_transito = lista(panel_transito, "dest_transito");
    SpeedButton2 = boton_cliente(panel_transito, "SpeedButton2", "Agregar Cliente", "+");
    SpeedButton3 = boton_cliente(panel_transito, "SpeedButton3", "Modificar Cliente", "...");
    {
        // The inner block keeps these layout names apart from those of the main form below.
        auto *f = new QFormLayout(panel_transito);
        f->setContentsMargins(0, 0, 0, 0);
        auto *h = new QHBoxLayout;
        h->addWidget(dest_transito, 1);
        h->addWidget(SpeedButton2);
        h->addWidget(SpeedButton3);
        f->addRow("Destinatario Transito:", h);
    }

    auto *f = new QFormLayout(this);
    f->setContentsMargins(0, 0, 0, 0);
    f->addRow("Pais de Embarque:", pais_embarque);
    f->addRow("Remitente:", fila(remitente, chkRemitente, SpeedButton1, SpeedButton8));
    f->addRow("Pais de Destino:", pais_destino);
    f->addRow("Destinatario:", fila(destinatario, chkDestinatario, SpeedButton7, SpeedButton9));
    f->addRow("Ciudad de Destino:", con_boton(destino, nuevo_destino));
    f->addRow("Consignatario:", fila(consignatario, chkConsignatario, SpeedButtonaltaconsig, SpeedButton6));
    f->addRow("Notificar:", fila(notificar, chkTodosNotificar, nuevo_notificar, modi_notificar));
    f->addRow(QString(), transito);
    f->addRow(panel_transito);

    // Countries of tipo 1, each list with an empty entry first.
    for (QComboBox *c : {pais_embarque, pais_destino}) {
        if (paises)
            lleno_combo(c, paises->nombres_tipo_1());
        // Inserting into an empty combo selects the new row, so the index is put back to -1
        // afterwards. No signals are connected yet, so none of this is reported as a change.
        c->insertItem(0, QString());
        c->setCurrentIndex(-1);
    }
    panel_transito->hide();

    // The activated signal comes only from the user's choice, not from setCurrentIndex. Code that
    // selects a country itself has to call the matching cambio_pais method, as muestro does.
    connect(pais_embarque, &QComboBox::activated, this, [this] { cambio_pais_embarque(); });
    connect(pais_destino, &QComboBox::activated, this, [this] { cambio_pais_destino(); });
    // The clicked signal is not emitted by setChecked, so code that ticks a "show all" box must
    // refill the list itself, as selecciono_cliente does.
    connect(chkRemitente, &QCheckBox::clicked, this,
            [this] { lleno_clientes(remitente, chkRemitente, cod_pais_embarque(), false); });
    connect(chkDestinatario, &QCheckBox::clicked, this,
            [this] { lleno_clientes(destinatario, chkDestinatario, cod_pais_destino(), false); });
    connect(chkConsignatario, &QCheckBox::clicked, this,
            [this] { lleno_clientes(consignatario, chkConsignatario, cod_pais_destino(), true); });
    connect(chkTodosNotificar, &QCheckBox::clicked, this,
            [this] { lleno_clientes(notificar, chkTodosNotificar, cod_pais_destino(), true); });
    connect(SpeedButton1, &QToolButton::clicked, this, [this] { agrego_cliente(remitente); });
    connect(SpeedButton7, &QToolButton::clicked, this, [this] { agrego_cliente(destinatario); });
    connect(SpeedButtonaltaconsig, &QToolButton::clicked, this, [this] { agrego_cliente(consignatario); });
    connect(nuevo_notificar, &QToolButton::clicked, this, [this] { agrego_cliente(notificar); });
    connect(SpeedButton2, &QToolButton::clicked, this, [this] { agrego_cliente(dest_transito); });
    connect(SpeedButton8, &QToolButton::clicked, this, [this] { modifico_cliente(remitente); });
    connect(SpeedButton9, &QToolButton::clicked, this, [this] { modifico_cliente(destinatario); });
    connect(SpeedButton6, &QToolButton::clicked, this, [this] { modifico_cliente(consignatario); });
    connect(modi_notificar, &QToolButton::clicked, this, [this] { modifico_cliente(notificar); });
    connect(SpeedButton3, &QToolButton::clicked, this, [this] { modifico_cliente(dest_transito); });
    connect(nuevo_destino, &QToolButton::clicked, this, [this] { agrego_ciudad(); });
    // Unlike clicked, toggled also fires when loading a CRT changes the box, so cambio goes out
    // then too.
    connect(transito, &QCheckBox::toggled, this, [this] {
        muestro_transito();
        emit cambio();
    });
    // While the transit panel is hidden the transit receiver follows the receiver.
    connect(destinatario, &QComboBox::currentIndexChanged, this, [this](int i) {
        // isHidden tells whether the panel itself was hidden, so this also works before the window
        // is on screen, when isVisible would be false in either case. The row number is what gets
        // copied, and -1 is used when the transit list is shorter.
        if (panel_transito->isHidden())
            dest_transito->setCurrentIndex(i < dest_transito->count() ? i : -1);
    });
    // Connected last, so the filling done in this constructor does not announce changes.
    for (QComboBox *c :
         {pais_embarque, remitente, pais_destino, destinatario, destino, consignatario, notificar, dest_transito})
        connect(c, &QComboBox::currentIndexChanged, this, &Panel_crt_partes::cambio);
}

// Gives 0 both when nothing is selected and when the empty entry is chosen.
int Panel_crt_partes::cod_pais_embarque() const
{
    const QString n = texto_elegido(pais_embarque);
    return n.isEmpty() ? 0 : codigo_pais(n);
}

int Panel_crt_partes::cod_pais_destino() const
{
    const QString n = texto_elegido(pais_destino);
    return n.isEmpty() ? 0 : codigo_pais(n);
}

int Panel_crt_partes::cod_cliente(const QComboBox *c)
{
    // Looks the client up by the name shown. The result is also 0 without a catalogue, which
    // modifico_cliente uses as its guard.
    const QString n = texto_elegido(c);
    return n.isEmpty() || !clientes ? 0 : clientes->doy_codigo(n);
}

int Panel_crt_partes::cod_destino() const
{
    const QString n = texto_elegido(destino);
    // A city is looked up by country and name together, so the result depends on the destination
    // country selected at that moment.
    return n.isEmpty() || !Ciudades ? 0 : Ciudades->doy_Codigo_Por_Pais_y_Nombre(cod_pais_destino(), n);
}

// Refills a client list with every client when its box is ticked, otherwise with those of the
// country; a null box always means by country. con_vacio adds an empty first entry, used for the
// parties that may be left out.
void Panel_crt_partes::lleno_clientes(QComboBox *lista, QCheckBox *todos, int pais, bool con_vacio)
{
    if (!clientes)
        return;
    const QString antes = texto_elegido(lista);
    // Signals stay blocked until the return, so a refill neither emits cambio nor moves the
    // transit receiver, even when the earlier choice is no longer in the list.
    const QSignalBlocker b(lista);
    if (todos && todos->isChecked())
        lleno_combo(lista, clientes->opciones(false));
    else
        lleno_combo(lista, clientes->nombres_por_pais(pais));
    if (con_vacio)
        lista->insertItem(0, QString());
    lista->setCurrentIndex(-1);
    reselecciono(lista, antes);
}

// Selects a client by code, widening the list when needed. A code of 0 or less leaves the list as
// it is.
void Panel_crt_partes::selecciono_cliente(QComboBox *lista, QCheckBox *todos, int codigo)
{
    if (codigo <= 0 || !clientes)
        return;
    const QString nombre = clientes->doy_nombre(codigo);
    selecciono_texto(lista, nombre);
    // The client is not among those of the country, for example a sender from a country other than
    // that of loading. Ticking the box and refilling brings it into the list for a second try; the
    // country passed is 0 because a ticked box makes it irrelevant.
    if (lista->currentIndex() < 0 && todos && !todos->isChecked()) {
        todos->setChecked(true);
        lleno_clientes(lista, todos, 0, lista != remitente && lista != destinatario);
        selecciono_texto(lista, nombre);
    }
}

void Panel_crt_partes::cambio_pais_embarque()
{
    lleno_clientes(remitente, chkRemitente, cod_pais_embarque(), false);
    // Sent after the sender list is refilled, with 0 when no country is chosen.
    emit pais_embarque_cambio(cod_pais_embarque());
    emit cambio();
}

// Every list that depends on the destination country is refilled before the signals go out, so a
// listener finds them all up to date.
void Panel_crt_partes::cambio_pais_destino()
{
    const int pais = cod_pais_destino();
    lleno_clientes(destinatario, chkDestinatario, pais, false);
    if (Ciudades) {
        const QString antes = texto_elegido(destino);
        // Blocks the list while it is emptied and filled; a city that does not exist in the new
        // country ends up unselected.
        const QSignalBlocker b(destino);
        lleno_combo(destino, Ciudades->nombres(pais));
        destino->setCurrentIndex(-1);
        reselecciono(destino, antes);
    }
    // The transit receiver has no "show all" box, so it is offered only the clients of the
    // destination country here.
    lleno_clientes(dest_transito, nullptr, pais, false);
    lleno_clientes(consignatario, chkConsignatario, pais, true);
    lleno_clientes(notificar, chkTodosNotificar, pais, true);
    emit pais_destino_cambio(pais);
    emit cambio();
}

void Panel_crt_partes::agrego_cliente(QComboBox *lista)
{
    if (!clientes)
        return;
    const bool origen = lista == remitente;
    // The catalogue's current record is cleared and given the country that fits the list, so the
    // dialog opens with that country already selected.
    clientes->inicializo();
    clientes->Pais = origen ? cod_pais_embarque() : cod_pais_destino();
    Tfrmcliente f(window());
    selecciono_texto(f.paises, nombre_pais(clientes->Pais));
    if (f.exec() != QDialog::Accepted)
        return;
    // Copied before the refills, which go through the same catalogue object.
    const QString nombre = clientes->Nombre;
    if (origen || lista == dest_transito) {
        lleno_clientes(lista, lista == remitente ? chkRemitente : nullptr,
                       origen ? cod_pais_embarque() : cod_pais_destino(), false);
    } else {
        // A new client on the destination side can serve in any of these three roles, so all three
        // lists are refilled; the two that were not being edited keep their choices.
        lleno_clientes(destinatario, chkDestinatario, cod_pais_destino(), false);
        lleno_clientes(consignatario, chkConsignatario, cod_pais_destino(), true);
        lleno_clientes(notificar, chkTodosNotificar, cod_pais_destino(), true);
    }
    selecciono_texto(lista, nombre);
}

void Panel_crt_partes::modifico_cliente(QComboBox *lista)
{
    const int cod = cod_cliente(lista);
    // A code of 0 also covers a missing catalogue, so the pointer is not used when it is null.
    if (cod == 0 || !clientes->cargo_por_id(cod, true))
        return;
    Tfrmcliente f(window());
    f.cargo_form();
    if (f.exec() != QDialog::Accepted)
        return;
    // The dialog may have changed the name, in which case the refill cannot find the earlier text
    // and the list has to be selected again by the new one.
    const QString nombre = clientes->Nombre;
    if (lista == remitente || lista == dest_transito) {
        const QSignalBlocker b(lista);
        lleno_combo(lista, clientes->opciones(true));
    } else {
        lleno_clientes(lista, nullptr, cod_pais_destino(), lista != destinatario);
    }
    // Runs with signals enabled again, so a change of row is reported through cambio.
    selecciono_texto(lista, nombre);
}

void Panel_crt_partes::agrego_ciudad()
{
    const int pais = cod_pais_destino();
    // The new city is stored under the destination country, so one must be chosen first.
    if (pais <= 0) {
        muestro_error("Debe indicar el Pais de la Nueva Ciudad");
        return;
    }
    if (!Ciudades)
        return;
    Ciudades->inicializo();
    Ciudades->Pais = pais;
    Tform_ciudades f(window());
    selecciono_texto(f.cmbPais, nombre_pais(pais));
    if (f.exec() != QDialog::Accepted)
        return;
    const QString nombre = Ciudades->Nombre;
    {
        // The block ends before the new city is selected. As the index was left at -1, that
        // selection is a change and emits cambio.
        const QSignalBlocker b(destino);
        lleno_combo(destino, Ciudades->nombres(pais));
        destino->setCurrentIndex(-1);
    }
    selecciono_texto(destino, nombre);
}

void Panel_crt_partes::muestro_transito() { panel_transito->setVisible(transito->isChecked()); }

// Each country is selected and its lists refilled before the parties are chosen, since a client or
// city can only be selected once its list holds it. These selections emit cambio, so that signal
// does not prove that the user edited something.
void Panel_crt_partes::muestro(const crt_t &c)
{
    selecciono_texto(pais_embarque, c.PaisOrigen > 0 ? nombre_pais(c.PaisOrigen) : QString());
    cambio_pais_embarque();
    selecciono_cliente(remitente, chkRemitente, c.remitente);
    selecciono_texto(pais_destino, c.PaisDestino > 0 ? nombre_pais(c.PaisDestino) : QString());
    cambio_pais_destino();
    selecciono_cliente(destinatario, chkDestinatario, c.destinatario);
    selecciono_cliente(consignatario, chkConsignatario, c.consignatario);
    selecciono_cliente(notificar, chkTodosNotificar, c.notificar);
    selecciono_texto(destino, Ciudades ? Ciudades->Doy_nombre(c.destino) : QString());
    transito->setChecked(c.transito);
    // Repeated here because toggled does not fire when the box already had this value.
    panel_transito->setVisible(c.transito);
    // Must come after the receiver: while the panel is hidden, selecting the receiver moves this
    // list as well, and the stored value has to have the last word.
    selecciono_texto(dest_transito, clientes && c.destinatario_transito > 0
                                        ? clientes->doy_nombre(c.destinatario_transito)
                                        : QString());
}

void Panel_crt_partes::leo(crt_t &c) const
{
    c.remitente = cod_cliente(remitente);
    c.destinatario = cod_cliente(destinatario);
    c.consignatario = cod_cliente(consignatario);
    c.notificar = cod_cliente(notificar);
    c.PaisOrigen = cod_pais_embarque();
    c.PaisDestino = cod_pais_destino();
    c.destino = cod_destino();
    c.transito = transito->isChecked();
    // Read whether or not the transit box is ticked; with the panel hidden the list follows the
    // receiver.
    c.destinatario_transito = cod_cliente(dest_transito);
}

std::vector<Chequeo> Panel_crt_partes::chequeos() const
{
    // Builds a condition that is true when the list has no text chosen. The combo pointer is
    // copied into it, so it stays usable after this function returns, as long as the panel exists.
    // Consignee and notify party have no check and may stay empty.
    const auto vacio = [](const QComboBox *c) { return [c] { return texto_elegido(c).isEmpty(); }; };
    return {
        {vacio(remitente), "CRT debe tener Remitente", remitente},
        {vacio(destinatario), "CRT debe tener Destinatario", destinatario},
        {vacio(destino), "CRT debe tener Ciudad de Destino", destino},
    };
}
