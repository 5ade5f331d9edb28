#include "app/modulo/frm_config.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFileInfo>
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QVBoxLayout>

#include "app/modulo/frm_config_correo.h"
#include "app/modulo/frm_config_gateway.h"
#include "app/modulo/frm_config_mensajeria.h"
#include "core/config.h"
#include "core/mensajes.h"
#include "core/ui/botones_dialogo.h"
#include "core/ui/creo_control.h"
#include "core/ui/frm_config_paginas.h"
#include "core/ui/frm_proxy.h"
#include "core/ui/ventana_registro.h"
#include "platform/curl_cliente.h"

namespace {

bool es_carpeta(const QLineEdit *e)
{
    const QString ruta = e->text().trimmed();
    return !ruta.isEmpty() && QFileInfo(ruta).isDir();
}

}  // namespace

TfrmConfig::TfrmConfig(QWidget *parent) : TVentanaRegistro(parent)
{
    setObjectName("frmConfig");
    setWindowTitle("Configuracion");
    auto *v = new QVBoxLayout(this);
    PageControl1 = creo_control<QTabWidget>(this, "PageControl1");
    tsDirectorios = new TPaginaDirectorios(PageControl1);
    tsMensajeria = new TPaginaMensajeria(PageControl1);
    tsImpresion = new TPaginaImpresion(PageControl1);
    tsZezezi = new TPaginaZezezi(PageControl1);
    tsEMail = new TPaginaCorreo(PageControl1);
    PageControl1->addTab(tsDirectorios, "Directorios");
    PageControl1->addTab(tsMensajeria, "Mensajeria");
    PageControl1->addTab(tsImpresion, "Impresion");
    PageControl1->addTab(tsZezezi, "Zezezi");
    PageControl1->addTab(tsEMail, "E-Mail");
    PageControl1->setCurrentIndex(0);
    // Every page's tab stays in sight, and the folder edits show whole paths.
    PageControl1->tabBar()->setUsesScrollButtons(false);
    PageControl1->setMinimumWidth(520);
    v->addWidget(PageControl1);

    auto *botones = botones_aceptar_cancelar(this, OK, "OK", Cancelar, "Cancelar", true);
    v->addWidget(botones);

    connect(OK, &QPushButton::clicked, this, &TfrmConfig::OKClick);
    connect(tsZezezi->btnProxy, &QPushButton::clicked, this, &TfrmConfig::btnProxyClick);
    connect(tsEMail->btnProbarConexion, &QPushButton::clicked, this, &TfrmConfig::btnProbarConexionClick);
}

void TfrmConfig::cargo_form()
{
    tsDirectorios->cargo();
    tsMensajeria->cargo();
    tsImpresion->cargo();
    tsZezezi->cargo();
    tsEMail->cargo();
}

std::vector<Chequeo> TfrmConfig::chequeos()
{
    const TPaginaDirectorios *d = tsDirectorios;
    const TPaginaImpresion *i = tsImpresion;
    // A ticked adjustment needs its paper: there is no code to store otherwise.
    const auto sin_hoja = [](const QCheckBox *chk, const QComboBox *cbo) {
        return chk->isChecked() && cbo->currentIndex() < 0;
    };
    // Each failing check brings its page to the front.
    const auto en = [this](bool falla, const QString &mensaje, QWidget *pagina, QWidget *control) {
        return Chequeo{[falla] { return falla; }, mensaje, control,
                       [this, pagina] { PageControl1->setCurrentWidget(pagina); }};
    };
    std::vector<Chequeo> r{
        en(!es_carpeta(d->envio), "Directorio de salida invalido", tsDirectorios, d->envio),
        en(!es_carpeta(d->recep), "Directorio de entrada invalido", tsDirectorios, d->recep),
        en(!es_carpeta(d->temporal), "Directorio temporal invalido", tsDirectorios, d->temporal),
        en(!es_carpeta(d->txtPDF), "Directorio PDF invalido", tsDirectorios, d->txtPDF),
        en(!es_carpeta(d->txtDirImportacion), "Directorio de importacion invalido", tsDirectorios,
           d->txtDirImportacion),
        en(sin_hoja(i->chkHojaMic, i->cboHojaMic), "Seleccione la hoja a la que se ajusta el MIC", tsImpresion,
           i->cboHojaMic),
        en(sin_hoja(i->chkHojaCrt, i->cboHojaCRT), "Seleccione la hoja a la que se ajusta el CRT", tsImpresion,
           i->cboHojaCRT),
    };
    for (Chequeo c : tsMensajeria->gateway->chequeos()) {
        c.antes = [this] { PageControl1->setCurrentWidget(tsMensajeria); };
        r.push_back(std::move(c));
    }
    return r;
}

void TfrmConfig::OKClick()
{
    acepto(this, {.chequeos = chequeos(),
                  // Settings in their order, then the configuration record.
                  .copio =
                      [this] {
                          tsDirectorios->salvo();
                          tsMensajeria->salvo();
                          tsImpresion->salvo();
                          tsEMail->salvo();
                          tsZezezi->salvo();
                      },
                  .guardo =
                      [] {
                          if (config)
                              config->salvo();
                      },
                  .si_falla = "No se pudo grabar la configuracion."});
}

ModoSmtp TfrmConfig::modo_smtp(bool validar, int puerto)
{
    if (!validar)
        return ModoSmtp::Plano;
    return puerto == 465 ? ModoSmtp::TlsImplicito : ModoSmtp::StartTls;
}

void TfrmConfig::btnProbarConexionClick()
{
    const TPaginaCorreo *c = tsEMail;
    bool numero = false;
    const int puerto = c->txtPuerto->text().trimmed().toInt(&numero);
    if (!numero || puerto < 1 || puerto > 65535) {
        muestro_error("El puerto debe ser un número entero entre 1 y 65535");
        c->txtPuerto->setFocus();
        return;
    }
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const ResultadoSmtp r =
        pruebo_smtp(c->txtHost->text().trimmed(), puerto, c->txtUsuario->text(), c->txtContrasena->text(),
                    modo_smtp(c->chkValidarEmail->isChecked(), puerto), 20000, archivo_ca_smtp);
    QApplication::restoreOverrideCursor();
    if (!r.ok)
        muestro_error("Error : " + r.error);
    muestro_informacion(r.ok ? "Conectado ok" : "NO Conectado");
}

void TfrmConfig::btnProxyClick()
{
    TfrmProxy proxy(this);
    proxy.cargo_form();
    proxy.exec();
}
