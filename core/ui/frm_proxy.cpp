#include "core/ui/frm_proxy.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/mensajes.h"
#include "core/ui/botones_dialogo.h"
#include "core/ui/creo_control.h"
#include "platform/curl_cliente.h"

TfrmProxy::TfrmProxy(QWidget *parent) : QDialog(parent)
{
    setObjectName("frmProxy");
    setWindowTitle("Configuracion Proxy");
    auto *v = new QVBoxLayout(this);
    auto *f = new QFormLayout;
    const auto edit = [this](const char *nombre) { return creo_control<QLineEdit>(this, nombre); };
    txtHost = edit("txtHost");
    txtPuerto = edit("txtPuerto");
    txtUsuario = edit("txtUsuario");
    txtContrasena = edit("txtContrasena");
    txtContrasena->setEchoMode(QLineEdit::Password);
    cboAutenticacion = creo_control<QComboBox>(this, "cboAutenticacion");
    cboAutenticacion->addItems({"Sin autenticacion", "Basica", "Digest", "NTLM"});
    f->addRow("Host", txtHost);
    f->addRow("Puerto", txtPuerto);
    f->addRow("Autenticacion", cboAutenticacion);
    f->addRow("Usuario", txtUsuario);
    f->addRow(QStringLiteral("Contraseña"), txtContrasena);
    v->addLayout(f);
    setMinimumWidth(340);

    auto *botones = botones_aceptar_cancelar(this, OK, "OK", Cancelar, "Cancelar", true);
    v->addWidget(botones);
    connect(OK, &QPushButton::clicked, this, &TfrmProxy::OKClick);
}

void TfrmProxy::cargo_form()
{
    const ProxyHttp p = leo_proxy_usuario();
    txtHost->setText(p.host);
    txtPuerto->setText(p.port > 0 ? QString::number(p.port) : QString());
    // A code outside the list (the client's default method) selects nothing
    // and is stored again as it was.
    auth_cargada_ = p.auth;
    cboAutenticacion->setCurrentIndex(p.auth >= 0 && p.auth < cboAutenticacion->count() ? p.auth : -1);
    txtUsuario->setText(p.user);
    txtContrasena->setText(p.pass);
}

void TfrmProxy::OKClick()
{
    const QString puerto = txtPuerto->text().trimmed();
    // Empty: the proxy's default port (stored as 0).
    bool numero = true;
    const int n = puerto.isEmpty() ? 0 : puerto.toInt(&numero);
    if (!numero || (!puerto.isEmpty() && n < 1) || n > 65535) {
        muestro_error("El puerto del proxy debe ser un número entero entre 1 y 65535");
        txtPuerto->setFocus();
        return;
    }
    ProxyHttp p;
    p.host = txtHost->text().trimmed();
    p.port = n;
    p.auth = cboAutenticacion->currentIndex() < 0 ? auth_cargada_ : cboAutenticacion->currentIndex();
    p.user = txtUsuario->text().trimmed();
    p.pass = txtContrasena->text();
    grabo_proxy_usuario(p);
    accept();
}
