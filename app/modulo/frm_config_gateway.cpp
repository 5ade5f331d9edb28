/*
 * Edits the customs gateway's connection values and tries them out with a real request. cargo and
 * salvo exchange the boxes with the settings, and chequeos hands out the conditions to test on
 * them. For the connection test the click handler validates the address, pedido_prueba builds the
 * request with the screen's values laid over the stored ones, http_ejecuto runs it under a
 * progress window, and informo_prueba turns the result into one message. The flag equipo_, set at
 * construction, decides both whether the two machine-wide boxes can be edited and whether salvo
 * writes them.
 */
#include "app/modulo/frm_config_gateway.h"

#include <QCheckBox>
#include <QFileInfo>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QToolButton>
#include <QUrl>
#include <algorithm>

#include "core/ajustes.h"
#include "core/ajustes_http.h"
#include "core/mensajes.h"
#include "core/registro.h"
#include "core/trabajo_en_hilo.h"
#include "core/ui/controles.h"
#include "core/ui/creo_control.h"
#include "core/ui/frm_config_paginas.h"
#include "core/ui/progreso_pedido.h"
#include "messaging/soap_dna.h"
#include "platform/curl_cliente.h"

using namespace pagina_config;

namespace {

// "http(s)://host[:port]", as the gateway client takes it.
bool direccion_valida(const QString &texto)
{
    const QUrl url(texto.trimmed());
    const QString esquema = url.scheme().toLower();
    return url.isValid() && !url.host().isEmpty() && (esquema == "http" || esquema == "https");
}

// A whole number of seconds, or empty for the default.
bool segundos_validos(const QLineEdit *e)
{
    // Blanks count as empty and pass. "30" passes; "0" and "-5" convert but are not above 0, and
    // "1.5" does not convert to an int at all.
    const QString t = e->text().trimmed();
    bool ok = false;
    const int n = t.toInt(&ok);
    return t.isEmpty() || (ok && n > 0);
}

// Failures of the server's certificate (libcurl's codes).
bool es_falla_certificado(int codigo_curl) { return codigo_curl == 60 || codigo_curl == 77 || codigo_curl == 35; }

}  // namespace

TGrupoGateway::TGrupoGateway(QWidget *parent) : QGroupBox("Gateway aduanero", parent)
{
    setObjectName("grpGateway");
    auto *f = new QFormLayout(this);
    txtGatewayDna = edit(this, "txtGatewayDna");
    txtGatewayDna->setPlaceholderText("https://servidor:puerto");
    txtGatewayDna->setMinimumWidth(280);
    f->addRow("Gateway aduanero:", txtGatewayDna);
    txtDaeNamespace = edit(this, "txtDaeNamespace");
    f->addRow("Espacio de nombres DAE:", txtDaeNamespace);
    lblSinPermiso = new QLabel(
        "Solo un usuario que puede cambiar la configuración del equipo modifica estos dos "
        "valores.",
        this);
    lblSinPermiso->setObjectName("lblSinPermiso");
    lblSinPermiso->setWordWrap(true);
    f->addRow(lblSinPermiso);
    txtLimiteTotal = edit(this, "txtLimiteTotal");
    // The grey text shows the value that applies while the box is empty; pedido_prueba falls back
    // to the same function.
    txtLimiteTotal->setPlaceholderText(ajustes::limite_total_defecto());
    f->addRow("Tiempo máximo por pedido (s):", txtLimiteTotal);
    txtLimiteLento = edit(this, "txtLimiteLento");
    txtLimiteLento->setPlaceholderText(ajustes::limite_lento_defecto());
    f->addRow("Tiempo máximo sin datos (s):", txtLimiteLento);
    txtHttpsCa = edit(this, "txtHttpsCa");
    btnHttpsCa = creo_control<QToolButton>(this, "btnHttpsCa");
    btnHttpsCa->setText("...");
    f->addRow("Certificado de CA de confianza:", con_boton(txtHttpsCa, btnHttpsCa));
    chkHttpsSinVerificar = check(this, "chkHttpsSinVerificar", "No verificar el certificado de los servidores (HTTPS)");
    f->addRow(chkHttpsSinVerificar);
    btnProbarGateway = creo_control<QPushButton>(this, "btnProbarGateway");
    btnProbarGateway->setText("Probar conexión");
    f->addRow(boton_a_la_izquierda(btnProbarGateway));

    // Asked once, so the read-only state of the boxes and the list that salvo writes cannot
    // disagree while the group lives.
    equipo_ = puedo_grabar_maquina();
    txtGatewayDna->setReadOnly(!equipo_);
    txtDaeNamespace->setReadOnly(!equipo_);
    lblSinPermiso->setVisible(!equipo_);
    connect(btnProbarGateway, &QPushButton::clicked, this, &TGrupoGateway::btnProbarGatewayClick);
    connect(btnHttpsCa, &QToolButton::clicked, this, &TGrupoGateway::btnHttpsCaClick);
}

void TGrupoGateway::cargo()
{
    pagina_config::cargo({{txtGatewayDna, ajustes::GATEWAY_DNA},
                          {txtDaeNamespace, ajustes::DAE_NAMESPACE},
                          {txtLimiteTotal, ajustes::HTTP_LIMITE_TOTAL},
                          {txtLimiteLento, ajustes::HTTP_LIMITE_LENTO},
                          {txtHttpsCa, ajustes::HTTPS_CA}},
                         {{chkHttpsSinVerificar, ajustes::HTTPS_SIN_VERIFICAR}});
}

void TGrupoGateway::salvo()
{
    std::vector<EditAjuste> edits{{txtLimiteTotal, ajustes::HTTP_LIMITE_TOTAL},
                                  {txtLimiteLento, ajustes::HTTP_LIMITE_LENTO},
                                  {txtHttpsCa, ajustes::HTTPS_CA}};
    // Without the permission the two machine-wide values are left out of the list, so saving the
    // per-user ones does not touch them.
    if (equipo_) {
        edits.push_back({txtGatewayDna, ajustes::GATEWAY_DNA});
        edits.push_back({txtDaeNamespace, ajustes::DAE_NAMESPACE});
    }
    pagina_config::salvo(edits, {{chkHttpsSinVerificar, ajustes::HTTPS_SIN_VERIFICAR}}, true);
}

std::vector<Chequeo> TGrupoGateway::chequeos()
{
    // Each lambda returns true when its box is wrong. They read the boxes when called, not now,
    // and hold `this`, so the list must not be used after the group is gone. An empty box passes
    // all four.
    return {
        {[this] {
             const QString t = txtGatewayDna->text().trimmed();
             return !t.isEmpty() && !direccion_valida(t);
         },
         "La dirección del gateway aduanero debe ser http://servidor:puerto o https://servidor:puerto", txtGatewayDna},
        {[this] { return !segundos_validos(txtLimiteTotal); },
         "El tiempo máximo de cada pedido debe ser un número entero de segundos mayor que 0", txtLimiteTotal},
        {[this] { return !segundos_validos(txtLimiteLento); },
         "El tiempo máximo sin recibir datos debe ser un número entero de segundos mayor que 0", txtLimiteLento},
        {[this] {
             const QString t = txtHttpsCa->text().trimmed();
             return !t.isEmpty() && !QFileInfo(t).isFile();
         },
         "No se encuentra el archivo del certificado de CA de confianza", txtHttpsCa},
    };
}

void TGrupoGateway::btnHttpsCaClick()
{
    const QString archivo = dialogos().archivo_abrir("Certificado de CA de confianza", txtHttpsCa->text(),
                                                     "Certificados (*.pem *.crt *.cer);;Todos los archivos (*)");
    if (!archivo.isEmpty())
        txtHttpsCa->setText(archivo);
}

void TGrupoGateway::btnProbarGatewayClick()
{
    QString base = txtGatewayDna->text().trimmed();
    if (base.isEmpty() || !direccion_valida(base)) {
        muestro_error(base.isEmpty() ? QString("Indique la dirección del gateway aduanero (\"Gateway aduanero:\").")
                                     : QString("La dirección del gateway aduanero debe ser http://servidor:puerto o "
                                               "https://servidor:puerto"));
        txtGatewayDna->setFocus();
        return;
    }
    while (base.endsWith(u'/'))
        base.chop(1);
    const PedidoHttp p = pedido_prueba(base);
    TrabajoEnHilo t;
    // Only the copy carries the cancel callback, which refers to the local t; p stays plain for
    // the report afterwards.
    PedidoHttp con_cancelar = p;
    con_cancelar.cancelado = [&t] { return t.cancelado(); };
    RespuestaHttp r;
    TProgresoPedido progreso("Probar conexión", this);
    // The work writes r and reads con_cancelar, both locals of this method, so r may be read only
    // after corro has returned with the work ended.
    progreso.corro(t, "Probando la conexión con el gateway aduanero " + base + "...",
                   [&] { r = http_ejecuto(con_cancelar); });
    informo_prueba(base, p, r);
}

PedidoHttp TGrupoGateway::pedido_prueba(const QString &base) const
{
    // As a send talks to the gateway: a POST of a zipped document, form
    // encoded, to the same path; the document is empty, so nothing is
    // registered, and no credential goes with it.
    PedidoHttp p;
    p.url = base + TSoapDNA::ruta_de("MANIF") + (es_desarrollo() ? "/desa" : "");
    p.metodo = "POST";
    p.cuerpo = TSoapDNA::cuerpo_de("MANIF", {});
    p.tipo_contenido = "text/xml;charset=UTF-8";
    p.redireccion_a_otro_servidor = false;
    // The values on screen, saved or not.
    AjustesHttp a = leo_ajustes_http();
    // The button does not run chequeos, so the boxes may hold anything: toInt gives 0 for empty or
    // unreadable text, and whatever is not above 0 takes the default.
    const auto segundos = [](const QLineEdit *e, const QString &defecto) {
        const int n = e->text().trimmed().toInt();
        return n > 0 ? n : defecto.toInt();
    };
    a.limite_total_s = segundos(txtLimiteTotal, ajustes::limite_total_defecto());
    a.limite_lento_s = segundos(txtLimiteLento, ajustes::limite_lento_defecto());
    a.verificar_certificado = !chkHttpsSinVerificar->isChecked();
    a.archivo_ca = txtHttpsCa->text().trimmed();
    // The settings keep the full limit while the timeout below is capped: with 300 s on screen it
    // is min(300, 60) * 1000 = 60000 ms, with 20 s it is 20000 ms.
    p.ajustes = a;
    // A test does not wait the whole limit of a send.
    p.timeout_total_ms = std::min(a.limite_total_s, 60) * 1000;
    return p;
}

void TGrupoGateway::informo_prueba(const QString &base, const PedidoHttp &p, const RespuestaHttp &r)
{
    const QString dijo = lo_que_dijo(r);
    const QString con_dicho = dijo.isEmpty() ? QString() : "\nEl servidor respondió: " + dijo;
    const QString estado = " (HTTP " + QString::number(r.status) + ")";
    // Status 0 means that no HTTP answer came, so only this branch looks at the libcurl code. The
    // order of the tests matters from here on: 404 and the 5xx codes must be caught before the
    // general test for 300 and above, which would take them too. A 503 is thus a server error, a
    // 403 a request not accepted.
    if (r.status == 0) {
        QString texto = "No se pudo conectar con el gateway aduanero " + p.url + ": " +
                        (r.error_es.isEmpty() ? r.error : r.error_es);
        if (es_falla_certificado(r.codigo_curl))
            texto +=
                "\nSi la oficina sale a internet por un proxy que inspecciona HTTPS, indique el certificado de "
                "ese proxy en \"Certificado de CA de confianza\".";
        muestro_error(texto);
    } else if (r.status == 404) {
        muestro_error("El servidor " + base + " respondió, pero no tiene el gateway aduanero en " + p.url + estado +
                      ": revise la dirección." + con_dicho);
    } else if (r.status >= 500) {
        muestro_error("El gateway aduanero " + p.url + " respondió con un error del servidor" + estado +
                      ": no está atendiendo envíos ahora." + con_dicho);
    } else if (r.status >= 300) {
        muestro_error("El gateway aduanero " + p.url + " no aceptó el pedido" + estado + "." + con_dicho);
    } else {
        muestro_informacion("Conexión correcta: el gateway aduanero " + p.url + " recibió un envío de prueba" + estado +
                            "." + con_dicho);
    }
}

QString TGrupoGateway::lo_que_dijo(const RespuestaHttp &r)
{
    // The text of the answer without its markup, in one line and short.
    QString t = r.texto();
    // Each tag becomes a space rather than nothing, so "Uno" and "Dos" in two adjoining elements
    // end as "Uno Dos" and not "UnoDos" once simplified has folded the blanks.
    t.replace(QRegularExpression("<[^>]*>"), " ");
    t = t.simplified();
    constexpr int kMaximo = 300;
    // A text of 300 characters stays whole; one of 350 is cut to 300 and gets the three dots, 303
    // in all.
    if (t.size() > kMaximo)
        t = t.left(kMaximo) + "...";
    return t;
}
