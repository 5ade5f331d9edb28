/*
 * Runs the customs client against HTTP servers on this machine and checks both ends of each
 * request: what the server received and what the caller gets back. The fixture points the address
 * setting at a fake gateway, and each test chooses the settings, the answer or the obstacle before
 * it calls RequestSoapDna. Refusals are checked twice, by the error raised and by the gateway
 * having received nothing. The settings and the exchange folder outlive a single test, so SetUp
 * puts them back to a known state each time.
 */
#include <gtest/gtest.h>

#include "core/dberror.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QSet>

#include "core/ajustes.h"
#include "messaging/soap_dna.h"
#include "platform/error_http.h"
#include "platform/lib_zip.h"
#include "platform/texto_http.h"
#include "support/dialogos_grabados.h"
#include "support/gateway_aduana.h"

namespace {

// The lines carry no line ends, since adding them is the client's work. The accents make UTF-8 and
// ANSI bytes differ, so a mix-up between the message and its exchange copy shows. The padding test
// lengthens the line at index 2.
const QStringList kLineas{R"(<?xml version="1.0" encoding="utf-8" ?>)", "<DAE xmlns=\"urn:prueba\">",
                          "<Nombre>Camión &amp; Cía ñandú</Nombre>", "</DAE>"};

// A file that cannot be opened gives a text of its own, so a comparison fails with a clear reason
// and a missing file is not taken for an empty one.
QByteArray leo(const QString &ruta)
{
    QFile f(ruta);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("(sin archivo)");
}

class GatewayCliente : public ::testing::Test {
protected:
    void SetUp() override
    {
        ajustes::GATEWAY_DNA.grabo_texto("http://127.0.0.1:" + QString::number(gateway.puerto()));
        ajustes::DESA.grabo_marca(false);
        ajustes::SAVEREQUESTWS.grabo_entero(0);
        // The path may hold a folder of copies or, after the test that blocks it, a plain file.
        // Each of the two calls clears one of those cases.
        QDir(doy_dir_intercambio()).removeRecursively();
        QFile::remove(doy_dir_intercambio());
        gateway.respondo(GatewayAduana::Modo::Aceptado);
        cliente.aviso_usuario = [this] { ++avisos; };
    }
    void TearDown() override
    {
        // Checked after each test of the fixture, so it also covers requests that end in an
        // exception.
        EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr) << "the busy cursor stays after the request";
        ajustes::GATEWAY_DNA.grabo_texto("");
    }

    // Declared before the client, so it is listening before the client exists and is destroyed
    // after it.
    GatewayAduana gateway{{}};
    TSoapDNA cliente;
    DialogosGrabados dialogos;
    int avisos = 0;
};

TEST_F(GatewayCliente, SendsTheDocumentZippedWithBomAndCrLfAndTheTrimmedCredential)
{
    // The type is given in lower case and the credential with spaces around it, to see the entry
    // named MANIF.xml and "usuario:clave" encoded without them.
    const RespuestaGateway r = cliente.RequestSoapDna("manif", kLineas, "  usuario ", " clave  ", false, true);

    const auto g = gateway.ultimo();
    EXPECT_EQ(g.ruta, "/soap/asWsDAE.exe");
    EXPECT_EQ(g.entrada, "MANIF.xml");
    EXPECT_EQ(g.entradas, 1);
    // Expected bytes: the UTF-8 mark, the lines joined by CR LF, and one more CR LF after the last
    // line.
    EXPECT_EQ(g.documento, "\xEF\xBB\xBF" + kLineas.join("\r\n").toUtf8() + "\r\n");
    EXPECT_EQ(g.agente, "BASIC " + QByteArray("usuario:clave").toBase64());
    EXPECT_EQ(g.tipo_contenido, "text/xml;charset=UTF-8");
    // The answer comes back with the call; the client keeps the last one too.
    EXPECT_EQ(r.status, 200);
    EXPECT_FALSE(r.cuerpo.isEmpty());
    EXPECT_EQ(cliente.httpRes, r.status);
    EXPECT_EQ(cliente.ResponseStream, r.cuerpo);
    EXPECT_TRUE(r.texto.endsWith("\r\n"));
    // The text is broken into lines differently from the body, so the line ends are taken out of
    // both and only the content is compared.
    EXPECT_EQ(QString(r.texto).remove("\r\n"), QString::fromUtf8(r.cuerpo).remove(u'\r').remove(u'\n'));
    EXPECT_EQ(avisos, 0);
}

// Every Base64 padding (none, "=", "==") goes out form-encoded and decodes back.
TEST_F(GatewayCliente, EveryBase64PaddingDecodesToTheSameDocument)
{
    QSet<int> rellenos;
    QStringList lineas = kLineas;
    // Each pass adds one digit to the document, which shifts the length of the zipped data until
    // the three paddings have appeared. The limit of 40 passes ends the loop if one never does,
    // and the count after it then fails.
    for (int i = 0; i < 40 && rellenos.size() < 3; ++i) {
        lineas[2] += QString::number(i % 10);
        const QByteArray cuerpo = TSoapDNA::cuerpo_de("MANIF", lineas);
        EXPECT_FALSE(cuerpo.contains('+') || cuerpo.contains('/') || cuerpo.contains('\n')) << cuerpo.constData();
        // Two pads show as a bare "=" followed by "%3D", and one pad as a bare "=". The set
        // gathers 2, 1 and 0.
        rellenos << (cuerpo.endsWith("=%3D") ? 2 : cuerpo.endsWith("=") ? 1 : 0);
        cliente.RequestSoapDna("MANIF", lineas, "u", "c", false, true);
        ASSERT_EQ(gateway.ultimo().documento, TSoapDNA::documento_utf8(lineas));
    }
    EXPECT_EQ(rellenos.size(), 3);
}

TEST_F(GatewayCliente, TestModeAppendsDesaByArgumentOrSetting)
{
    cliente.RequestSoapDna("MANIF", kLineas, "u", "c", true, true);
    EXPECT_EQ(gateway.ultimo().ruta, "/soap/asWsDAE.exe/desa");
    ajustes::DESA.grabo_marca(true);
    cliente.RequestSoapDna("CONSOLIDA", kLineas, "u", "c", false, true);
    EXPECT_EQ(gateway.ultimo().ruta, "/soap/asWsDAE.exe/desa");
    EXPECT_EQ(gateway.ultimo().entrada, "CONSOLIDA.xml");
    ajustes::DESA.grabo_marca(false);
}

TEST_F(GatewayCliente, AnHttpErrorThrowsAndKeepsThePreviousAnswer)
{
    ajustes::SAVEREQUESTWS.grabo_entero(1);
    cliente.RequestSoapDna("MANIF", kLineas, "u", "c", false, true);
    const QByteArray previa = cliente.ResponseStream;
    // The first request left its answer copy here. It is removed so that finding one later could
    // only mean that the failed request wrote it.
    QFile::remove(doy_dir_intercambio() + "/MANIF_IN.xml");
    gateway.respondo(GatewayAduana::Modo::Error500);

    EXPECT_THROW(cliente.RequestSoapDna("MANIF", kLineas, "u", "c", false, true), ErrorHttp);
    EXPECT_EQ(cliente.httpRes, 200);
    EXPECT_EQ(cliente.ResponseStream, previa);
    EXPECT_TRUE(QFile::exists(doy_dir_intercambio() + "/MANIF_OU.xml"));
    EXPECT_FALSE(QFile::exists(doy_dir_intercambio() + "/MANIF_IN.xml"));
}

// A representative without customs user or password: the request goes with
// the system provider's provisional credential, as the warning says, never
// with the previous request's; the warning once per run.
TEST_F(GatewayCliente, AMissingCredentialSendsTheProvisionalOneAndWarnsOnce)
{
    cliente.RequestSoapDna("MANIF", kLineas, "otro", "secreto", false, true);
    // One missing half is enough: a password of blanks, an empty user, or both empty. The request
    // before the loop used a full credential, which must not be sent again.
    for (const auto &[usuario, clave] : {std::pair<QString, QString>{"usuario", "  "}, {"", "clave"}, {"", ""}}) {
        cliente.RequestSoapDna("MANIF", kLineas, usuario, clave, false, true);
        EXPECT_EQ(gateway.ultimo().agente, "Velantrix");
        EXPECT_TRUE(gateway.ultimo().usuario.isEmpty());
    }
    EXPECT_EQ(avisos, 1);

    TSoapDNA sin_aviso;
    int otros = 0;
    sin_aviso.aviso_usuario = [&] { ++otros; };
    // The last argument is false here and true in the other calls, and with it the warning is not
    // raised.
    sin_aviso.RequestSoapDna("MANIF", kLineas, "", "", false, false);
    EXPECT_EQ(otros, 0);
}

TEST_F(GatewayCliente, ExchangeCopiesOnlyWhenTheSettingIsOne)
{
    cliente.RequestSoapDna("manif", kLineas, "u", "c", false, true);
    EXPECT_FALSE(QDir(doy_dir_intercambio()).exists());

    ajustes::SAVEREQUESTWS.grabo_entero(1);
    const QString r = cliente.RequestSoapDna("manif", kLineas, "u", "c", false, true).texto;
    // The two copies differ in encoding: the one sent is kept in ANSI without a mark, the one
    // received in UTF-8 with its mark.
    EXPECT_EQ(leo(doy_dir_intercambio() + "/MANIF_OU.xml"), bytes_ansi(kLineas.join("\r\n") + "\r\n"));
    EXPECT_EQ(leo(doy_dir_intercambio() + "/MANIF_IN.xml"), "\xEF\xBB\xBF" + r.toUtf8());
}

TEST_F(GatewayCliente, AnExchangeFolderThatCannotBeMadeIsRefusedBeforeSending)
{
    ajustes::SAVEREQUESTWS.grabo_entero(1);
    QDir().mkpath(QFileInfo(doy_dir_intercambio()).path());
    // A plain file at the folder's own path makes creating the folder impossible. Its parent has
    // to exist first, or the file could not be opened.
    QFile bloqueo(doy_dir_intercambio());
    ASSERT_TRUE(bloqueo.open(QIODevice::WriteOnly));
    bloqueo.close();

    try {
        cliente.RequestSoapDna("MANIF", kLineas, "u", "c", false, true);
        // ADD_FAILURE lets the test go on, so the blocking file is still removed at the end; FAIL
        // would return at once.
        ADD_FAILURE() << "sent without its exchange copies";
    } catch (const AppError &e) {
        EXPECT_EQ(e.message(),
                  "Se establecio guardar archivos de Intercambio y no se pudo crear " + doy_dir_intercambio());
    }
    EXPECT_TRUE(gateway.recibidos().isEmpty());
    EXPECT_TRUE(dialogos.textos().isEmpty());
    QFile::remove(doy_dir_intercambio());
}

// libzip is opened when the first message is zipped: without it the message
// is refused, saying why, before anything reaches the gateway.
TEST_F(GatewayCliente, WithoutTheZipLibraryNothingIsSentAndTheReasonIsGiven)
{
    // The destructor puts the normal search for libzip back however the test ends, so later tests
    // can zip again.
    struct Restauro {
        ~Restauro() { busco_libzip_en({}); }
    } restauro;
    busco_libzip_en("/no/existe/libzip.so.4");
    try {
        cliente.RequestSoapDna("MANIF", kLineas, "u", "c", false, true);
        ADD_FAILURE() << "sent without libzip";
    } catch (const ErrorHttp &e) {
        EXPECT_TRUE(e.texto().startsWith("No se pudo cargar la biblioteca de archivos zip (libzip): "))
            << e.texto().toStdString();
    }
    EXPECT_TRUE(gateway.recibidos().isEmpty());
}

TEST_F(GatewayCliente, AnUnknownTypeOrNoGatewayAddressIsRefusedBeforeSending)
{
    EXPECT_THROW(cliente.RequestSoapDna("OTRO", kLineas, "u", "c", false, true), ErrorHttp);
    ajustes::GATEWAY_DNA.grabo_texto("");
    try {
        cliente.RequestSoapDna("MANIF", kLineas, "u", "c", false, true);
        FAIL() << "sent without a gateway address";
    } catch (const ErrorHttp &e) {
        EXPECT_TRUE(e.texto().contains("GATEWAY_DNA")) << e.texto().toStdString();
    }
    EXPECT_TRUE(gateway.recibidos().isEmpty());
}

}  // namespace

// The credential rides in the User-Agent, which libcurl would hand to any
// host a redirect names: a redirect to another host is refused unfollowed.
TEST_F(GatewayCliente, ARedirectToAnotherHostIsRefusedAndTheCredentialStaysHome)
{
    ServidorHttp otro;
    otro.ruta("", "/", 200, "<DAERespuesta/>");
    ServidorHttp desvio;
    desvio.ruta("POST", "/", 307, {},
                {{"Location", "http://localhost:" + QByteArray::number(otro.puerto()) + "/soap/asWsDAE.exe"}});
    ajustes::GATEWAY_DNA.grabo_texto(desvio.url(""));
    try {
        cliente.RequestSoapDna("MANIF", kLineas, "usuario", "clave", false, true);
        ADD_FAILURE() << "followed";
    } catch (const ErrorHttp &e) {
        EXPECT_EQ(e.texto(), "El servidor 127.0.0.1:" + QString::number(desvio.puerto()) +
                                 " redirigió la solicitud a otro servidor (localhost); no se siguió");
    }
    EXPECT_EQ(desvio.cantidad(), 1);
    EXPECT_EQ(otro.cantidad(), 0);
}
