/*
 * Asks the logged-in user for the current password and a new one typed twice, and passes the new
 * one to a store callback. Before showing the dialog the caller fills `usuario`, `passwd` and
 * `guardo` and sets the lengths through `fijo_limites`. Pressing "Aceptar" builds the checks from
 * the fields as they are at that moment and gives them to `acepto` together with the store step.
 * The dialog touches no database itself.
 */
#include "security/ui/seg_cambiar_clave.h"

#include <algorithm>

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>

#include "core/ui/controles.h"
#include "core/ui/ventana_registro.h"
#include "security/claves_seguridad.h"

namespace {
QLineEdit *edit_clave(QWidget *padre, const char *nombre)
{
    auto *e = new QLineEdit(padre);
    e->setObjectName(nombre);
    e->setEchoMode(QLineEdit::Password);
    return e;
}
}  // namespace

Tseg_cambiar_clave::Tseg_cambiar_clave(QWidget *parent) : QDialog(parent)
{
    setObjectName("seg_cambiar_clave");
    setWindowTitle("Cambiar Clave del usuario");
    usuario = new QLineEdit(this);
    usuario->setObjectName("usuario");
    usuario->setReadOnly(true);
    usuario->setEnabled(false);
    pass_ant = edit_clave(this, "pass_ant");
    pass1 = edit_clave(this, "pass1");
    pass2 = edit_clave(this, "pass2");
    // The old password's field gets no such limit, so a current password longer than today's
    // maximum can still be typed in.
    for (QLineEdit *e : {pass1, pass2})
        limito_largo(e, kMaxCaracteresClave);
    aceptar = new QPushButton("Aceptar", this);
    aceptar->setObjectName("aceptar");
    aceptar->setDefault(true);
    cancelar = new QPushButton("Cancelar", this);
    cancelar->setObjectName("cancelar");
    connect(aceptar, &QPushButton::clicked, this, &Tseg_cambiar_clave::aceptar_click);
    connect(cancelar, &QPushButton::clicked, this, &QDialog::reject);

    auto *form = new QFormLayout;
    form->addRow("Usuario:", usuario);
    form->addRow(QString::fromUtf8("Contraseña Anterior:"), pass_ant);
    form->addRow(QString::fromUtf8("Contraseña Nueva:"), pass1);
    form->addRow(QString::fromUtf8("Contraseña Nueva:"), pass2);
    auto *botones = new QHBoxLayout;
    botones->addStretch();
    botones->addWidget(aceptar);
    botones->addWidget(cancelar);
    auto *capa = new QVBoxLayout(this);
    capa->addLayout(form);
    capa->addLayout(botones);
    capa->setSizeConstraint(QLayout::SetFixedSize);
    pass_ant->setFocus();
}

// Both limits are overwritten on each call, so a later call does not add to an earlier one. If
// kMinimoPrimeraClave were 8, limits 4 and 6 for the administrator would become 8 and 0: the
// minimum rises to 8, and the maximum of 6, now below it, is dropped.
void Tseg_cambiar_clave::fijo_limites(int minimo, int maximo, bool de_administrador)
{
    largo_minimo = minimo;
    largo_maximo = maximo;
    if (!de_administrador)
        return;
    largo_minimo = std::max(largo_minimo, kMinimoPrimeraClave);
    // A maximum below that minimum would leave no password to choose.
    if (largo_maximo > 0 && largo_maximo < largo_minimo)
        largo_maximo = 0;
}

std::vector<Chequeo> Tseg_cambiar_clave::chequeos()
{
    // A condition returns true when its check fails. The conditions read the fields when they run,
    // but the message texts are fixed here, so the list has to be built again for each press. The
    // lambdas capture `this` and must not outlive the dialog. A limit of 0 switches its check off.
    return {
        {[this] { return !falla_clave_nueva(pass1->text()).isEmpty(); }, falla_clave_nueva(pass1->text()), pass1},
        {[this] { return largo_minimo > 0 && largo_clave(pass1->text()) < largo_minimo; },
         QString::fromUtf8("La Nueva contraseña no cumple minimo definido (%1 caracteres)").arg(largo_minimo), pass1},
        {[this] { return largo_maximo > 0 && pass1->text().size() > largo_maximo; },
         QString::fromUtf8("La Nueva contraseña no cumple maximo definido (%1 caracteres)").arg(largo_maximo), pass1},
        {[this] { return pass_ant->text() != passwd; }, "La Password anterior ingresada no es valida.", pass_ant},
        {[this] { return pass1->text() != pass2->text(); },
         QString::fromUtf8("La contraseña no se confirmo correctamente. Asegurese que la Contraseña y la "
                           "confirmacion sean identicas"),
         pass1},
        {[this] { return pass1->text() == passwd; },
         QString::fromUtf8("La Nueva contraseña no puede ser igual a la anterior"), pass1},
    };
}

void Tseg_cambiar_clave::aceptar_click()
{
    // Calling an empty std::function throws, hence the test of `guardo` before the call.
    acepto(this, {.chequeos = chequeos(), .guardo = [this] {
                      if (guardo)
                          guardo(pass1->text());
                  }});
}
