#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "messaging/respuestas_intermediario.h"
#include "messaging/x509_certificate.h"
#include "messaging/x509_signer.h"
#include "platform/curl_cliente.h"
#include "platform/xml_doc.h"
#include "support/autoridad_prueba.h"
#include "support/gateway_aduana.h"

namespace {

// A declaration of the stand-in's default declarant (BaseWs), which it checks
// before answering.
const QString kMensaje =
    "<DAE>\n  <TipoDocumento>CI</TipoDocumento>\n  <IdDocumento>12345678</IdDocumento>\n"
    "  <CodigoIntercambio>WS_MANIFIESTO</CodigoIntercambio>\n  <Numero>77</Numero>\n</DAE>";

// The POST as the gateway client sends it.
RespuestaHttp envio(const GatewayAduana &g, const QByteArray &documento, int timeout_ms = 5000)
{
    PedidoHttp p;
    p.url = g.url();
    p.metodo = "POST";
    // The entry name goes in as "manif" and is recorded as "MANIF.xml"; the document is recorded
    // with a byte order mark that the signed text does not have.
    p.cuerpo = GatewayAduana::cuerpo_de("manif", documento);
    p.tipo_contenido = "text/xml;charset=UTF-8";
    p.agente = "BASIC " + QByteArray("usuario:clave").toBase64();
    p.usar_proxy = false;
    p.timeout_total_ms = timeout_ms;
    return http_ejecuto(p);
}

// Every item's Tipo and Codigo, "S/2101" each.
QStringList items(const QByteArray &respuesta)
{
    XmlDoc d;
    // An empty body ends here too, which is why the 500 and the unanswered case expect "no XML".
    if (!d.cargo(respuesta))
        return {"no XML"};
    QStringList r;
    for (const XmlNodo &i : d.raiz().hijo("Respuestas").hijos())
        r << i.hijo("Tipo").texto() + "/" + i.hijo("Codigo").texto();
    return r;
}

}  // namespace

TEST(GatewayAduana, DecodesTheSignedMessageAndAnswersFromItsTable)
{
    QTemporaryDir dir;
    AutoridadPrueba::comun().emito("REPRESENTANTE")->p12(dir.filePath("r.p12"));
    TX509Certificate cert(dir.path());
    ASSERT_TRUE(cert.LoadByCommonName("REPRESENTANTE"));
    TX509Signer firmador;
    firmador.AssignX509Certificate(&cert, true, false);
    // The closing line break is added after signing: the signature must still verify with it, and
    // the recorded document must include it.
    const QByteArray firmado = firmador.SignXml(kMensaje).toUtf8() + "\r\n";

    GatewayAduana g({AutoridadPrueba::comun().pem()});
    // Longer than the 800 ms the loop allows, so the unanswered mode ends in the client's timeout,
    // with status 0. The other modes must answer within the 800 ms.
    g.demora_ms = 2000;
    using M = GatewayAduana::Modo;
    struct Caso {
        M modo;
        int estado;
        int status;
        QStringList items;
        const char *contiene;
    };
    // The state number matters to the Estado row, where -10 comes back as code I010. An empty last
    // column matches whatever body arrives, so those rows rest on the status and the items.
    const Caso casos[] = {
        {M::Aceptado, 0, 200, {"N/1450"}, "<Valor>2026000123</Valor>"},
        {M::ConErrores, 0, 200, {"S/2101", "S/2205"}, "<Codigo>LINEANUMERO</Codigo>"},
        {M::RechazoGeneral, 0, 200, {"S/9001"}, "<Detalle>"},
        {M::Estado, -10, 200, {"S/I010"}, "Declarante No habilitado para"},
        {M::UsuarioInvalido, 0, 200, {"S/I017"}, "<Codigo>I017</Codigo>"},
        {M::Error500, 0, 500, {"no XML"}, ""},
        {M::NoXml, 0, 200, {"no XML"}, "Servicio no disponible"},
        {M::SinRespuesta, 0, 0, {"no XML"}, ""},
    };
    for (const Caso &c : casos) {
        g.respondo(c.modo, c.estado);
        const RespuestaHttp r = envio(g, firmado, 800);
        EXPECT_EQ(r.status, c.status) << int(c.modo);
        EXPECT_EQ(items(r.cuerpo), c.items) << int(c.modo) << r.cuerpo.toStdString();
        EXPECT_TRUE(r.cuerpo.contains(c.contiene)) << int(c.modo);
    }
    EXPECT_TRUE(Es_Respuesta_de_Usuario_Invalido(QString::fromLatin1(XmlError(-17).toLatin1())));

    // The last request of the loop is the one left unanswered: it is recorded in full although the
    // client gave up on it.
    const GatewayAduana::Recibido u = g.ultimo();
    EXPECT_EQ(u.ruta, "/soap/asWsDAE.exe");
    EXPECT_EQ(u.usuario, "usuario");
    EXPECT_EQ(u.clave, "clave");
    EXPECT_EQ(u.tipo_contenido, "text/xml;charset=UTF-8");
    EXPECT_EQ(u.entrada, "MANIF.xml");
    EXPECT_EQ(u.entradas, 1);
    EXPECT_TRUE(u.con_bom);
    EXPECT_EQ(u.documento, "\xEF\xBB\xBF" + firmado);
    EXPECT_TRUE(u.firma_valida) << u.error.toStdString();

    // A message changed after signing is refused whatever the table says.
    g.respondo(M::Aceptado);
    QByteArray cambiado = firmado;
    // One digit of the signed content changes while the signature stays as it was, so the answer
    // is I013 even in the accepting mode.
    cambiado.replace("<Numero>77<", "<Numero>78<");
    const RespuestaHttp r = envio(g, cambiado);
    EXPECT_EQ(items(r.cuerpo), QStringList{"S/I013"});
    EXPECT_FALSE(g.ultimo().firma_valida);
    EXPECT_TRUE(g.ultimo().error.contains("no es válida")) << g.ultimo().error.toStdString();
}

TEST(RespuestasIntermediario, EachStatusGivesItsCodeAndElementsAsParsableXml)
{
    DatosRespuesta d;
    // Already escaped, and expected unchanged inside Descripcion1 for status -1: XmlError() must
    // not escape it a second time.
    d.dae = "&lt;DAE&gt;";
    d.intercambio = "MANIF";
    d.tipo_doc = 4;
    d.nro_doc = "210000000019";
    d.id_declarante = 3;
    d.id_cliente = 5;
    d.id_intercambio = 8;
    d.serial_declarante = "0A1B";
    struct Caso {
        int estado;
        const char *codigo;
        const char *elementos;
    };
    // The code is the status without its sign, in three digits after an "I": -8 gives I008. Each
    // row lists just the elements that status adds, since the common head and tail are checked in
    // the loop.
    const Caso casos[] = {
        {-1, "I001",
         "<Descripcion>Xml no tiene elemento de nivel 0</Descripcion>\r\n<Descripcion1>&lt;DAE&gt;</Descripcion1>"},
        {-8, "I008", "<Descripcion>Declarante sin categoria. 4 - 210000000019</Descripcion>"},
        {-10, "I010", "<Descripcion>Declarante No habilitado para MANIF o no vigente. 4 - 210000000019</Descripcion>"},
        {-12, "I012", "<Detalle>Id Declarante: 3 Cliente: 5 Intercambio: 8</Detalle>"},
        {-15, "I015", "Serial:0A1B</Descripcion>\r\n<Detalle></Detalle>"},
        {-16, "I016", "<Descripcion>Error en el request de Zezezi</Descripcion>\r\n<Log></Log>"},
        {-17, "I017", "<Codigo>I017</Codigo>\r\n</Respuesta>"},
    };
    for (const Caso &c : casos) {
        const QString t = XmlError(c.estado, d);
        EXPECT_TRUE(
            t.startsWith("<?xml version = \"1.0\" encoding = \"ISO-8859-1\"?>\r\n<DAERespuesta>\r\n"
                         "<Respuestas>\r\n<Respuesta>\r\n<Tipo>S</Tipo>\r\n<Codigo>" +
                         QString(c.codigo) + "</Codigo>"))
            << t.toStdString();
        EXPECT_TRUE(t.contains(c.elementos)) << t.toStdString();
        EXPECT_TRUE(t.endsWith("</Respuesta>\r\n</Respuestas>\r\n</DAERespuesta>"));
        EXPECT_EQ(items(t.toLatin1()), QStringList{"S/" + QString(c.codigo)});
        EXPECT_EQ(Es_Respuesta_de_Usuario_Invalido(t), c.estado == -17);
    }
}
