// What a web request says when it ends without an answer: the limit that
// ended it and where the user sets it, a cut answer, an answer too large,
// and a redirect to another server that must not be followed.
#include <gtest/gtest.h>

#include "core/ajustes.h"
#include "platform/curl_cliente.h"
#include "support/https_prueba.h"
#include "support/servidor_http.h"

namespace {

// The time limits of the user, put back to their defaults on the way out.
struct Limites {
    Limites(int total, int lento)
    {
        ajustes::HTTP_LIMITE_TOTAL.grabo_texto(QString::number(total));
        ajustes::HTTP_LIMITE_LENTO.grabo_texto(QString::number(lento));
    }
    ~Limites()
    {
        ajustes::HTTP_LIMITE_TOTAL.grabo_texto({});
        ajustes::HTTP_LIMITE_LENTO.grabo_texto({});
    }
};

RespuestaPrueba respuesta(const QByteArray &cuerpo)
{
    RespuestaPrueba r;
    r.cuerpo = cuerpo;
    return r;
}

}  // namespace

// A time-out names the limit that fired and its setting, also on a
// connection kept from an earlier request (which reports no connection
// time); a cut answer says so; an answer above the size limit is refused,
// whether its size is announced or not.
TEST(CurlFallas, EachFailureSaysWhatEndedTheRequest)
{
    ServidorHttp srv;
    RespuestaPrueba vivo = respuesta("ok");
    vivo.mantengo_conexion = true;
    srv.ruta("GET", "/vivo", vivo);
    RespuestaPrueba mudo = respuesta("tarde");
    mudo.demora_ms = 60000;
    srv.ruta("GET", "/mudo", mudo);
    RespuestaPrueba cortado = respuesta(QByteArray(4000, 'x'));
    cortado.corto_tras = 100;
    cortado.y_cierro = true;
    srv.ruta("GET", "/cortado", cortado);
    const QByteArray grande(1536 * 1024, 'x');
    srv.ruta("GET", "/grande", respuesta(grande));
    RespuestaPrueba sin_largo = respuesta(grande);
    sin_largo.sin_largo = true;
    srv.ruta("GET", "/sin-largo", sin_largo);

    const QString s = "El servidor 127.0.0.1:" + QString::number(srv.puerto());
    const QString pagina = " en Configuración › Configuración, página \"Mensajeria\")";
    const QString por_pedido = " (\"Tiempo máximo por pedido (s):\"" + pagina;
    const QString sin_datos = " (\"Tiempo máximo sin datos (s):\"" + pagina;
    const QString muy_grande = "La respuesta del servidor 127.0.0.1:" + QString::number(srv.puerto()) +
                               " supera el tamaño máximo admitido (1 MB); no se aceptó";
    struct Caso {
        const char *nombre;
        int total, lento;
        const char *antes;  // a request on the same connection first; nullptr: none
        const char *ruta;
        int propio_ms;  // the request's own total limit; 0: the user's
        QString mensaje;
    } casos[] = {
        {"whole limit", 2, 30, nullptr, "/mudo", 0,
         s + " no terminó de responder dentro del tiempo límite de 2 segundos" + por_pedido +
             "; se canceló la solicitud"},
        {"whole limit, reused connection", 2, 30, "/vivo", "/mudo", 0,
         s + " no terminó de responder dentro del tiempo límite de 2 segundos" + por_pedido +
             "; se canceló la solicitud"},
        {"no data, reused connection", 30, 1, "/vivo", "/mudo", 0,
         s + " dejó de responder: pasaron 1 segundo sin recibir datos" + sin_datos + "; se canceló la solicitud"},
        {"the request's own limit", 30, 30, nullptr, "/mudo", 1000,
         s + " no terminó de responder dentro del tiempo límite de 1 segundo de esta consulta; se canceló la "
             "solicitud"},
        {"cut answer", 30, 30, nullptr, "/cortado", 0,
         s + " cortó su respuesta antes de terminarla (llegaron 100 de 4000 bytes)"},
        {"too large, announced", 30, 30, nullptr, "/grande", 0, muy_grande},
        {"too large, not announced", 30, 30, nullptr, "/sin-largo", 0, muy_grande},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nombre);
        Limites limites(c.total, c.lento);
        ClienteCurl cliente;
        if (c.antes) {
            ASSERT_EQ(cliente.get(srv.url(c.antes)).status, 200);
        }
        PedidoHttp p;
        p.url = srv.url(c.ruta);
        p.timeout_total_ms = c.propio_ms;
        p.limite_respuesta = 1024 * 1024;
        const RespuestaHttp r = cliente.ejecuto(p);
        EXPECT_EQ(r.status, 0);
        EXPECT_TRUE(r.cuerpo.isEmpty());
        EXPECT_EQ(r.error_es, c.mensaje);
    }
    // Within the limit the same answer is taken whole.
    PedidoHttp p;
    p.url = srv.url("/sin-largo");
    p.limite_respuesta = 2 * 1024 * 1024;
    EXPECT_EQ(http_ejecuto(p).cuerpo, grande);
}

// Nor to another port of the same host, nor to another scheme: the
// credential stays with the server it was meant for.
TEST(CurlFallas, ARedirectToAnotherPortOfTheSameHostIsNotFollowedWhenTheRequestSaysSo)
{
    HttpsConfiable https;
    ServidorHttp &srv = *https.srv;
    ServidorHttp otro(https.cert);
    otro.ruta("", "/", 200, "ajeno");
    ServidorHttp plano;
    plano.ruta("", "/", 200, "plano");
    const QString servidor = "El servidor 127.0.0.1:" + QString::number(srv.puerto());
    srv.ruta("POST", "/otro-puerto", 307, {}, {{"Location", otro.url("/recibe").toUtf8()}});
    srv.ruta("POST", "/mismo", 307, {}, {{"Location", srv.url("/fin").toUtf8()}});
    srv.ruta("POST", "/fin", 200, "propio");
    struct Caso {
        const char *ruta;
        bool a_otro;
        QByteArray cuerpo;
        QString error;
        int pedidos_otro;
    } casos[] = {
        {"/otro-puerto",
         false,
         {},
         servidor + " redirigió la solicitud a otro servidor (https://127.0.0.1:" + QString::number(otro.puerto()) +
             "); no se siguió",
         0},
        {"/mismo", false, "propio", {}, 0},
        {"/otro-puerto", true, "ajeno", {}, 1},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.ruta);
        otro.limpio_pedidos();
        PedidoHttp p;
        p.url = srv.url(c.ruta);
        p.metodo = "POST";
        p.cuerpo = "dato";
        p.agente = "BASIC credencial";
        p.redireccion_a_otro_servidor = c.a_otro;
        const RespuestaHttp r = http_ejecuto(p);
        EXPECT_EQ(r.cuerpo, c.cuerpo);
        EXPECT_EQ(r.error_es, c.error);
        EXPECT_EQ(otro.cantidad(), c.pedidos_otro);
    }
    // Plain http on the same host, from a plain request: another scheme and port.
    plano.ruta("POST", "/a-cifrado", 307, {}, {{"Location", srv.url("/fin").toUtf8()}});
    PedidoHttp p;
    p.url = plano.url("/a-cifrado");
    p.metodo = "POST";
    p.agente = "BASIC credencial";
    p.redireccion_a_otro_servidor = false;
    srv.limpio_pedidos();
    const RespuestaHttp r = http_ejecuto(p);
    EXPECT_TRUE(r.error_es.contains("redirigió la solicitud a otro servidor (https://127.0.0.1:"))
        << r.error_es.toStdString();
    EXPECT_EQ(srv.cantidad(), 0);
}

// A request that carries a credential of its own follows no redirect to
// another host: the other server never hears from it. The same host is
// followed; so is another host for a request that allows it.
TEST(CurlFallas, ARedirectToAnotherHostIsNotFollowedWhenTheRequestSaysSo)
{
    ServidorHttp otro;
    otro.ruta("", "/", 200, "ajeno");
    ServidorHttp srv;
    const QByteArray afuera = "http://localhost:" + QByteArray::number(otro.puerto()) + "/recibe";
    srv.ruta("POST", "/afuera", 307, {}, {{"Location", afuera}});
    srv.ruta("POST", "/adentro", 307, {}, {{"Location", "/fin"}});
    srv.ruta("POST", "/fin", 200, "propio");
    struct Caso {
        const char *ruta;
        bool a_otro;
        int status;
        QByteArray cuerpo;
        QString error;
        int pedidos_otro;
    } casos[] = {
        {"/afuera",
         false,
         0,
         {},
         "El servidor 127.0.0.1:" + QString::number(srv.puerto()) +
             " redirigió la solicitud a otro servidor (localhost); no se siguió",
         0},
        {"/adentro", false, 200, "propio", {}, 0},
        {"/afuera", true, 200, "ajeno", {}, 1},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.ruta);
        PedidoHttp p;
        p.url = srv.url(c.ruta);
        p.metodo = "POST";
        p.cuerpo = "dato";
        p.agente = "BASIC credencial";
        p.redireccion_a_otro_servidor = c.a_otro;
        const RespuestaHttp r = http_ejecuto(p);
        EXPECT_EQ(r.status, c.status);
        EXPECT_EQ(r.cuerpo, c.cuerpo);
        EXPECT_EQ(r.error_es, c.error);
        EXPECT_EQ(otro.cantidad(), c.pedidos_otro);
    }
}
