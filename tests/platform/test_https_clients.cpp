/*
 * Checks two HTTP client classes against the same set of local answers: normal, missing, Latin-1,
 * late and refused. THttpsClientXII raises ErrorHttp from Get when no answer comes, while its Post
 * and all of THttpsClient report failure through httpRes and error. The classes also differ in how
 * they decode text and send lists. THttpsClient takes the stored user proxy when it is built, so
 * the order of writing settings and creating clients matters.
 */
#include <gtest/gtest.h>

#include <QSettings>
#include <QTcpServer>

#include "platform/curl_cliente.h"
#include "platform/https_client.h"
#include "platform/https_client_xii.h"
#include "support/servidor_http.h"

namespace {

quint16 puerto_cerrado()
{
    QTcpServer s;
    // Port 0 makes the system pick a free port, which must be read before close resets it.
    s.listen(QHostAddress::LocalHost, 0);
    const quint16 p = s.serverPort();
    s.close();
    return p;
}

// The byte F1 is ñ in ISO-8859-1, so these bytes are not valid UTF-8 and a wrong decoding shows.
const QByteArray kLatin1 = "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\n<a>a\xF1o</a>";

// The answers every wrapper case meets.
struct Servidor {
    ServidorHttp srv;
    Servidor()
    {
        srv.ruta("", "/ok", 200, "hola", {{"Content-Type", "text/plain; charset=utf-8"}});
        srv.ruta("", "/falta", 404, "no hay");
        // The header names no charset, so the XML declaration is the only place that tells the
        // encoding.
        srv.ruta("", "/latin", 200, kLatin1, {{"Content-Type", "text/xml"}});
        RespuestaPrueba tarde;
        tarde.cuerpo = "tarde";
        // Well above the 500 ms that the clients below allow.
        tarde.demora_ms = 3000;
        srv.ruta("", "/lento", tarde);
    }
    QString cerrado() const { return "http://127.0.0.1:" + QString::number(puerto_cerrado()) + "/ok"; }
};

}  // namespace

TEST(HttpsClientXII, GetGivesStatusAndBodyAndRaisesOnlyWhenNoAnswerComes)
{
    Servidor s;
    struct Caso {
        QString url;
        int status;
        const char *cuerpo;
        const char *error;  // nullptr: no exception
    };
    const Caso casos[] = {
        {s.srv.url("/ok"), 200, "hola", nullptr},
        {s.srv.url("/falta"), 404, "no hay", nullptr},
        {s.cerrado(), 0, "", "rechazó la conexión"},
        {s.srv.url("/lento"), 0, "", "no terminó de responder dentro del tiempo límite"},
    };
    for (const Caso &c : casos) {
        THttpsClientXII cliente;
        cliente.timeout_total_ms = 500;
        EXPECT_TRUE(cliente.verificar_certificado);
        try {
            EXPECT_EQ(cliente.Get(c.url), c.cuerpo) << c.url.toStdString();
            // Reached only when Get returns, so a row that expects an exception fails here; the
            // handler checks the opposite case.
            EXPECT_EQ(c.error, nullptr) << c.url.toStdString();
        } catch (const ErrorHttp &e) {
            ASSERT_NE(c.error, nullptr) << e.texto().toStdString();
            EXPECT_TRUE(e.texto().contains(c.error) && e.texto().contains("127.0.0.1")) << e.texto().toStdString();
        }
        // Checked after both outcomes: a raised error must also leave status 0 and an empty
        // OutputStream.
        EXPECT_EQ(cliente.httpRes, c.status) << c.url.toStdString();
        EXPECT_EQ(cliente.OutputStream, c.cuerpo);
    }
}

TEST(HttpsClientXII, StreamGetKeepsTheBytesAndGivesLinesWithTheEncodingRenamed)
{
    Servidor s;
    THttpsClientXII cliente;
    // The earlier content must be replaced, not added to.
    QByteArray ms = "previo";
    const QString texto = cliente.Get(s.srv.url("/latin"), ms);
    // The buffer keeps the raw ISO-8859-1 bytes. The returned text is decoded, names UTF-8 in its
    // declaration and ends each line with CRLF, the last one included.
    EXPECT_EQ(ms, kLatin1);
    EXPECT_EQ(texto, QString::fromUtf8("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<a>año</a>\r\n"));
    // The Post forms never raise.
    EXPECT_EQ(cliente.Post(s.cerrado(), QByteArray("x")), "");
    EXPECT_EQ(cliente.httpRes, 0);
    EXPECT_FALSE(cliente.error.isEmpty());
    // Items are joined with "&" and their values percent-encoded as UTF-8: the space becomes %20
    // and ñ becomes %C3%B1, while the "=" stays.
    EXPECT_EQ(cliente.Post(s.srv.url("/ok"), QStringList{"a=1 2", "b=ñ"}), "hola");
    EXPECT_EQ(s.srv.ultimo().cuerpo, "a=1%202&b=%C3%B1");
}

TEST(HttpsClient, NeverRaisesAndReadsAnswersInTheEightBitCodePage)
{
    Servidor s;
    struct Caso {
        QString url;
        int status;
        QString texto;
    };
    // In the /latin row the text is decoded but otherwise untouched: the declaration still says
    // ISO-8859-1 and the line end stays a bare LF.
    const Caso casos[] = {
        {s.srv.url("/ok"), 200, "hola"},
        {s.srv.url("/falta"), 404, "no hay"},
        {s.cerrado(), 0, ""},
        {s.srv.url("/lento"), 0, ""},
        {s.srv.url("/latin"), 200, QString::fromUtf8("<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\n<a>año</a>")},
        {"http://nombre-que-no-existe.invalid/", 0, ""},
    };
    for (const Caso &c : casos) {
        THttpsClient cliente;
        cliente.timeout_ms = 500;
        EXPECT_EQ(cliente.Get(c.url), c.texto) << c.url.toStdString();
        EXPECT_EQ(cliente.httpRes, c.status) << c.url.toStdString();
        // The error text is empty exactly when a status arrived, so a 404 has none.
        EXPECT_EQ(cliente.error.isEmpty(), c.status != 0) << cliente.error.toStdString();
    }
}

TEST(HttpsClient, SendsItsHeadersAndListsAndGoesThroughTheConfiguredProxy)
{
    Servidor s;
    THttpsClient cliente;
    EXPECT_TRUE(cliente.proxy.host.isEmpty());
    cliente.SoapAction = "urn:consulta";
    // Name and value may be split by ":" or "|", and quotes and outer spaces are dropped. A second
    // ":" ends the value, so "valor:resto" is sent as "valor".
    cliente.Headers = {"X-Uno: valor:resto", "X-Dos | otro", "\"X-Tres\": \" tres \""};
    // Unlike the other client, this one sends a list as lines, each closed with CRLF.
    EXPECT_EQ(cliente.Post(s.srv.url("/ok"), QStringList{"uno", "dos"}), "hola");
    const PedidoRecibido p = s.srv.ultimo();
    EXPECT_EQ(p.cuerpo, "uno\r\ndos\r\n");
    EXPECT_EQ(p.encabezado("SOAPAction"), "urn:consulta");
    EXPECT_EQ(p.encabezado("X-Uno"), "valor");
    EXPECT_EQ(p.encabezado("X-Dos"), "otro");
    EXPECT_EQ(p.encabezado("X-Tres"), "tres");
    EXPECT_TRUE(p.encabezado("Authorization").isEmpty());

    // The per-user proxy with basic authentication; the server plays the proxy.
    ServidorHttp proxy;
    proxy.ruta("", "", 200, "por el proxy");
    grabo_proxy_usuario({"127.0.0.1", proxy.puerto(), ProxyHttp::Basica, "yo", "clave"});
    THttpsClient con_proxy;
    // The settings are cleared after con_proxy is built. It still uses the proxy, because it took
    // the values at construction.
    grabo_proxy_usuario({});
    EXPECT_EQ(con_proxy.proxy.port, proxy.puerto());
    EXPECT_EQ(con_proxy.Get("http://destino.invalid/x"), "por el proxy");
    EXPECT_EQ(proxy.ultimo().ruta, "http://destino.invalid/x");
    EXPECT_EQ(proxy.ultimo().encabezado("Proxy-Authorization"), "Basic " + QByteArray("yo:clave").toBase64());
}
