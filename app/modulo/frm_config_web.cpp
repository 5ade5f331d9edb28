/*
 * Edits the address of the maker's web services and tests it against the live host. host() gives
 * the typed text in normalised form, and both the condition handed out by chequeos and the
 * connection test work on that form, so they agree on what is well formed. The test builds a
 * request from that base, runs it under a progress window that can cancel it, and sorts the answer
 * by HTTP status. It does not save the address.
 */
#include "app/modulo/frm_config_web.h"

#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QUrl>

#include "core/ajustes.h"
#include "core/ajustes_http.h"
#include "core/mensajes.h"
#include "core/servicios_web.h"
#include "core/trabajo_en_hilo.h"
#include "core/ui/creo_control.h"
#include "core/ui/frm_config_paginas.h"
#include "core/ui/progreso_pedido.h"

using namespace pagina_config;

TPaginaServiciosWeb::TPaginaServiciosWeb(QWidget *parent) : QWidget(parent)
{
    setObjectName("tsServiciosWeb");
    auto *f = new QFormLayout(this);
    auto *nota = new QLabel(
        "Dirección del sitio web del fabricante. La usan la oficialización de manifiestos (\"Oficializar Via "
        "Web\"), los datos de registro de un manifiesto registrado, autorizar, descargar y restaurar MIC/DTA, las "
        "actualizaciones de datos de referencia, las novedades de la versión y \"Acerca de\". Sin ella esas "
        "tareas no se pueden hacer.",
        this);
    nota->setObjectName("lblServiciosWeb");
    nota->setWordWrap(true);
    f->addRow(nota);
    txtUrlWeb = edit(this, "txtUrlWeb");
    txtUrlWeb->setPlaceholderText("https://servidor[:puerto]");
    txtUrlWeb->setMinimumWidth(280);
    f->addRow("Servicios web del fabricante:", txtUrlWeb);
    btnProbarWeb = creo_control<QPushButton>(this, "btnProbarWeb");
    btnProbarWeb->setText("Probar conexión");
    f->addRow(boton_a_la_izquierda(btnProbarWeb));
    connect(btnProbarWeb, &QPushButton::clicked, this, &TPaginaServiciosWeb::btnProbarWebClick);
}

// The namespace must be spelled out here and in salvo, since a bare call would find the member of
// the same name.
void TPaginaServiciosWeb::cargo() { pagina_config::cargo({{txtUrlWeb, ajustes::URL_WEB}}); }

void TPaginaServiciosWeb::salvo() { pagina_config::salvo({{txtUrlWeb, ajustes::URL_WEB}}, {}, true); }

QString TPaginaServiciosWeb::host() const { return normalizo_host_web(txtUrlWeb->text()); }

namespace {

bool host_valido(const QString &host)
{
    const QUrl url(host);
    const QString esquema = url.scheme().toLower();
    return url.isValid() && !url.host().isEmpty() && (esquema == "http" || esquema == "https") &&
           url.path().isEmpty() && !url.hasQuery();
}

const char *kFormaDireccion =
    "La dirección de los servicios web del fabricante debe ser https://servidor o "
    "https://servidor:puerto (o http://)";

}  // namespace

std::vector<Chequeo> TPaginaServiciosWeb::chequeos()
{
    // The condition is true when the value is bad. An empty address is accepted here, unlike in
    // the connection test, and the lambda reads the box when it is called.
    return {{[this] { return !host().isEmpty() && !host_valido(host()); }, kFormaDireccion, txtUrlWeb}};
}

void TPaginaServiciosWeb::btnProbarWebClick()
{
    const QString base = host();
    if (base.isEmpty() || !host_valido(base)) {
        muestro_error(base.isEmpty()
                          ? QString("Indique la dirección de los servicios web (\"Servicios web del fabricante:\").")
                          : QString(kFormaDireccion));
        txtUrlWeb->setFocus();
        return;
    }
    // The lightest service of the host: the workstation's external address.
    PedidoHttp p;
    p.url = base + ruta_ip();
    p.ajustes = leo_ajustes_http();
    p.timeout_total_ms = 30000;
    TrabajoEnHilo t;
    p.cancelado = [&t] { return t.cancelado(); };
    RespuestaHttp r;
    TProgresoPedido progreso("Probar conexión", this);
    progreso.corro(t, "Probando la conexión con los servicios web " + base + "...", [&] { r = http_ejecuto(p); });
    const QString estado = " (HTTP " + QString::number(r.status) + ")";
    // Status 0 stands for no answer at all. 404 has to be tested before 300 and above, which would
    // take it as a general error.
    if (r.status == 0)
        muestro_error("No se pudo conectar con los servicios web del fabricante " + base + ": " +
                      (r.error_es.isEmpty() ? r.error : r.error_es));
    else if (r.status == 404)
        muestro_error("El servidor " + base + " respondió, pero no tiene los servicios web del fabricante" + estado +
                      ": revise la dirección.");
    else if (r.status >= 300)
        muestro_error("Los servicios web del fabricante en " + base + " respondieron con un error" + estado + ".");
    else
        muestro_informacion("Conexión correcta con los servicios web del fabricante " + base + estado + ".");
}
