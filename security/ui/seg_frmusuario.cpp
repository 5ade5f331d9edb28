/*
 * Creates users in a row from one window, reusing a single usuario_t that the caller owns. Each
 * click on Crear resets that object, tests the typed values, copies them in and saves. After a
 * successful save limpio empties the window for the next user, while a failed one leaves the
 * fields as typed. The window ends with Cerrar or when the acting administrator turns out to be
 * revoked.
 */
#include "security/ui/seg_frmusuario.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/dberror.h"
#include "core/fechas.h"
#include "core/mensajes.h"
#include "core/ui/controles.h"
#include "core/ui/ventana_registro.h"
#include "security/claves_seguridad.h"
#include "security/ob_usuario.h"
#include "security/registros_seguridad.h"

namespace {
QLineEdit *campo(QWidget *padre, const char *nombre, int largo, bool clave = false)
{
    auto *e = new QLineEdit(padre);
    e->setObjectName(nombre);
    limito_largo(e, largo);
    if (clave)
        e->setEchoMode(QLineEdit::Password);
    return e;
}
}  // namespace

Tseg_frmusuario::Tseg_frmusuario(usuario_t &editado, int minimo, int maximo, QWidget *parent)
    : QDialog(parent), minPass(minimo), maxPass(maximo), editado_(editado)
{
    setObjectName("seg_frmusuario");
    setWindowTitle("Usuario Nuevo");
    auto *f = new QFormLayout;
    usuario = campo(this, "usuario", 50);
    nombre = campo(this, "nombre", 200);
    pass1 = campo(this, "pass1", kMaxCaracteresClave, true);
    pass2 = campo(this, "pass2", kMaxCaracteresClave, true);
    mail = campo(this, "mail", 200);
    f->addRow("Nombre de Usuario:", usuario);
    f->addRow("Nombre Completo:", nombre);
    f->addRow(QString::fromUtf8("Contraseña:"), pass1);
    f->addRow(QString::fromUtf8("Confirmar Contraseña:"), pass2);
    f->addRow("Correo Electronico:", mail);
    crear = new QPushButton("Crear", this);
    crear->setObjectName("crear");
    crear->setDefault(true);
    // Set by hand because textChanged, which enables the button from the user name, is not emitted
    // while the field keeps its initial empty text.
    crear->setEnabled(false);
    cerrar = new QPushButton("Cerrar", this);
    cerrar->setObjectName("cerrar");
    auto *botones = new QDialogButtonBox(this);
    // With ActionRole the button box neither accepts nor rejects on this button, so the click
    // reaches crear_click alone and the window stays open.
    botones->addButton(crear, QDialogButtonBox::ActionRole);
    botones->addButton(cerrar, QDialogButtonBox::RejectRole);
    auto *v = new QVBoxLayout(this);
    v->addLayout(f);
    v->addWidget(botones);
    connect(usuario, &QLineEdit::textChanged, this, [this](const QString &t) { crear->setEnabled(!t.isEmpty()); });
    connect(crear, &QPushButton::clicked, this, &Tseg_frmusuario::crear_click);
    connect(cerrar, &QPushButton::clicked, this, &QDialog::reject);
}

void Tseg_frmusuario::crear_click()
{
    usuario_t &u = editado_;
    // The object still holds the previous user of the series, or whatever the caller had in it, so
    // it is reset before the tests and the copy.
    u.inicializar();
    // Worked out once, since the same text is both the test (not empty means refused) and the
    // message shown.
    const QString falla = falla_clave_nueva(pass1->text());
    const int largo = largo_clave(pass1->text());
    // Each limit counts only when it is not 0, and both ends are allowed. With 6 and 10, lengths 6
    // and 10 pass while 5 and 11 are refused; with 6 and 0, a length of 40 passes.
    const bool ok = acepto(
        this,
        {.chequeos = {{[&u, this] { return u.doy_codigo_usuario(usuario->text()) >= 0; }, kUsuarioYaExiste, usuario},
                      {[this] { return pass1->text() != pass2->text(); }, kNoConfirmada, pass2},
                      {[=] { return !falla.isEmpty(); }, falla, pass1},
                      {[=, this] { return (minPass != 0 && largo < minPass) || (maxPass != 0 && largo > maxPass); },
                       QString::fromUtf8("La contraseña no cumple con los largos establecidos, "
                                         "Largo mayor a: %1 y menor que: %2")
                           .arg(minPass)
                           .arg(maxPass),
                       pass1}},
         .copio =
             [&u, this] {
                 u.nombre = nombre->text();
                 u.id = 0;
                 u.password = pass1->text();
                 u.usuario = usuario->text();
                 u.mail = mail->text();
                 // The password is dated today, as it is set at this very moment.
                 u.ultimaFechaPass = fecha_a_yyyymmdd(hoy());
                 // A new user starts in no group; this window offers no list to choose them from.
                 u.grupos.clear();
             },
         // Another workstation may have created the same name a moment ago.
         .guardo = [&u] { u.salvo(); },
         .foco_si_falla = usuario,
         .cierro = false});
    // The window stays for the next user.
    if (ok)
        limpio();
    else if (revocado(u.administrador))
        done(QDialog::Rejected);
}

// Runs only after a successful save. Emptying the user name already disables Crear through
// textChanged; the last line makes that hold whatever the field contained. The password typed for
// one user does not stay in the fields for the next.
void Tseg_frmusuario::limpio()
{
    editado_.inicializar();
    for (QLineEdit *e : {usuario, nombre, pass1, pass2, mail})
        e->clear();
    crear->setEnabled(false);
}
