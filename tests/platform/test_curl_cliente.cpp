/*
 * Checks HTTP requests, proxy settings and the SMTP test against local test servers. An HTTP test
 * registers answers on a ServidorHttp, sends a request through ClienteCurl, http_get or
 * http_ejecuto, and compares the RespuestaHttp and often what the server recorded. Transport
 * failures are expected as status 0 with a text, not as exceptions. The proxy comes from a
 * process-wide value or from stored user settings, and limits and certificate checks come from the
 * settings in ajustes. All of these outlive a single test, so small guard objects reset them in
 * their destructors.
 */
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QSettings>
#include <QTcpServer>
#include <QTemporaryDir>

#include "core/ajustes.h"
#include "platform/curl_cliente.h"
#include "support/qt_gtest.h"
#include "support/servidor_http.h"
#include "support/servidor_smtp.h"

namespace {

// A port nobody listens on: bound, then released.
quint16 puerto_cerrado()
{
    QTcpServer s;
    // Port 0 lets the system choose a free port. The number has to be read before close, because
    // serverPort gives 0 once the server stops listening.
    s.listen(QHostAddress::LocalHost, 0);
    const quint16 p = s.serverPort();
    s.close();
    return p;
}

// Restores "no proxy" after a test that sets one.
struct SinProxyAlSalir {
    // A destructor also runs when an ASSERT leaves the test early, so a failed check does not
    // leave the proxy set for later tests.
    ~SinProxyAlSalir() { fijo_proxy({}); }
};

}  // namespace

TEST(CurlCliente, GetGivesStatusBodyAndHeadersForEachAnswer)
{
    ServidorHttp srv;
    srv.ruta("GET", "/ok", 200, "hola", {{"Content-Type", "text/plain; charset=utf-8"}});
    srv.ruta("GET", "/falta", 404, "no hay");
    srv.ruta("GET", "/roto", 500, "fallo");
    // The path /otra is not registered, so its row pins the 404 that the test server gives by
    // itself.
    struct Caso {
        const char *ruta;
        int status;
        QByteArray cuerpo;
    } casos[] = {{"/ok", 200, "hola"},
                 {"/falta", 404, "no hay"},
                 {"/roto", 500, "fallo"},
                 {"/otra", 404, "no encontrado"}};
    ClienteCurl c;
    for (const auto &k : casos) {
        const RespuestaHttp r = c.get(srv.url(k.ruta));
        EXPECT_EQ(r.status, k.status) << k.ruta;
        EXPECT_EQ(r.cuerpo, k.cuerpo) << k.ruta;
        // A 404 or 500 is still an answer: error stays empty, and ok() is what tells it apart from
        // the 200.
        EXPECT_TRUE(r.error.isEmpty()) << k.ruta;
        EXPECT_EQ(r.ok(), k.status == 200) << k.ruta;
    }
    // Four rows, four requests: an error status does not make the client try again.
    EXPECT_EQ(srv.cantidad(), 4);
}

TEST(CurlCliente, PostSendsBodyContentTypeAgentAndExtraHeaders)
{
    ServidorHttp srv;
    // Routes match by prefix: "/ws" also serves "/ws/in?x=1", and the recorded path keeps its
    // query.
    srv.ruta("POST", "/ws", 200, "recibido");
    PedidoHttp p;
    p.url = srv.url("/ws/in?x=1");
    p.metodo = "POST";
    // The accent and the CRLF show that the body travels byte for byte, with no change of encoding
    // or line ends.
    p.cuerpo = "línea 1\r\nlínea 2";
    p.tipo_contenido = "text/plain; charset=utf-8";
    // This field goes out unchanged as the User-Agent header, whatever text it holds.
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
    // An empty method matches any method and "/" any path below it, so this one route takes both
    // the POST to /subo and the PUT to /x.
    srv.ruta("", "/", 200, "ok");
    PedidoHttp p;
    p.url = srv.url("/subo");
    p.metodo = "POST";
    // Each part gives name, content, file name and type. The first has neither file name nor type;
    // the second has both, and the check below looks for them in its part header.
    p.partes = {{"upload", "Upload", {}, {}}, {"VERSIONDUA", "contenido", "datos.xml", "text/xml"}};
    ASSERT_EQ(http_ejecuto(p).status, 200);
    PedidoRecibido q = srv.ultimo();
    // Only the start is compared because the boundary that follows is chosen by the client.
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
    // Three failures are tried: a refused connection, a time-out and an unknown scheme. All must
    // come back as status 0.
    const RespuestaHttp cerrado = http_get(QString("http://127.0.0.1:%1/").arg(puerto_cerrado()), 5000);
    EXPECT_EQ(cerrado.status, 0);
    EXPECT_FALSE(cerrado.error.isEmpty());
    EXPECT_TRUE(cerrado.cuerpo.isEmpty());

    ServidorHttp srv;
    RespuestaPrueba lenta;
    lenta.cuerpo = "tarde";
    // The answer comes after 3000 ms and the request allows 300, so the limit ends it long before
    // there is a body.
    lenta.demora_ms = 3000;
    srv.ruta("GET", "/lenta", lenta);
    PedidoHttp p;
    p.url = srv.url("/lenta");
    p.timeout_total_ms = 300;
    const RespuestaHttp r = http_ejecuto(p);
    EXPECT_EQ(r.status, 0);
    EXPECT_FALSE(r.error.isEmpty());

    // libcurl knows no "nada" scheme, so this fails without reaching any server.
    EXPECT_EQ(http_get("nada://x").status, 0);
}

TEST(CurlCliente, TextHonoursTheDeclaredCharset)
{
    ServidorHttp srv;
    // The byte F1 is ñ in ISO-8859-1. The literal is split because the "a" after it is a hex digit
    // and would be read as part of the escape.
    srv.ruta("GET", "/latin", 200,
             QByteArray("Pe\xf1"
                        "a"),
             {{"Content-Type", "text/plain; charset=ISO-8859-1"}});
    // No charset is given for this route, so the text has to be read as UTF-8.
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
    // Names under .invalid do not resolve, so a 200 can only have come through the proxy.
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
    // The proxy is still set for the process here, so a direct answer proves that the request's
    // own flag wins.
    p.usar_proxy = false;
    EXPECT_EQ(http_ejecuto(p).cuerpo, QByteArray("directo"));
    fijo_proxy({});
    EXPECT_EQ(http_get(directo.url("/")).cuerpo, QByteArray("directo"));
    // Still the one request from the start: neither the request that opted out nor the one after
    // clearing went through the proxy.
    EXPECT_EQ(proxy.cantidad(), 1);
}

TEST(CurlCliente, HttpsToAPlainServerFailsAsATransportError)
{
    ServidorHttp srv;
    srv.ruta("GET", "/", 200, "x");
    // The port stays the same and only the scheme changes, so the TLS handshake meets a server
    // that speaks plain HTTP.
    const QString url = srv.url("/").replace("http://", "https://");
    const RespuestaHttp r = http_get(url, 1500);
    EXPECT_EQ(r.status, 0);
    EXPECT_FALSE(r.error.isEmpty());
}

namespace {

// Keeps the per-user proxy settings empty around a test that writes them.
struct ProxyUsuarioVacio {
    // Clearing on entry too keeps values left by an earlier run out of the test.
    ProxyUsuarioVacio() { grabo_proxy_usuario({}); }
    ~ProxyUsuarioVacio() { grabo_proxy_usuario({}); }
};

}  // namespace

TEST(CurlCliente, StoredProxySettingsReachEveryRequestWithTheirAuthentication)
{
    ProxyUsuarioVacio limpio;
    // The process-wide proxy wins over the stored one, so it must be empty for the stored settings
    // to be reached.
    fijo_proxy({});
    // A proxy that asks for credentials the first time (Digest challenge for
    // requests without any) and lets through whatever carries them.
    ServidorHttp proxy;
    proxy.por_defecto([](const PedidoRecibido &p) {
        RespuestaPrueba r;
        // Only the digest path is challenged. The other rows get their 200 on the first request,
        // with or without credentials.
        if (p.encabezado("Proxy-Authorization").isEmpty() && p.ruta.contains("digest")) {
            r.status = 407;
            // The nonce in this challenge goes into the digest, so the client cannot compute its
            // credentials before seeing a 407.
            r.encabezados = {{"Proxy-Authenticate", "Digest realm=\"prueba\", nonce=\"abc123\", qop=\"auth\""}};
            return r;
        }
        r.cuerpo = "por el proxy";
        return r;
    });
    struct Caso {
        int auth;
        const char *ruta;
        QByteArray esquema;  // of the last request's Proxy-Authorization; empty = none sent
    } casos[] = {{ProxyHttp::Ninguna, "/ninguna", ""},
                 {ProxyHttp::Basica, "/basica", "Basic " + QByteArray("pepe:secreto").toBase64()},
                 {ProxyHttp::Digest, "/digest", "Digest "},
                 {ProxyHttp::Ntlm, "/ntlm", "NTLM "}};
    // The proxy accepts the opening NTLM message at once, so that row shows the scheme was chosen,
    // not a finished handshake. The digest row takes two requests, and the last one carries the
    // credentials.
    for (const Caso &k : casos) {
        grabo_proxy_usuario({"127.0.0.1", proxy.puerto(), k.auth, "pepe", "secreto"});
        // Forgets the previous row's requests, so that ultimo belongs to this one.
        proxy.limpio_pedidos();
        const RespuestaHttp r = http_get(QString("http://destino.invalid") + k.ruta, 5000);
        EXPECT_EQ(r.status, 200) << k.ruta << " " << r.error.toStdString();
        const PedidoRecibido q = proxy.ultimo();
        EXPECT_EQ(q.ruta, QByteArray("http://destino.invalid") + k.ruta);
        const QByteArray cred = q.encabezado("Proxy-Authorization");
        if (k.esquema.isEmpty())
            EXPECT_TRUE(cred.isEmpty()) << k.ruta << " " << cred.toStdString();
        else
            EXPECT_TRUE(cred.startsWith(k.esquema)) << k.ruta << " " << cred.toStdString();
    }
    // The digest answer was computed from the challenge: the user and the nonce are in it.
    proxy.limpio_pedidos();
    // The loop left NTLM stored, so Digest has to be written again.
    grabo_proxy_usuario({"127.0.0.1", proxy.puerto(), ProxyHttp::Digest, "pepe", "secreto"});
    ASSERT_EQ(http_get("http://destino.invalid/digest", 5000).status, 200);
    // The first request goes without credentials and gets the 407; the second answers the
    // challenge.
    ASSERT_EQ(proxy.cantidad(), 2);
    EXPECT_TRUE(proxy.ultimo().encabezado("Proxy-Authorization").contains("nonce=\"abc123\""));
    EXPECT_TRUE(proxy.ultimo().encabezado("Proxy-Authorization").contains("username=\"pepe\""));

    // An empty host sends directly again.
    grabo_proxy_usuario({});
    ServidorHttp directo;
    directo.ruta("GET", "/", 200, "directo");
    proxy.limpio_pedidos();
    EXPECT_EQ(http_get(directo.url("/")).cuerpo, QByteArray("directo"));
    // The list was emptied just before, so zero means that the direct request did not pass through
    // the proxy.
    EXPECT_EQ(proxy.cantidad(), 0);
}

TEST(CurlCliente, ProxySettingsRoundTripAndMissingValuesAreCreated)
{
    ProxyUsuarioVacio limpio;
    // Opens the same store that leo_proxy_usuario reads, to empty it and to look at its keys from
    // outside.
    QSettings s(QSettings::UserScope, QCoreApplication::organizationName(), "Proxy");
    s.clear();
    s.sync();
    // Reading an empty store gives the defaults and also writes the five keys checked below.
    const ProxyHttp vacio = leo_proxy_usuario();
    EXPECT_TRUE(vacio.host.isEmpty());
    EXPECT_EQ(vacio.port, 0);
    EXPECT_EQ(vacio.auth, ProxyHttp::Ninguna);
    s.sync();
    for (const char *clave : {"HOST", "PORT", "AUTENTICATION", "USER", "PASS"})
        EXPECT_TRUE(s.contains(clave)) << clave;

    // The spaces around the host are dropped on the way, while the backslash in the user and the @
    // in the password must come back as they were.
    grabo_proxy_usuario({" proxy.local ", 3128, ProxyHttp::Ntlm, "dom\\pepe", "cl@ve"});
    const ProxyHttp p = leo_proxy_usuario();
    EXPECT_EQ(p.host, QString("proxy.local"));
    EXPECT_EQ(p.port, 3128);
    EXPECT_EQ(p.auth, ProxyHttp::Ntlm);
    EXPECT_EQ(p.user, QString("dom\\pepe"));
    EXPECT_EQ(p.pass, QString("cl@ve"));
    EXPECT_EQ(doy_proxy().host, QString("proxy.local"));
    // A proxy set for the process wins over the settings until it is cleared.
    fijo_proxy({"otro", 8080, ProxyHttp::Ninguna, {}, {}});
    EXPECT_EQ(doy_proxy().host, QString("otro"));
    fijo_proxy({});
    EXPECT_EQ(doy_proxy().host, QString("proxy.local"));
}

TEST(CurlCliente, SmtpTestNegotiatesTheModeAndVerifiesTheCertificate)
{
    // The certificate is self-signed, so its own PEM, saved as ca.pem, serves as the trusted
    // authority.
    const CertificadoPrueba cert = genero_certificado_prueba();
    QTemporaryDir dir;
    const QString ca = dir.filePath("ca.pem");
    {
        // The inner block closes the file, and so flushes it, before pruebo_smtp reads it by its
        // path.
        QFile f(ca);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(cert.pem);
    }
    {
        ServidorSmtp plano(ServidorSmtp::Modo::Plano, CertificadoPrueba(), "pepe", "secreto");
        const ResultadoSmtp r = pruebo_smtp("127.0.0.1", plano.puerto(), "pepe", "secreto", ModoSmtp::Plano, 5000);
        EXPECT_TRUE(r.ok) << r.error.toStdString();
        EXPECT_TRUE(plano.hubo_login());
        EXPECT_FALSE(plano.hubo_tls());
    }
    {
        ServidorSmtp starttls(ServidorSmtp::Modo::StartTls, cert, "pepe", "secreto");
        const ResultadoSmtp r =
            pruebo_smtp("127.0.0.1", starttls.puerto(), "pepe", "secreto", ModoSmtp::StartTls, 5000, ca);
        EXPECT_TRUE(r.ok) << r.error.toStdString();
        EXPECT_TRUE(starttls.comandos().contains("STARTTLS"));
        EXPECT_TRUE(starttls.hubo_tls());
        EXPECT_TRUE(starttls.hubo_login());
    }
    {
        // STARTTLS is required: a server that does not offer it fails the test.
        ServidorSmtp plano(ServidorSmtp::Modo::Plano);
        // The authority file is passed here too, so that the missing STARTTLS is what makes the
        // test fail and not the certificate.
        const ResultadoSmtp r = pruebo_smtp("127.0.0.1", plano.puerto(), {}, {}, ModoSmtp::StartTls, 5000, ca);
        EXPECT_FALSE(r.ok);
        EXPECT_FALSE(r.error.isEmpty());
    }
    {
        // Here TLS starts with the connection itself, with no STARTTLS command first.
        ServidorSmtp implicito(ServidorSmtp::Modo::TlsImplicito, cert, "pepe", "secreto");
        const ResultadoSmtp r =
            pruebo_smtp("127.0.0.1", implicito.puerto(), "pepe", "secreto", ModoSmtp::TlsImplicito, 5000, ca);
        EXPECT_TRUE(r.ok) << r.error.toStdString();
        EXPECT_TRUE(implicito.hubo_tls());
    }
    {
        // A certificate that no trusted authority signed is refused.
        ServidorSmtp starttls(ServidorSmtp::Modo::StartTls, cert);
        // Same kind of server as in the STARTTLS case that passes, but without the authority file.
        const ResultadoSmtp r = pruebo_smtp("127.0.0.1", starttls.puerto(), {}, {}, ModoSmtp::StartTls, 5000);
        EXPECT_FALSE(r.ok);
        EXPECT_FALSE(starttls.hubo_login());
    }
    {
        ServidorSmtp plano(ServidorSmtp::Modo::Plano, CertificadoPrueba(), "pepe", "secreto");
        // The server expects "secreto", so a login refused by the server must make the whole test
        // fail.
        const ResultadoSmtp r = pruebo_smtp("127.0.0.1", plano.puerto(), "pepe", "otra", ModoSmtp::Plano, 5000);
        EXPECT_FALSE(r.ok);
    }
}

namespace {

// The web settings of the user cleared around a test that writes them.
struct AjustesWebLimpios {
    AjustesWebLimpios() { limpio(); }
    ~AjustesWebLimpios() { limpio(); }
    static void limpio()
    {
        // A test that writes another web setting must add it to this list, or its value would stay
        // for the tests that follow.
        for (const Ajuste *a : {&ajustes::HTTP_LIMITE_TOTAL, &ajustes::HTTP_LIMITE_LENTO, &ajustes::HTTPS_SIN_VERIFICAR,
                                &ajustes::HTTPS_CA})
            a->grabo_texto({});
    }
};

QString guardo(const QTemporaryDir &dir, const QString &nombre, const QByteArray &datos)
{
    const QString ruta = dir.filePath(nombre);
    QFile f(ruta);
    // EXPECT and not ASSERT, because ASSERT needs a function that returns void. The file is closed
    // on return, so the caller gets the path of a complete file.
    EXPECT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(datos);
    return ruta;
}

}  // namespace

// A self-signed server certificate is refused unless the user relaxes the
// check or names a file that holds it; a CA file that cannot be used says so.
TEST(CurlCliente, HttpsIsVerifiedUnlessTheSettingsRelaxItOrTrustTheAuthority)
{
    AjustesWebLimpios limpio;
    const CertificadoPrueba cert = genero_certificado_prueba();
    ServidorHttp srv(cert);
    srv.ruta("GET", "/", 200, "seguro");
    QTemporaryDir dir;
    const QString ca = guardo(dir, "ca.pem", cert.pem);
    // This file exists and can be read but holds no PEM block, which must give a different message
    // from a missing file.
    const QString sin_pem = guardo(dir, "vacio.pem", "nada");
    struct Caso {
        const char *nombre;
        bool sin_verificar;
        QString ca;
        int status;
        QString error;
    } casos[] = {
        {"por defecto", false, {}, 0, "no lo firmó una autoridad de confianza"},
        {"sin verificar", true, {}, 200, {}},
        {"con la autoridad", false, ca, 200, {}},
        {"archivo que falta", false, dir.filePath("falta.pem"), 0,
         "No se pudo leer el archivo de certificados de confianza"},
        {"archivo sin certificados", false, sin_pem, 0, "no tiene ningún certificado en formato PEM"},
    };
    for (const Caso &k : casos) {
        // Both settings are written for every row, so none inherits from the one before. They take
        // effect on the next request.
        ajustes::HTTPS_SIN_VERIFICAR.grabo_marca(k.sin_verificar);
        ajustes::HTTPS_CA.grabo_texto(k.ca);
        const RespuestaHttp r = http_get(srv.url("/"));
        EXPECT_EQ(r.status, k.status) << k.nombre << " " << r.error_es.toStdString();
        EXPECT_TRUE(r.error_es.contains(k.error)) << k.nombre << " " << r.error_es.toStdString();
        if (k.status == 200) {
            EXPECT_EQ(r.cuerpo, "seguro") << k.nombre;
        }
    }
}

// No redirect takes a request from https to plain http; other redirects are followed.
TEST(CurlCliente, ARedirectFromHttpsToPlainHttpIsRefused)
{
    AjustesWebLimpios limpio;
    const CertificadoPrueba cert = genero_certificado_prueba();
    QTemporaryDir dir;
    // With the certificate trusted, a failure of /baja can only come from the redirect and not
    // from the TLS check.
    ajustes::HTTPS_CA.grabo_texto(guardo(dir, "ca.pem", cert.pem));
    ServidorHttp plano;
    ServidorHttp seguro(cert);
    plano.ruta("GET", "/", 200, "sin cifrar");
    plano.ruta("GET", "/sube", 302, {}, {{"Location", seguro.url("/fin").toUtf8()}});
    seguro.ruta("GET", "/fin", 200, "cifrado");
    seguro.ruta("GET", "/baja", 302, {}, {{"Location", plano.url("/").toUtf8()}});
    seguro.ruta("GET", "/sigue", 301, {}, {{"Location", seguro.url("/fin").toUtf8()}});

    const RespuestaHttp baja = http_get(seguro.url("/baja"));
    EXPECT_EQ(baja.status, 0);
    EXPECT_TRUE(baja.cuerpo.isEmpty());
    EXPECT_TRUE(baja.error_es.contains("redirigió la solicitud a una dirección sin cifrar"))
        << baja.error_es.toStdString();
    // The refusal comes before the plain server is contacted. This count has to be checked before
    // /sube, which does send a request there.
    EXPECT_EQ(plano.cantidad(), 0);

    EXPECT_EQ(http_get(seguro.url("/sigue")).cuerpo, "cifrado");
    EXPECT_EQ(http_get(plano.url("/sube")).cuerpo, "cifrado");
}

// A server that accepts and never answers, or stops half-way through its
// answer, ends the request within the user's limits, saying which one.
TEST(CurlCliente, AStalledServerEndsWithinTheConfiguredLimitsWithTheReason)
{
    AjustesWebLimpios limpio;
    ServidorHttp srv;
    RespuestaPrueba mudo;
    mudo.cuerpo = "tarde";
    // Far longer than any limit in the table, so the delayed answer cannot arrive in time.
    mudo.demora_ms = 60000;
    srv.ruta("GET", "/mudo", mudo);
    RespuestaPrueba cortado;
    cortado.cuerpo = QByteArray(4000, 'x');
    // The server stops after 100 of the 4000 bytes, so the client has received data but is still
    // waiting for the rest.
    cortado.corto_tras = 100;
    srv.ruta("GET", "/cortado", cortado);
    // Each path runs twice, with a different limit as the lower one. With 2 and 30 the total limit
    // fires; with 30 and 1 the limit without data does.
    struct Caso {
        const char *ruta;
        int total, lento;
        QString mensaje;
    } casos[] = {
        {"/mudo", 2, 30, "no terminó de responder dentro del tiempo límite de 2 segundos"},
        {"/cortado", 2, 30, "no terminó de responder dentro del tiempo límite de 2 segundos"},
        {"/mudo", 30, 1, "dejó de responder: pasaron 1 segundo sin recibir datos"},
        {"/cortado", 30, 1, "dejó de responder: pasaron 1 segundo sin recibir datos"},
    };
    for (const Caso &k : casos) {
        ajustes::HTTP_LIMITE_TOTAL.grabo_texto(QString::number(k.total));
        ajustes::HTTP_LIMITE_LENTO.grabo_texto(QString::number(k.lento));
        QElapsedTimer reloj;
        reloj.start();
        const RespuestaHttp r = http_get(srv.url(k.ruta));
        // The time allowed is the lower limit plus seven seconds: 2 and 30 give 9000 ms, 30 and 1
        // give 8000 ms.
        const qint64 ms = reloj.elapsed();
        EXPECT_EQ(r.status, 0) << k.ruta;
        EXPECT_TRUE(r.error_es.contains(k.mensaje)) << k.ruta << " " << r.error_es.toStdString();
        EXPECT_TRUE(r.error_es.contains("127.0.0.1:" + QString::number(srv.puerto()))) << r.error_es.toStdString();
        // libcurl measures the speed over the last few seconds: a burst just
        // before the stall delays the low-speed end by up to about five.
        EXPECT_LT(ms, 1000 * std::min(k.total, k.lento) + 7000) << k.ruta;
    }
    // A request's own shorter limit still holds; a longer one does not lengthen the user's.
    ajustes::HTTP_LIMITE_TOTAL.grabo_texto("2");
    ajustes::HTTP_LIMITE_LENTO.grabo_texto("30");
    PedidoHttp p;
    p.url = srv.url("/mudo");
    p.timeout_total_ms = 60000;
    QElapsedTimer reloj;
    reloj.start();
    EXPECT_EQ(http_ejecuto(p).status, 0);
    // The user's 2 seconds plus some margin. Obeying the request's 60 seconds, or waiting for the
    // 30 without data, would go past this.
    EXPECT_LT(reloj.elapsed(), 4500);
}
