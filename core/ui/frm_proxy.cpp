/*
 * Shows the user's proxy settings in a dialog and stores them once the port passes its check. The
 * constructor builds the form and connects OK; cargo_form has to run before the user confirms,
 * since it fills the edits and remembers the authentication code that OKClick falls back on.
 * OKClick hands acepto a check and a storing routine, both working on the port it has already
 * parsed.
 */
#include "core/ui/frm_proxy.h"

#include <QComboBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QPushButton>

#include "core/ui/controles.h"
#include "core/ui/ventana_registro.h"
#include "platform/curl_cliente.h"

TfrmProxy::TfrmProxy(QWidget *parent) : TVentanaRegistro(parent)
{
    setObjectName("frmProxy");
    setWindowTitle("Configuracion Proxy");
    txtHost = edit_texto(this, "txtHost");
    txtPuerto = edit_entero(this, "txtPuerto");
    txtUsuario = edit_texto(this, "txtUsuario");
    txtContrasena = edit_texto(this, "txtContrasena");
    txtContrasena->setEchoMode(QLineEdit::Password);
    cboAutenticacion = lista(this, "cboAutenticacion");
    // The position of an item is the code that gets stored, so "Digest" is 2; new methods can go
    // only at the end without changing what stored codes mean.
    cboAutenticacion->addItems({"Sin autenticacion", "Basica", "Digest", "NTLM"});
    coloco_formulario(this,
                      formulario({{"Host", txtHost},
                                  {"Puerto", txtPuerto},
                                  {"Autenticacion", cboAutenticacion},
                                  {"Usuario", txtUsuario},
                                  {QStringLiteral("Contraseña"), txtContrasena}}),
                      OK, Cancelar, {.aceptar = "OK", .cancelar = "Cancelar", .por_defecto = true});
    setMinimumWidth(340);
    connect(OK, &QPushButton::clicked, this, &TfrmProxy::OKClick);
}

void TfrmProxy::cargo_form()
{
    const ProxyHttp p = leo_proxy_usuario();
    txtHost->setText(p.host);
    // Port 0 is shown as an empty field, matching how OKClick reads an empty one.
    txtPuerto->setText(p.port > 0 ? QString::number(p.port) : QString());
    // A code outside the list (the client's default method) selects nothing
    // and is stored again as it was.
    auth_cargada_ = p.auth;
    // Code 2 selects "Digest"; code 7 is past the four items and selects nothing.
    cboAutenticacion->setCurrentIndex(p.auth >= 0 && p.auth < cboAutenticacion->count() ? p.auth : -1);
    txtUsuario->setText(p.user);
    txtContrasena->setText(p.pass);
}

void TfrmProxy::OKClick()
{
    // Empty: the proxy's default port (stored as 0).
    const QString puerto = txtPuerto->text().trimmed();
    bool numero = true;
    // The edit limits the port to digits but not in length, so "99999999999" overflows: toInt then
    // returns 0 and sets numero to false.
    const int n = puerto.isEmpty() ? 0 : puerto.toInt(&numero);
    // Empty text passes with n = 0, while a typed "0" is refused because the text is not empty.
    // "8080" passes and "70000" exceeds the upper limit.
    acepto(this, {.chequeos = {{[&] { return !numero || (!puerto.isEmpty() && n < 1) || n > 65535; },
                                "El puerto del proxy debe ser un número entero entre 1 y 65535", txtPuerto}},
                  .guardo =
                      [&] {
                          ProxyHttp p;
                          p.host = txtHost->text().trimmed();
                          p.port = n;
                          p.auth =
                              cboAutenticacion->currentIndex() < 0 ? auth_cargada_ : cboAutenticacion->currentIndex();
                          p.user = txtUsuario->text().trimmed();
                          // The password is not trimmed, as host and user are, because blanks can
                          // be part of it.
                          p.pass = txtContrasena->text();
                          grabo_proxy_usuario(p);
                      },
                  .si_falla = "No se pudo guardar el proxy."});
}
