/*
 * Edits one mail account or one recipient through a single dialog, with the panel and the alta
 * flag fixed at construction. The records are the shared globals origenes and destinos: for an
 * existing entry the caller loads one of them, calls CargoForm to copy it into the controls and
 * then runs the dialog. Accepting runs chequeos, copies the controls back into that same global
 * and saves it. Anything else that loads those globals while the dialog is open would change what
 * gets saved.
 */
#include "messaging/ui/frm_cuenta_correo.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/ui/controles.h"
#include "core/ui/lleno_controles.h"
#include "core/ui/ventana_registro.h"
#include "masterdata/aduanas.h"
#include "messaging/descripciones_mensajeria.h"
#include "messaging/destinos.h"
#include "messaging/origenes.h"

namespace {
// Used both to list the names in the zezezi combo and to turn the chosen name back into a code;
// the two uses must agree or the lookup would search another country's names.
constexpr int kPaisLocal = 858;
}  // namespace

Tcuenta::Tcuenta(Panel panel, bool alta, QWidget *parent) : TVentanaRegistro(parent), panel_(panel), alta_(alta)
{
    setObjectName("cuenta");
    setWindowTitle("Cuenta de Correo");
    // Name and address exist in both tables, so their length limits come from the table being
    // edited. Servidor and usuario belong to accounts only and take theirs from origenes even when
    // their panel is hidden.
    const DescripcionTabla &d = panel_ == Panel::Cuenta ? tabla_origenes() : tabla_destinos();
    nombre = edit_texto(this, "nombre", d.largo("nombre"));
    casilla = edit_texto(this, "casilla", d.largo("casilla"));
    servidor = edit_texto(this, "servidor", tabla_origenes().largo("servidor"));
    usuario = edit_texto(this, "usuario", tabla_origenes().largo("usuario"));
    // The leading :: picks the global helper function, since the member casilla, a line edit,
    // hides it inside this class.
    predeterminada = ::casilla(this, "predeterminada", "Predeterminada");
    zezezi = lista(this, "zezezi");

    panel_cuenta = new QWidget(this);
    panel_cuenta->setObjectName("panel_cuenta");
    auto *fc = formulario({{"Servidor:", servidor}, {"Usuario:", usuario}});
    fc->addRow(QString(), predeterminada);
    fc->setContentsMargins(0, 0, 0, 0);
    panel_cuenta->setLayout(fc);
    panel_destino = new QWidget(this);
    panel_destino->setObjectName("panel_destino");
    auto *fd = formulario({{"Zezezi:", zezezi}});
    fd->setContentsMargins(0, 0, 0, 0);
    panel_destino->setLayout(fd);

    auto *v = new QVBoxLayout;
    v->addLayout(formulario({{"Nombre:", nombre}, {"Casilla:", casilla}}));
    v->addWidget(panel_cuenta);
    v->addWidget(panel_destino);
    // Passes in the two button pointers, which are not set before this call; the connect below
    // must stay after it.
    coloco_formulario(this, v, btnAceptar, btnCancelar, {.por_defecto = true});
    connect(btnAceptar, &QPushButton::clicked, this, &Tcuenta::AceptarClick);

    panel_cuenta->setVisible(panel_ == Panel::Cuenta);
    panel_destino->setVisible(panel_ == Panel::Destino);
    if (panel_ == Panel::Destino && aduanas) {
        lleno_combo(zezezi, aduanas->nombres(kPaisLocal));
        ordeno_combo(zezezi);
        // Starts with nothing chosen, so a new recipient fails the currentIndex check until the
        // user picks an entry.
        zezezi->setCurrentIndex(-1);
    }
}

// Expects the caller to have loaded the entry into origenes or destinos already; it reads their
// fields and does no loading of its own.
void Tcuenta::CargoForm()
{
    if (panel_ == Panel::Cuenta) {
        // The account is saved under this name with no rename step, unlike recipients, so it stays
        // locked while editing.
        nombre->setEnabled(false);
        predeterminada->setEnabled(false);
        nombre->setText(origenes->nombre);
        casilla->setText(origenes->casilla);
        servidor->setText(origenes->servidor);
        usuario->setText(origenes->usuario);
        predeterminada->setChecked(origenes->def == 1);
        return;
    }
    nombre->setText(destinos->nombre);
    casilla->setText(destinos->casilla);
    // Kept as the key for renombro and to tell a changed name from an untouched one. If "Norte" is
    // loaded and "Sur" typed, chequeos looks for another "Sur" and the save calls
    // renombro("Norte").
    nombre_anterior_ = destinos->nombre;
    selecciono_texto(zezezi, aduanas ? aduanas->doy_Nombre(destinos->frontera) : QString());
}

// An empty address satisfies both the empty test and the missing @ test, so the more precise
// message is listed first. The lambdas read the controls when they are called, not when the list
// is built.
std::vector<Chequeo> Tcuenta::chequeos()
{
    std::vector<Chequeo> c{
        {[this] { return nombre->text().isEmpty(); }, "Debe digitar nombre de la cuenta", nombre},
        {[this] { return casilla->text().isEmpty(); }, "Debe digitar Casilla de correo de la cuenta", casilla},
        {[this] { return !casilla->text().contains(u'@'); }, "Casilla de correo incorrecta", casilla},
    };
    if (panel_ == Panel::Cuenta) {
        c.push_back(
            {[this] { return servidor->text().isEmpty(); }, "Debe indicar Servidor de Correo Saliente", servidor});
        c.push_back({[this] { return usuario->text().isEmpty(); }, "Debe indicar Usuario", usuario});
        // Only new accounts are tested, because an edited one would find itself. The test calls
        // cargo on the same origenes that copio fills afterwards, so copying has to come after the
        // checks.
        c.push_back(
            {[this] { return alta_ && origenes->cargo(nombre->text()); }, "Ya existe casilla con ese nombre", nombre});
    } else {
        c.push_back({[this] { return zezezi->currentIndex() < 0; }, "Debe seleccionar Zezezi", nombre});
        // A new name, typed for a new recipient or over an existing one's,
        // must not be another recipient's.
        c.push_back(
            {[this] { return (alta_ || nombre->text() != nombre_anterior_) && destinos->existe(nombre->text()); },
             "Ya existe una cuenta de correo con ese nombre", nombre});
    }
    return c;
}

void Tcuenta::AceptarClick()
{
    if (panel_ == Panel::Cuenta) {
        acepto(this, {.chequeos = chequeos(),
                      .copio =
                          [this] {
                              origenes->nombre = nombre->text();
                              origenes->casilla = casilla->text();
                              origenes->servidor = servidor->text();
                              origenes->usuario = usuario->text();
                          },
                      .guardo =
                          [this] {
                              // The box is locked while editing but still carries the loaded mark:
                              // an account with def 1 arrives checked and is saved as default
                              // again, one with def 0 goes through the plain save.
                              if (predeterminada->isChecked()) {
                                  origenes->salvo_como_predeterminada();
                              } else {
                                  origenes->def = 0;
                                  origenes->salvo();
                              }
                          },
                      .si_falla = "No se pudo guardar la cuenta de correo."});
        return;
    }
    acepto(this, {.chequeos = chequeos(),
                  .copio =
                      [this] {
                          destinos->nombre = nombre->text();
                          destinos->casilla = casilla->text();
                          // The combo holds names while the record stores a code, hence the
                          // lookup; without the aduanas table the code is 0.
                          destinos->frontera =
                              aduanas ? aduanas->Doy_Codigo_Por_Nombre_y_Pais(texto_elegido(zezezi), kPaisLocal) : 0;
                      },
                  .guardo =
                      [this] {
                          // A new recipient is inserted as it stands. An existing one goes through
                          // renombro with its loaded name, even if the name did not change,
                          // because the record already holds the new text.
                          if (alta_)
                              destinos->salvo();
                          else
                              destinos->renombro(nombre_anterior_);
                      },
                  .si_falla = "No se pudo guardar el destino de correo."});
}
