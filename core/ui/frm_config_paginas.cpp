#include "core/ui/frm_config_paginas.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

#include "core/config.h"
#include "core/mensajes.h"
#include "core/registro.h"
#include "core/ui/creo_control.h"
#include "core/ui/combobox_vlx.h"
#include "messaging/mail_client.h"
#include "messaging/te_tipos_mensajes.h"

namespace {

QLineEdit *edit(QWidget *padre, const QString &nombre, bool clave = false)
{
    auto *e = creo_control<QLineEdit>(padre, nombre);
    if (clave)
        e->setEchoMode(QLineEdit::Password);
    return e;
}

QCheckBox *check(QWidget *padre, const QString &nombre, const QString &texto)
{
    auto *c = creo_control<QCheckBox>(padre, nombre);
    c->setText(texto);
    return c;
}

QComboBox *lista(QWidget *padre, const QString &nombre)
{
    auto *c = creo_control<QComboBox>(padre, nombre);
    c->setEditable(false);
    return c;
}

// A button at its own size, not stretched across the page.
QHBoxLayout *boton_a_la_izquierda(QPushButton *b)
{
    auto *h = new QHBoxLayout;
    h->addWidget(b);
    h->addStretch();
    return h;
}

// Text settings that hold a number: ticked when it reads as 1.
bool marcado(const QString &setting) { return leo_texto_registro(setting).trimmed().toInt() == 1; }
QString uno_cero(const QCheckBox *c) { return c->isChecked() ? "1" : "0"; }

}  // namespace

// ---------------------------------------------------------------- Directorios

TPaginaDirectorios::TPaginaDirectorios(QWidget *parent) : QWidget(parent)
{
    setObjectName("tsDirectorios");
    auto *g = new QGridLayout(this);
    envio = fila(g, 0, "Envio:", "envio", "SpeedButton1", "Seleccione Directorio de Envios", SpeedButton1);
    recep = fila(g, 1, "Recepcion:", "recep", "SpeedButton2", "Seleccione Directorio de Recepcion", SpeedButton2);
    temporal = fila(g, 2, "Temporal", "temporal", "SpeedButton3", "Seleccione Directorio temporal", SpeedButton3);
    txtPDF = fila(g, 3, "PDF", "txtPDF", "btnPDF", "Seleccione Directorio PDF", btnPDF);
    txtDirImportacion = fila(g, 4, "Importacion", "txtDirImportacion", "btnDirImportacion",
                             "Seleccione Directorio de importacion", btnDirImportacion);
    chkVerficoCliDuplicado = check(this, "chkVerficoCliDuplicado", "Verificar clientes duplicados");
    g->addWidget(chkVerficoCliDuplicado, 5, 1, 1, 2);
    g->setRowStretch(6, 1);
}

QLineEdit *TPaginaDirectorios::fila(QGridLayout *g, int fila, const QString &etiqueta, const QString &nombre,
                                    const QString &boton, const QString &titulo_dialogo, QToolButton *&btn)
{
    auto *e = edit(this, nombre);
    auto *l = new QLabel(etiqueta, this);
    l->setBuddy(e);
    btn = creo_control<QToolButton>(this, boton);
    btn->setText("...");
    g->addWidget(l, fila, 0);
    g->addWidget(e, fila, 1);
    g->addWidget(btn, fila, 2);
    // The folder chooser opens at the edit's folder; a chosen folder replaces it.
    connect(btn, &QToolButton::clicked, this, [e, titulo_dialogo] {
        const QString dir = dialogos().directorio(titulo_dialogo, e->text());
        if (!dir.isEmpty())
            e->setText(dir);
    });
    return e;
}

void TPaginaDirectorios::cargo()
{
    envio->setText(leo_texto_registro("DIR_OUT"));
    recep->setText(leo_texto_registro("DIR_IN"));
    temporal->setText(leo_texto_registro("DIR_TEMP"));
    txtPDF->setText(leo_texto_registro("DIR_PDF"));
    txtDirImportacion->setText(leo_texto_registro("DIR_IMPORTACION"));
    chkVerficoCliDuplicado->setChecked(config && config->verifico_cliDuplicados);
}

void TPaginaDirectorios::salvo()
{
    // Stored as checked: without the blanks around the folder.
    grabo_texto_registro("DIR_OUT", envio->text().trimmed());
    grabo_texto_registro("DIR_IN", recep->text().trimmed());
    grabo_texto_registro("DIR_TEMP", temporal->text().trimmed());
    grabo_texto_registro("DIR_PDF", txtPDF->text().trimmed());
    grabo_texto_registro("DIR_IMPORTACION", txtDirImportacion->text().trimmed());
    if (config)
        config->verifico_cliDuplicados = chkVerficoCliDuplicado->isChecked();
}

// ----------------------------------------------------------------- Mensajeria

TPaginaMensajeria::TPaginaMensajeria(QWidget *parent) : QWidget(parent)
{
    setObjectName("tsMensajeria");
    auto *f = new QFormLayout(this);
    tipo_mensaje = lista(this, "tipo_mensaje");
    f->addRow("Tipo de Mensajeria DNA:", tipo_mensaje);
    enviodna = lista(this, "enviodna");
    enviodna->addItems({"Via Van", "Via WebService"});
    f->addRow("Tipo de Envio a DNA:", enviodna);
    noEnvioWebLastre = check(this, "noEnvioWebLastre", "No marcar Nuevos Lastres para envio Web");
    f->addRow(noEnvioWebLastre);
    if (te_tipos_mensajes)
        te_tipos_mensajes->cargo_combo(tipo_mensaje);
}

void TPaginaMensajeria::cargo()
{
    const QString nombre = te_tipos_mensajes ? te_tipos_mensajes->doy_nombre(leo_entero_maquina("TIPO_MENSAJERIA")) : QString();
    tipo_mensaje->setCurrentIndex(nombre.isEmpty() ? -1 : tipo_mensaje->findText(nombre, Qt::MatchExactly));
    enviodna->setCurrentIndex(leo_entero_registro("TIPO_ENVIO"));
    noEnvioWebLastre->setChecked(config && config->noEnvioWebLastre);
}

void TPaginaMensajeria::salvo()
{
    if (te_tipos_mensajes) {
        const int codigo = te_tipos_mensajes->doy_codigo(tipo_mensaje->currentText());
        grabo_entero_maquina("TIPO_MENSAJERIA", codigo);
        // The machine-wide settings may be closed to this user: say so rather
        // than let the choice vanish.
        if (leo_entero_maquina("TIPO_MENSAJERIA") != codigo)
            muestro_error("No se pudo grabar el tipo de mensajeria: la configuracion del equipo no admite "
                          "cambios de este usuario");
    }
    grabo_entero_registro("TIPO_ENVIO", enviodna->currentIndex());
    if (config)
        config->noEnvioWebLastre = noEnvioWebLastre->isChecked();
}

// ------------------------------------------------------------------ Impresion

TPaginaImpresion::TPaginaImpresion(QWidget *parent) : QWidget(parent)
{
    setObjectName("tsImpresion");
    auto *g = new QGridLayout(this);
    chkHojaMic = check(this, "chkHojaMic", "Ajustar MIC a hoja: ");
    cboHojaMic = lista(this, "cboHojaMic");
    chkHojaCrt = check(this, "chkHojaCrt", "Ajustar CRT a hoja:");
    cboHojaCRT = lista(this, "cboHojaCRT");
    chkPreguntoArmado = check(this, "chkPreguntoArmado", QStringLiteral("Solicitar confirmación para rearmar impresión."));
    g->addWidget(chkHojaMic, 0, 0);
    g->addWidget(cboHojaMic, 0, 1);
    g->addWidget(chkHojaCrt, 1, 0);
    g->addWidget(cboHojaCRT, 1, 1);
    g->addWidget(chkPreguntoArmado, 2, 0, 1, 2);
    g->setRowStretch(3, 1);
    connect(chkHojaMic, &QCheckBox::toggled, this, &TPaginaImpresion::arreglo_form);
    connect(chkHojaCrt, &QCheckBox::toggled, this, &TPaginaImpresion::arreglo_form);
}

void TPaginaImpresion::Cargo_Combos()
{
    auto lleno = [](QComboBox *c, const QString &setting) {
        c->clear();
        for (const HojaPapel &h : kHojas)
            c->addItem(h.nombre, h.codigo);
        bool ok = false;
        const int codigo = leo_texto_registro(setting).trimmed().toInt(&ok);
        c->setCurrentIndex(ok ? c->findData(codigo) : -1);
    };
    lleno(cboHojaMic, "HOJA_MIC");
    lleno(cboHojaCRT, "HOJA_CRT");
}

void TPaginaImpresion::arreglo_form()
{
    for (auto [chk, cbo] : {std::pair{chkHojaMic, cboHojaMic}, std::pair{chkHojaCrt, cboHojaCRT}}) {
        if (!chk->isChecked())
            cbo->setCurrentIndex(-1);
        cbo->setEnabled(chk->isChecked());
    }
}

void TPaginaImpresion::cargo()
{
    const QSignalBlocker b1(chkHojaMic), b2(chkHojaCrt);
    chkHojaMic->setChecked(marcado("AJUSTO_MIC"));
    chkHojaCrt->setChecked(marcado("AJUSTO_CRT"));
    chkPreguntoArmado->setChecked(marcado("PREGUNTO_ARMADO"));
    Cargo_Combos();
    arreglo_form();
}

void TPaginaImpresion::salvo()
{
    for (auto [chk, cbo, ajusto, hoja] : {std::tuple{chkHojaMic, cboHojaMic, "AJUSTO_MIC", "HOJA_MIC"},
                                          std::tuple{chkHojaCrt, cboHojaCRT, "AJUSTO_CRT", "HOJA_CRT"}}) {
        const bool con_hoja = chk->isChecked() && cbo->currentIndex() >= 0;
        grabo_texto_registro(ajusto, con_hoja ? "1" : "0");
        grabo_texto_registro(hoja, con_hoja ? QString::number(cbo->currentData().toInt()) : "0");
    }
    grabo_texto_registro("PREGUNTO_ARMADO", uno_cero(chkPreguntoArmado));
}

// --------------------------------------------------------------------- Zezezi

TPaginaZezezi::TPaginaZezezi(QWidget *parent) : QWidget(parent)
{
    setObjectName("tsZezezi");
    auto *f = new QFormLayout(this);
    txtUsuarioZezezi = edit(this, "txtUsuarioZezezi");
    f->addRow("Usuario:", txtUsuarioZezezi);
    txtContrasenaZezezi = edit(this, "txtContrasenaZezezi", true);
    f->addRow(QStringLiteral("Contraseña:"), txtContrasenaZezezi);
    btnProxy = creo_control<QPushButton>(this, "btnProxy");
    btnProxy->setText("Proxy");
    f->addRow(boton_a_la_izquierda(btnProxy));
}

void TPaginaZezezi::cargo()
{
    if (!config)
        return;
    txtUsuarioZezezi->setText(config->userDna);
    txtContrasenaZezezi->setText(config->pwdDna);
}

void TPaginaZezezi::salvo()
{
    if (!config)
        return;
    config->userDna = txtUsuarioZezezi->text();
    config->pwdDna = txtContrasenaZezezi->text();
}

// --------------------------------------------------------------------- E-Mail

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
    cboClienteCorreo = clientes;
    f->addRow("Cliente", cboClienteCorreo);
    btnProbarConexion = creo_control<QPushButton>(this, "btnProbarConexion");
    btnProbarConexion->setText("Probar conexion");
    f->addRow(boton_a_la_izquierda(btnProbarConexion));
    creo_cliente_correo()->Cargo_Combo_Programas(cboClienteCorreo);
}

void TPaginaCorreo::cargo()
{
    txtHost->setText(leo_texto_registro("HOST"));
    txtPuerto->setText(leo_texto_registro("PORT"));
    txtUsuario->setText(leo_texto_registro("USER"));
    txtContrasena->setText(leo_clave_smtp());
    txtRemitente->setText(leo_texto_registro("REMITENTE"));
    txtNombre->setText(leo_texto_registro("NOMBRE_REMITENTE"));
    txtCCO->setText(leo_texto_registro("COPIA"));
    chkValidarEmail->setChecked(marcado("VALIDAR_MAIL"));
    chkMailEnvioPorSmtp->setChecked(marcado("ENVIOMAIL_POR_SMTP"));
}

void TPaginaCorreo::salvo()
{
    grabo_texto_registro("HOST", txtHost->text());
    grabo_texto_registro("PORT", txtPuerto->text());
    grabo_texto_registro("USER", txtUsuario->text());
    grabo_clave_smtp(txtContrasena->text());
    grabo_texto_registro("REMITENTE", txtRemitente->text());
    grabo_texto_registro("NOMBRE_REMITENTE", txtNombre->text());
    grabo_texto_registro("COPIA", txtCCO->text());
    grabo_texto_registro("VALIDAR_MAIL", uno_cero(chkValidarEmail));
    grabo_texto_registro("ENVIOMAIL_POR_SMTP", uno_cero(chkMailEnvioPorSmtp));
}
