/*
 * Edits an existing user that the caller has already loaded: name, mail, password and groups.
 * cargo_form fills the window and decides whether the password part is offered; aceptar_click
 * tests the fields, copies them into the same object and saves it. The group lists come from a
 * separate Grupo_t, used here only for reading. The base window keeps track of changes, so loading
 * must end by clearing that record.
 */
#include "security/ui/seg_prop_usuario.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include "core/dberror.h"
#include "core/mensajes.h"
#include "core/ui/controles.h"
#include "core/ui/ventana_registro.h"
#include "security/claves_seguridad.h"
#include "security/ob_grupos.h"
#include "security/ob_usuario.h"
#include "security/registros_seguridad.h"
#include "security/ui/lista_miembros.h"
#include "security/ui/seg_frmusuario.h"

Tseg_prop_usuario::Tseg_prop_usuario(usuario_t &editado, Grupo_t &de_grupos, QWidget *parent)
    : TVentanaRegistro(parent), editado_(editado), grupos_(de_grupos)
{
    setObjectName("seg_prop_usuario");
    auto *pags = new QTabWidget(this);
    auto *general = new QWidget;
    usuario = new QLabel(general);
    usuario->setObjectName("usuario");
    nombre = new QLineEdit(general);
    nombre->setObjectName("nombre");
    limito_largo(nombre, 200);
    mail = new QLineEdit(general);
    mail->setObjectName("mail");
    limito_largo(mail, 200);
    // Both password fields and their labels sit on one widget, so that cargo_form can show or hide
    // them together.
    pass = new QWidget(general);
    pass->setObjectName("pass");
    pass1 = new QLineEdit(pass);
    pass1->setObjectName("pass1");
    pass2 = new QLineEdit(pass);
    pass2->setObjectName("pass2");
    for (QLineEdit *e : {pass1, pass2}) {
        limito_largo(e, kMaxCaracteresClave);
        e->setEchoMode(QLineEdit::Password);
        // Leaving both fields empty keeps the current password, and the hint in the field says so.
        e->setPlaceholderText("(sin cambiar)");
    }
    auto *fp = new QFormLayout(pass);
    fp->addRow(QString::fromUtf8("Contraseña:"), pass1);
    fp->addRow(QString::fromUtf8("Confirmar Contraseña:"), pass2);
    auto *f = new QFormLayout(general);
    f->addRow(usuario);
    f->addRow("Nombre Completo:", nombre);
    f->addRow("Correo Electronico:", mail);
    f->addRow(pass);
    pags->addTab(general, "General");

    auto *miembro = new QWidget;
    grupos_usr = new TListaMiembros("grupos_usr", miembro);
    grupos = new TListaMiembros("grupos", miembro);
    miembro->setLayout(
        TListaMiembros::armo_editor(miembro, grupos_usr, grupos, "Grupos a los que Pertenece", "Grupos Disponibles")
            .grilla);
    pags->addTab(miembro, "Miembro de");

    auto *botones = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    botones->button(QDialogButtonBox::Ok)->setText("Aceptar");
    botones->button(QDialogButtonBox::Cancel)->setText("Cancelar");
    connect(botones, &QDialogButtonBox::accepted, this, &Tseg_prop_usuario::aceptar_click);
    connect(botones, &QDialogButtonBox::rejected, this, &QDialog::reject);
    boton_aceptar(botones->button(QDialogButtonBox::Ok));
    // A group moved in or out of the user's is a change too.
    for (TListaMiembros *l : {grupos_usr, grupos})
        connect(l, &TListaMiembros::llego, this, [this] { marco_cambio(); });
    auto *v = new QVBoxLayout(this);
    v->addWidget(pags);
    v->addWidget(botones);
}

// The first argument is not used: the user shown is the one already in editado_, which must be
// loaded before this call.
void Tseg_prop_usuario::cargo_form(int, bool es_administrador)
{
    const usuario_t &u = editado_;
    nombre->setText(u.nombre);
    mail->setText(u.mail);
    pass->setVisible(es_administrador);
    // The decision is kept in a property because isVisible would not do: it is false while the
    // other tab is in front, and a password typed before switching to the groups would then be
    // ignored on Aceptar.
    pass->setProperty("mostrado", es_administrador);
    // The stored password is never shown: the fields start empty and a
    // password typed in them replaces it.
    pass1->clear();
    pass2->clear();
    // Splits the groups by this user's number into those the user belongs to and those still
    // available.
    const listas_miembros_t l = grupos_.cargo_grupos_usuario(u.id);
    grupos_usr->lleno(l.miembros);
    grupos->lleno(l.otros);
    // Has to come last: filling the fields and lists above must not count as a change made by the
    // user.
    olvido_cambios();
}

void Tseg_prop_usuario::aceptar_click()
{
    usuario_t &u = editado_;
    // One filled field is enough to count as a change of password. With the first empty and "abc"
    // in the second, this is true and the comparison below refuses it; with both empty it is false
    // and the password is left alone.
    const bool con_clave = pass->property("mostrado").toBool() && !(pass1->text().isEmpty() && pass2->text().isEmpty());
    // Stays empty when no password is being changed, so the test that uses it lets the save go on.
    const QString falla = con_clave ? falla_clave_nueva(pass1->text()) : QString();
    acepto(this,
           {.chequeos = {{[=, this] { return con_clave && pass1->text() != pass2->text(); }, kNoConfirmada, pass2},
                         {[=] { return !falla.isEmpty(); }, falla, pass1}},
            .copio =
                [&, this] {
                    u.nombre = nombre->text();
                    u.mail = mail->text();
                    // The groups are rebuilt from the list on screen, so one moved out is no
                    // longer among the user's when saving.
                    u.grupos.clear();
                    for (int id : grupos_usr->ids())
                        u.grupos.append(grupo_usuario_t{id});
                    // guardo_clave is raised only along with a new password. Otherwise neither
                    // member is touched here, and a save of the name or groups does not bring in
                    // the empty text of the fields.
                    if (con_clave) {
                        u.password = pass1->text();
                        u.guardo_clave = true;
                    }
                },
            .guardo = [&u] { u.salvo(); }});
    // Asked after the save attempt, which may be what reveals that the acting administrator has
    // lost the role; the window then closes as rejected.
    if (revocado(u.administrador))
        done(QDialog::Rejected);
}
