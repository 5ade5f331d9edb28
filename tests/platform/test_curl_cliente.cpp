#include <gtest/gtest.h>

#include <QTcpServer>

#include "platform/curl_cliente.h"
#include "support/qt_gtest.h"
#include "support/servidor_http.h"

namespace {

// A port nobody listens on: bound, then released.
quint16 puerto_cerrado()
{
    QTcpServer s;
    s.listen(QHostAddress::LocalHost, 0);
    const quint16 p = s.serverPort();
    s.close();
    return p;
}

// Restores "no proxy" after a test that sets one.
struct SinProxyAlSalir {
    ~SinProxyAlSalir() { fijo_proxy({}); }
};

}  // namespace

TEST(CurlCliente, GetGivesStatusBodyAndHeadersForEachAnswer)
{
    ServidorHttp srv;
    srv.ruta("GET", "/ok", 200, "hola", {{"Content-Type", "text/plain; charset=utf-8"}});
    srv.ruta("GET", "/falta", 404, "no hay");
    srv.ruta("GET", "/roto", 500, "fallo");
    struct Caso {
        const char *ruta;
        int status;
        QByteArray cuerpo;
    } casos[] = {{"/ok", 200, "hola"}, {"/falta", 404, "no hay"}, {"/roto", 500, "fallo"}, {"/otra", 404, "no encontrado"}};
    ClienteCurl c;
    for (const auto &k : casos) {
        const RespuestaHttp r = c.get(srv.url(k.ruta));
        EXPECT_EQ(r.status, k.status) << k.ruta;
        EXPECT_EQ(r.cuerpo, k.cuerpo) << k.ruta;
        EXPECT_TRUE(r.error.isEmpty()) << k.ruta;
        EXPECT_EQ(r.ok(), k.status == 200) << k.ruta;
    }
    EXPECT_EQ(srv.cantidad(), 4);
}

TEST(CurlCliente, PostSendsBodyContentTypeAgentAndExtraHeaders)
{
    ServidorHttp srv;
    srv.ruta("POST", "/ws", 200, "recibido");
    PedidoHttp p;
    p.url = srv.url("/ws/in?x=1");
    p.metodo = "POST";
    p.cuerpo = "línea 1\r\nlínea 2";
    p.tipo_contenido = "text/plain; charset=utf-8";
    p.agente = "usuario:clave";
    p.encabezados = {{"SOAPAction", "urn:Enviar"}};
    const RespuestaHttp r = http_ejecuto(p);
    ASSERT_EQ(r.status, 200) << r.error.toStdString();
    EXPECT_EQ(r.texto(), QString("recibido"));
    const PedidoRecibido q = srv.ultimo();
    EXPECT_EQ(q.metodo, QByteArray("POST"));
    EXPECT_EQ(q.ruta, QByteArray("/ws/in?x=1"));
    EXPECT_EQ(q.cuerpo, p.cuerpo);
    EXPECT_EQ(q.encabezado("content-type"), QByteArray("text/plain; charset=utf-8"));
    EXPECT_EQ(q.encabezado("User-Agent"), QByteArray("usuario:clave"));
    EXPECT_EQ(q.encabezado("SOAPAction"), QByteArray("urn:Enviar"));
}

TEST(CurlCliente, MultipartAndPutReachTheServer)
{
    ServidorHttp srv;
    srv.ruta("", "/", 200, "ok");
    PedidoHttp p;
    p.url = srv.url("/subo");
    p.metodo = "POST";
    p.partes = {{"upload", "Upload", {}, {}}, {"VERSIONDUA", "contenido", "datos.xml", "text/xml"}};
    ASSERT_EQ(http_ejecuto(p).status, 200);
    PedidoRecibido q = srv.ultimo();
    EXPECT_TRUE(q.encabezado("Content-Type").startsWith("multipart/form-data"));
    EXPECT_TRUE(q.cuerpo.contains("name=\"VERSIONDUA\"; filename=\"datos.xml\""));
    EXPECT_TRUE(q.cuerpo.contains("contenido"));

    PedidoHttp put;
    put.url = srv.url("/x");
    put.metodo = "PUT";
    put.cuerpo = "abc";
    ASSERT_EQ(http_ejecuto(put).status, 200);
    q = srv.ultimo();
    EXPECT_EQ(q.metodo, QByteArray("PUT"));
    EXPECT_EQ(q.cuerpo, QByteArray("abc"));
}

TEST(CurlCliente, TransportErrorsGiveStatusZeroAndATextWithoutThrowing)
{
    const RespuestaHttp cerrado = http_get(QString("http://127.0.0.1:%1/").arg(puerto_cerrado()), 5000);
    EXPECT_EQ(cerrado.status, 0);
    EXPECT_FALSE(cerrado.error.isEmpty());
    EXPECT_TRUE(cerrado.cuerpo.isEmpty());

    ServidorHttp srv;
    RespuestaPrueba lenta;
    lenta.cuerpo = "tarde";
    lenta.demora_ms = 3000;
    srv.ruta("GET", "/lenta", lenta);
    PedidoHttp p;
    p.url = srv.url("/lenta");
    p.timeout_total_ms = 300;
    const RespuestaHttp r = http_ejecuto(p);
    EXPECT_EQ(r.status, 0);
    EXPECT_FALSE(r.error.isEmpty());

    EXPECT_EQ(http_get("nada://x").status, 0);
}

TEST(CurlCliente, TextHonoursTheDeclaredCharset)
{
    ServidorHttp srv;
    srv.ruta("GET", "/latin", 200, QByteArray("Pe\xf1" "a"), {{"Content-Type", "text/plain; charset=ISO-8859-1"}});
    srv.ruta("GET", "/utf", 200, QString("Peña").toUtf8());
    EXPECT_EQ(http_get(srv.url("/latin")).texto(), QString("Peña"));
    EXPECT_EQ(http_get(srv.url("/utf")).texto(), QString("Peña"));
}

TEST(CurlCliente, ProcessWideProxyReceivesAbsoluteUriWithCredentials)
{
    SinProxyAlSalir restauro;
    ServidorHttp proxy;
    proxy.ruta("GET", "", 200, "por el proxy");
    fijo_proxy({"127.0.0.1", proxy.puerto(), ProxyHttp::Basica, "pepe", "secreto"});
    const RespuestaHttp r = http_get("http://destino.invalid/ws/update.exe?PROGRAMA=carvant");
    ASSERT_EQ(r.status, 200) << r.error.toStdString();
    EXPECT_EQ(r.cuerpo, QByteArray("por el proxy"));
    const PedidoRecibido q = proxy.ultimo();
    EXPECT_EQ(q.ruta, QByteArray("http://destino.invalid/ws/update.exe?PROGRAMA=carvant"));
    EXPECT_EQ(q.encabezado("Proxy-Authorization"), "Basic " + QByteArray("pepe:secreto").toBase64());

    // A request may opt out, and clearing the setting goes direct again.
    ServidorHttp directo;
    directo.ruta("GET", "/", 200, "directo");
    PedidoHttp p;
    p.url = directo.url("/");
    p.usar_proxy = false;
    EXPECT_EQ(http_ejecuto(p).cuerpo, QByteArray("directo"));
    fijo_proxy({});
    EXPECT_EQ(http_get(directo.url("/")).cuerpo, QByteArray("directo"));
    EXPECT_EQ(proxy.cantidad(), 1);
}

TEST(CurlCliente, HttpsToAPlainServerFailsAsATransportError)
{
    ServidorHttp srv;
    srv.ruta("GET", "/", 200, "x");
    const QString url = srv.url("/").replace("http://", "https://");
    const RespuestaHttp r = http_get(url, 1500);
    EXPECT_EQ(r.status, 0);
    EXPECT_FALSE(r.error.isEmpty());
}
