/*
 * Builds the mail page and moves its values between the controls and the stored settings. The
 * constructor creates the controls, which both cargo and salvo then reach through the same two
 * lists, textos and marcas, so a box is read from the setting it is saved to. The two passwords
 * stay out of those lists and travel one by one. No value is checked on the way: salvo writes
 * whatever the boxes hold.
 */
#include "app/modulo/frm_config_correo.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QPushButton>

#include "core/ajustes.h"
#include "core/registro.h"
#include "core/ui/combobox_vlx.h"
#include "core/ui/creo_control.h"
#include "core/ui/frm_config_paginas.h"
#include "messaging/mail_client.h"

using namespace pagina_config;

namespace {

// The page's controls with their settings, in the order they are stored.
std::vector<EditAjuste> textos(const TPaginaCorreo &p)
{
    // Neither password box belongs in this list: cargo and salvo handle both with calls of their
    // own once the lists are done.
    return {{p.txtHost, ajustes::HOST},
            {p.txtPuerto, ajustes::PORT},
            {p.txtUsuario, ajustes::USER},
            {p.txtRemitente, ajustes::REMITENTE},
            {p.txtNombre, ajustes::NOMBRE_REMITENTE},
            {p.txtCCO, ajustes::COPIA}};
}

std::vector<MarcaAjuste> marcas(const TPaginaCorreo &p)
{
    return {{p.chkValidarEmail, ajustes::VALIDAR_MAIL}, {p.chkMailEnvioPorSmtp, ajustes::ENVIOMAIL_POR_SMTP}};
}

}  // namespace

TPaginaCorreo::TPaginaCorreo(QWidget *parent) : QWidget(parent)
{
    setObjectName("tsEMail");
    auto *f = new QFormLayout(this);
    txtHost = edit(this, "txtHost");
    f->addRow("Host", txtHost);
    txtPuerto = edit(this, "txtPuerto");
    f->addRow("Puerto", txtPuerto);
    txtUsuario = edit(this, "txtUsuario");
    f->addRow("Usuario", txtUsuario);
    txtContrasena = edit(this, "txtContrasena", true);
    f->addRow(QStringLiteral("Contraseña"), txtContrasena);
    txtContrasenaBD = edit(this, "txtContrasenaBD", true);
    f->addRow(QStringLiteral("Contraseña de la base de datos"), txtContrasenaBD);
    txtRemitente = edit(this, "txtRemitente");
    f->addRow("Remitente", txtRemitente);
    txtNombre = edit(this, "txtNombre");
    f->addRow("Nombre", txtNombre);
    txtCCO = edit(this, "txtCCO");
    f->addRow("CCO", txtCCO);
    chkValidarEmail = check(this, "chkValidarEmail", "Validar E-Mail");
    f->addRow(chkValidarEmail);
    chkMailEnvioPorSmtp = check(this, "chkMailEnvioPorSmtp", "Forma de envio predeterminada");
    f->addRow(chkMailEnvioPorSmtp);
    // The own combo box as a plain pick-only list: the programs come sorted.
    auto *clientes = creo_control<TComboBoxVlx>(this, "cboClienteCorreo");
    clientes->SetSmart(false);
    // SetSmart belongs to the own class while the member is a plain QComboBox pointer, hence the
    // local pointer until the mode is set.
    cboClienteCorreo = clientes;
    f->addRow("Cliente", cboClienteCorreo);
    btnProbarConexion = creo_control<QPushButton>(this, "btnProbarConexion");
    btnProbarConexion->setText("Probar conexion");
    f->addRow(boton_a_la_izquierda(btnProbarConexion));
    creo_cliente_correo()->Cargo_Combo_Programas(cboClienteCorreo);
}

void TPaginaCorreo::cargo()
{
    // The qualified name is needed: inside the class a bare cargo finds this method first and
    // hides the one of pagina_config.
    pagina_config::cargo(textos(*this), marcas(*this));
    txtContrasena->setText(leo_clave_smtp());
    txtContrasenaBD->setText(ajustes::PASSWD.guardado());
}

void TPaginaCorreo::salvo()
{
    pagina_config::salvo(textos(*this), marcas(*this));
    grabo_clave_smtp(txtContrasena->text());
    ajustes::PASSWD.grabo_texto(txtContrasenaBD->text());
}
