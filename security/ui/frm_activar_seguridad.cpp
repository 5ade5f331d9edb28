/*
 * Asks for a user and a password and, by which of two buttons is pressed, whether security goes on
 * or off. Both buttons meet in elijo, which hands acepto the checks, the copy of the choice and
 * the write. Before showing the dialog the caller may replace valido, clear puede_desactivar and
 * supply guardo; afterwards the choice can be read in activar.
 */
#include "security/ui/frm_activar_seguridad.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>

#include "core/mensajes.h"
#include "core/ui/ventana_registro.h"

bool valido_administrador(const QString &usuario, const QString &password)
{
    // Both texts must match exactly, letter case included, and no database is read.
    return usuario == QLatin1String("supervisor") && password == QLatin1String("lopresmid");
}

Tfrm_activar_seguridad::Tfrm_activar_seguridad(QWidget *parent) : QDialog(parent)
{
    setObjectName("frm_activar_seguridad");
    setWindowTitle("Activacion de la Seguridad del Sistema");
    usuario = new QLineEdit(this);
    usuario->setObjectName("usuario");
    password = new QLineEdit(this);
    password->setObjectName("password");
    password->setEchoMode(QLineEdit::Password);
    BitBtn1 = new QPushButton(style()->standardIcon(QStyle::SP_DialogApplyButton), "Activar", this);
    BitBtn1->setObjectName("BitBtn1");
    BitBtn2 = new QPushButton(style()->standardIcon(QStyle::SP_DialogCancelButton), "Desactivar", this);
    BitBtn2->setObjectName("BitBtn2");
    connect(BitBtn1, &QPushButton::clicked, this, &Tfrm_activar_seguridad::BitBtn1Click);
    connect(BitBtn2, &QPushButton::clicked, this, &Tfrm_activar_seguridad::BitBtn2Click);
    // Only the starting value: a caller that wants another check assigns its own before the dialog
    // is shown.
    valido = valido_administrador;

    auto *form = new QFormLayout;
    form->addRow("Usuario:", usuario);
    form->addRow("Password:", password);
    auto *botones = new QHBoxLayout;
    botones->addWidget(BitBtn1);
    botones->addWidget(BitBtn2);
    auto *capa = new QVBoxLayout(this);
    capa->addLayout(form);
    capa->addLayout(botones);
    capa->setSizeConstraint(QLayout::SetFixedSize);
}

void Tfrm_activar_seguridad::BitBtn1Click() { elijo(true); }

void Tfrm_activar_seguridad::BitBtn2Click() { elijo(false); }

void Tfrm_activar_seguridad::elijo(bool a)
{
    // Each check returns true when the choice must be refused and is paired with its message. An
    // empty valido refuses everybody, and puede_desactivar matters only when a is false, so
    // "Activar" is never held back by it.
    acepto(this, {.chequeos = {{[this] { return !valido || !valido(usuario->text(), password->text()); },
                                "Usuario/Password invalidos"},
                               {[=, this] { return !a && !puede_desactivar; },
                                "La Seguridad esta activada: solo un administrador de la Seguridad que haya "
                                "ingresado con su usuario puede desactivarla"}},
                  .copio = [=, this] { activar = a; },
                  .guardo =
                      [=, this] {
                          // Without guardo nothing is written and the choice is left only in
                          // activar.
                          if (guardo)
                              guardo(a);
                      }});
}
