/*
 * Builds the settings window out of six tab pages, each of which loads and saves its own controls,
 * and adds what spans them: the checks, the OK sequence and the SMTP test. The constructor only
 * creates and connects the controls, so cargo_form has to run before the window is shown. On OK,
 * chequeos reads the pages and acepto receives the resulting list together with the steps that
 * save the pages and then the configuration record. The connection test works on the mail page's
 * current contents and saves nothing.
 */
#include "app/modulo/frm_config.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QVBoxLayout>

#include "app/modulo/frm_config_correo.h"
#include "app/modulo/frm_config_gateway.h"
#include "app/modulo/frm_config_mensajeria.h"
#include "app/modulo/frm_config_web.h"
#include "core/ajustes.h"
#include "core/config.h"
#include "core/mensajes.h"
#include "core/ui/botones_dialogo.h"
#include "core/ui/creo_control.h"
#include "core/ui/frm_config_paginas.h"
#include "core/ui/frm_proxy.h"
#include "core/ui/ventana_registro.h"
#include "platform/curl_cliente.h"

namespace {

// A folder typed on the page must exist; one left as stored (or empty: the
// program then uses its default) is not checked, so a page is saved without
// the others' folders.
bool carpeta_invalida(const QLineEdit *e, const Ajuste &ajuste)
{
    // Both sides are trimmed, so a stored path that differs only by outer spaces counts as
    // unchanged and passes even if its folder has since disappeared.
    const QString ruta = e->text().trimmed();
    return !ruta.isEmpty() && ruta != ajuste.guardado().trimmed() && !QFileInfo(ruta).isDir();
}

// The message names the field by its caption.
QString texto_carpeta(const QLineEdit *e)
{
    // The object name is the fallback when no label under the same parent has this edit as its
    // buddy. The colon is removed from a copy of the text, so the label on screen keeps it.
    QString titulo = e->objectName();
    for (const QLabel *l : e->parentWidget()->findChildren<QLabel *>())
        if (l->buddy() == e)
            titulo = l->text().remove(':').trimmed();
    return QString("La carpeta de \"%1\" no existe:\r%2").arg(titulo, e->text().trimmed());
}

}  // namespace

// The pages are children of PageControl1 and are deleted with it. The addTab order is the order on
// screen; the rest of the class reaches pages by pointer, so reordering tabs needs no other
// change.
TfrmConfig::TfrmConfig(QWidget *parent) : TVentanaRegistro(parent)
{
    setObjectName("frmConfig");
    setWindowTitle("Configuracion");
    auto *v = new QVBoxLayout(this);
    PageControl1 = creo_control<QTabWidget>(this, "PageControl1");
    tsDirectorios = new TPaginaDirectorios(PageControl1);
    tsMensajeria = new TPaginaMensajeria(PageControl1);
    tsServiciosWeb = new TPaginaServiciosWeb(PageControl1);
    tsImpresion = new TPaginaImpresion(PageControl1);
    tsZezezi = new TPaginaZezezi(PageControl1);
    tsEMail = new TPaginaCorreo(PageControl1);
    PageControl1->addTab(tsDirectorios, "Directorios");
    PageControl1->addTab(tsMensajeria, "Mensajeria");
    PageControl1->addTab(tsServiciosWeb, "Servicios Web");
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

    tsMensajeria->gateway->txtDaeNamespace->setToolTip(
        "Dirección (URI) del esquema DAE de la aduana, que va como xmlns de cada mensaje de manifiesto.\n"
        "Es un texto fijo que publica la aduana con su esquema; sin él no se arma ningún mensaje.");
    tsMensajeria->gateway->txtDaeNamespace->setPlaceholderText("URI del esquema DAE de la aduana");
    connect(OK, &QPushButton::clicked, this, &TfrmConfig::OKClick);
    connect(tsZezezi->btnProxy, &QPushButton::clicked, this, &TfrmConfig::btnProxyClick);
    connect(tsEMail->btnProbarConexion, &QPushButton::clicked, this, &TfrmConfig::btnProbarConexionClick);
}

void TfrmConfig::cargo_form()
{
    tsDirectorios->cargo();
    tsMensajeria->cargo();
    tsServiciosWeb->cargo();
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
        // A combo's index is -1 while nothing is selected; an unticked box passes whatever the
        // combo holds.
        return chk->isChecked() && cbo->currentIndex() < 0;
    };
    // Each failing check brings its page to the front.
    const auto en = [this](bool falla, const QString &mensaje, QWidget *pagina, QWidget *control) {
        // The outcome is computed before this call and merely replayed by the stored lambda. A
        // list is therefore a snapshot of the controls and has to be built again for every OK.
        return Chequeo{[falla] { return falla; }, mensaje, control,
                       [this, pagina] { PageControl1->setCurrentWidget(pagina); }};
    };
    std::vector<Chequeo> r;
    // The pairs hold references to the settings, which carpeta_invalida compares with the typed
    // paths.
    const std::pair<QLineEdit *, const Ajuste &> carpetas[] = {{d->envio, ajustes::DIR_OUT},
                                                               {d->recep, ajustes::DIR_IN},
                                                               {d->temporal, ajustes::DIR_TEMP},
                                                               {d->txtPDF, ajustes::DIR_PDF},
                                                               {d->txtDirImportacion, ajustes::DIR_IMPORTACION}};
    for (const auto &[edit, ajuste] : carpetas)
        r.push_back(en(carpeta_invalida(edit, ajuste), texto_carpeta(edit), tsDirectorios, edit));
    // Taken by value because the elements of a braced list are const; the copy can then be moved
    // into r.
    for (Chequeo c : {en(sin_hoja(i->chkHojaMic, i->cboHojaMic), "Seleccione la hoja a la que se ajusta el MIC",
                         tsImpresion, i->cboHojaMic),
                      en(sin_hoja(i->chkHojaCrt, i->cboHojaCRT), "Seleccione la hoja a la que se ajusta el CRT",
                         tsImpresion, i->cboHojaCRT)})
        r.push_back(std::move(c));
    // The page's own checks get their tab switch here, since the tabs belong to this window.
    // Assigning antes replaces any step the page had put there.
    for (Chequeo c : tsMensajeria->gateway->chequeos()) {
        c.antes = [this] { PageControl1->setCurrentWidget(tsMensajeria); };
        r.push_back(std::move(c));
    }
    for (Chequeo c : tsServiciosWeb->chequeos()) {
        c.antes = [this] { PageControl1->setCurrentWidget(tsServiciosWeb); };
        r.push_back(std::move(c));
    }
    return r;
}

void TfrmConfig::OKClick()
{
    // The checks are evaluated now, while the two lambdas are only handed over for acepto to run.
    // The record is skipped when config is null, but the pages' settings are still saved.
    acepto(this, {.chequeos = chequeos(),
                  // Settings in their order, then the configuration record.
                  .copio =
                      [this] {
                          tsDirectorios->salvo();
                          tsMensajeria->salvo();
                          tsServiciosWeb->salvo();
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

// The port matters only when validar is true: 465 gives TlsImplicito and 587 gives StartTls, but
// 465 with validar false is still Plano.
ModoSmtp TfrmConfig::modo_smtp(bool validar, int puerto)
{
    if (!validar)
        return ModoSmtp::Plano;
    return puerto == 465 ? ModoSmtp::TlsImplicito : ModoSmtp::StartTls;
}

void TfrmConfig::btnProbarConexionClick()
{
    // Values come from the controls, not from the stored settings, so an account can be tried
    // before OK.
    const TPaginaCorreo *c = tsEMail;
    bool numero = false;
    // Empty text or "25a" leaves numero false, while "70000" converts and is then stopped by the
    // range test.
    const int puerto = c->txtPuerto->text().trimmed().toInt(&numero);
    if (!numero || puerto < 1 || puerto > 65535) {
        muestro_error("El puerto debe ser un número entero entre 1 y 65535");
        c->txtPuerto->setFocus();
        return;
    }
    // Qt stacks override cursors, so this call needs exactly one restore. It comes before the
    // message boxes, which then show the normal cursor.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const ResultadoSmtp r =
        pruebo_smtp(c->txtHost->text().trimmed(), puerto, c->txtUsuario->text(), c->txtContrasena->text(),
                    modo_smtp(c->chkValidarEmail->isChecked(), puerto), 20000, archivo_ca_smtp);
    QApplication::restoreOverrideCursor();
    // A failed test shows two boxes in turn, first the error detail and then the outcome.
    if (!r.ok)
        muestro_error("Error : " + r.error);
    muestro_informacion(r.ok ? "Conectado ok" : "NO Conectado");
}

void TfrmConfig::btnProxyClick()
{
    // The proxy window fills itself and runs modally on top of this one; OKClick saves only the
    // six pages and does not touch it.
    TfrmProxy proxy(this);
    proxy.cargo_form();
    proxy.exec();
}
