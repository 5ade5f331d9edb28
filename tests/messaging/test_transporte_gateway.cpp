// The gateway client and the web host's requests obey the user's web
// settings: a gateway that stalls ends within the limit with the reason, and
// a server with a self-signed certificate is refused unless the settings
// relax the check or trust its authority.
#include <gtest/gtest.h>

#include <QElapsedTimer>

#include "core/ajustes.h"
#include "core/servicios_web.h"
#include "messaging/soap_dna.h"
#include "platform/error_http.h"
#include "support/dialogos_grabados.h"
#include "support/https_prueba.h"

namespace {

// The settings are shared by the whole process, so they are cleared both before and after each
// test: a test neither starts from values left by an earlier one nor leaves its own behind. The
// client is a member, so each test gets a fresh one.
class TransporteGateway : public ::testing::Test {
protected:
    void SetUp() override { limpio(); }
    void TearDown() override { limpio(); }
    static void limpio()
    {
        for (const Ajuste *a : {&ajustes::HTTP_LIMITE_TOTAL, &ajustes::HTTP_LIMITE_LENTO, &ajustes::HTTPS_SIN_VERIFICAR,
                                &ajustes::HTTPS_CA, &ajustes::GATEWAY_DNA, &ajustes::URL_WEB})
            a->grabo_texto({});
        ajustes::DESA.grabo_marca(false);
        ajustes::SAVEREQUESTWS.grabo_entero(0);
    }
    // The send of one message; the error's text, empty when it went through.
    QString envio()
    {
        // Only ErrorHttp becomes text; another exception type leaves the helper and fails the
        // test. An empty return therefore means that the send raised nothing.
        try {
            cliente.RequestSoapDna("MANIF", {"<DAE/>"}, "usuario", "clave", false, false);
            return {};
        } catch (const ErrorHttp &e) {
            return e.texto();
        }
    }

    TSoapDNA cliente;
    DialogosGrabados dialogos;
};

}  // namespace

TEST_F(TransporteGateway, AStalledGatewayEndsWithinTheLimitWithTheReason)
{
    RespuestaPrueba mudo;
    mudo.cuerpo = "<DAERespuesta/>";
    // A delay of 60 s against a limit of 2 s: only the client's own limit can end this request in
    // time.
    mudo.demora_ms = 60000;
    RespuestaPrueba cortado;
    // The body is 14 + 4000 + 15 = 4029 bytes, far more than the 200 of the cut, so this case
    // covers a reply that begins and never completes. Both cases must end with the same message.
    cortado.cuerpo = QByteArray("<DAERespuesta>") + QByteArray(4000, ' ') + "</DAERespuesta>";
    cortado.corto_tras = 200;
    ajustes::HTTP_LIMITE_TOTAL.grabo_texto("2");
    for (const RespuestaPrueba &r : {mudo, cortado}) {
        ServidorHttp gateway;
        gateway.ruta("POST", "/soap/asWsDAE.exe", r);
        // Each pass starts its own server, so the address has to be stored again inside the loop.
        ajustes::GATEWAY_DNA.grabo_texto(gateway.url(""));
        QElapsedTimer reloj;
        reloj.start();
        const QString error = envio();
        // The margin over the 2 s limit is 2.5 s, enough for a second attempt of 2 s to slip under
        // it. The request count checked below is what rules out a retry.
        EXPECT_LT(reloj.elapsed(), 4500);
        EXPECT_EQ(error,
                  "El servidor 127.0.0.1:" + QString::number(gateway.puerto()) +
                      " no terminó de responder dentro del tiempo límite de 2 segundos (\"Tiempo máximo por pedido "
                      "(s):\" en Configuración › Configuración, página \"Mensajeria\"); se canceló la solicitud");
        EXPECT_EQ(gateway.cantidad(), 1);
    }
}

TEST_F(TransporteGateway, AnHttpsServerIsRefusedUnlessTheSettingsRelaxTheCheckOrTrustIt)
{
    HttpsConfiable https;
    ServidorHttp &srv = *https.srv;
    srv.ruta("POST", "/soap/asWsDAE.exe", 200, "<DAERespuesta/>");
    srv.ruta("GET", "/ws/afmtexml.exe", 200, "<Registro/>");
    ajustes::GATEWAY_DNA.grabo_texto(srv.url(""));
    ajustes::URL_WEB.grabo_texto(srv.url(""));
    struct Caso {
        const char *nombre;
        bool sin_verificar;
        QString ca;
        bool pasa;
    } casos[] = {
        {"por defecto", false, {}, false},
        {"sin verificar", true, {}, true},
        {"con la autoridad", false, https.ca, true},
    };
    for (const Caso &k : casos) {
        SCOPED_TRACE(k.nombre);
        // Both settings are written on every pass, so the relaxed check of the second case cannot
        // carry over and make the third one pass without its authority.
        ajustes::HTTPS_SIN_VERIFICAR.grabo_marca(k.sin_verificar);
        ajustes::HTTPS_CA.grabo_texto(k.ca);
        const QString error = envio();
        const RespuestaHttp consulta = pido_servicio_web(ruta_registro_manifiesto("26001MIC000001K"));
        if (k.pasa) {
            EXPECT_TRUE(error.isEmpty()) << error.toStdString();
            EXPECT_EQ(cliente.ResponseStream, "<DAERespuesta/>");
            EXPECT_EQ(consulta.cuerpo, "<Registro/>");
        } else {
            // The two callers report the same refusal differently: the gateway client raises an
            // error, which envio() turns into text, while the web request returns a reply with
            // status 0 and the reason in error_es.
            EXPECT_TRUE(error.contains("no lo firmó una autoridad de confianza")) << error.toStdString();
            EXPECT_EQ(consulta.status, 0);
            EXPECT_TRUE(consulta.error_es.contains("no lo firmó una autoridad de confianza"))
                << consulta.error_es.toStdString();
        }
    }
}
