/*
 * Signs small XML messages with certificates issued by the tests' own authority and judges the
 * result through the in-process verifier, the xmlsec1 command and the exact text. The authority
 * writes a certificate file into a temporary store, a TX509Certificate loads it by common name, a
 * TX509Signer is assigned that certificate, and only then can SignXml return signed text.
 * Verification needs the authority's PEM as the trusted list. Refusals to sign arrive as
 * ErrorFirma, and the tests look for a fragment of its text to tell one cause from another.
 */
#include <gtest/gtest.h>

#include <QFile>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThread>

#include "messaging/x509_certificate.h"
#include "messaging/x509_signer.h"
#include "platform/firma_xml.h"
#include "platform/xml_doc.h"
#include "support/autoridad_prueba.h"
#include "support/dialogos_grabados.h"
#include "support/xmlsec1_prueba.h"

namespace {

// Each oddity here is used by a test below: the declaration must disappear, the LF line ends must
// become CR LF, "café" is altered after signing, and the two empty elements, one written open and
// closed and one self-closing, must come out in the same form.
const QString kMensaje =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
    "<DAE>\n"
    "  <CodigoIntercambio>MANIF</CodigoIntercambio>\n"
    "  <Numero>123</Numero>\n"
    "  <Texto>Camión con café</Texto>\n"
    "  <Vacio></Vacio><Corto/>\n"
    "</DAE>\n";

// A store with one signing certificate (issued by the tests' authority) loaded
// into a signer.
struct Firmante {
    // Declared before cert because cert's initializer reads dir.path(); destruction runs in
    // reverse, so the directory outlives both the certificate and the signer.
    QTemporaryDir dir;
    TX509Certificate cert{dir.path()};
    TX509Signer firmador;
    explicit Firmante(const char *cn = "REPRESENTANTE PRUEBA")
    {
        AutoridadPrueba::comun().emito(cn)->p12(dir.filePath("firma.p12"));
        // EXPECT rather than ASSERT, since a fatal assertion returns from the function and cannot
        // be used in a constructor.
        EXPECT_TRUE(cert.LoadByCommonName(cn));
        firmador.AssignX509Certificate(&cert, true, false);
    }
};

QList<QByteArray> confiables() { return {AutoridadPrueba::comun().pem()}; }

}  // namespace

TEST(FirmaXml, SignedMessageVerifiesInProcessAndWithTheXmlsec1Command)
{
    // Skips the whole test, the in-process check included; the next test instead leaves out just
    // its xmlsec1 step when the command is absent.
    if (!hay_xmlsec1())
        GTEST_SKIP() << "falta el programa xmlsec1 (scripts/paquetes_prueba.txt)";
    Firmante f;
    const QString firmado = f.firmador.SignXml(kMensaje);
    QString error, salida;
    EXPECT_TRUE(verifico_firma(firmado.toUtf8(), confiables(), &error)) << error.toStdString();
    EXPECT_EQ(verifico_con_xmlsec1(firmado, &salida), 0) << salida.toStdString();
    // Signing the signed text again replaces the signature and still verifies.
    const QString otra = f.firmador.SignXml(firmado);
    // The trailing space makes the count match the opening tag alone, not SignatureMethod,
    // SignatureValue or the closing tag.
    EXPECT_EQ(otra.count("<Signature "), 1);
    EXPECT_TRUE(verifico_firma(otra.toUtf8(), confiables(), &error)) << error.toStdString();
}

TEST(FirmaXml, OneCharacterChangedAfterSigningFailsVerification)
{
    Firmante f;
    const QString firmado = f.firmador.SignXml(kMensaje);
    // Both edits leave the XML well formed, so the failure has to come from the signature check
    // and not from parsing.
    for (const auto &[antes, despues] : {std::pair{"<Numero>123<", "<Numero>124<"}, {"café", "cafe"}}) {
        QString cambiado = firmado;
        cambiado.replace(antes, despues);
        // Without this, a replacement that found nothing would leave the signed text intact and
        // the checks below would blame the verifier.
        ASSERT_NE(cambiado, firmado);
        QString error;
        EXPECT_FALSE(verifico_firma(cambiado.toUtf8(), confiables(), &error)) << antes;
        EXPECT_TRUE(error.contains("no es válida")) << error.toStdString();
        if (hay_xmlsec1()) {
            EXPECT_NE(verifico_con_xmlsec1(cambiado), 0) << antes;
        }
    }
    // A certificate from another authority is not trusted.
    QString error;
    // The text is the intact one, and the list of trusted authorities is empty, so trust is the
    // sole reason to fail.
    EXPECT_FALSE(verifico_firma(firmado.toUtf8(), {}, &error));
}

TEST(FirmaXml, SignatureFollowsTheCustomsProfileToTheCharacter)
{
    Firmante f;
    // Holds two signatures from before: a prefixed one in a foreign namespace, which must survive,
    // and an unprefixed XML signature, which must be replaced.
    const QString previo =
        "<DAE>\n  <Numero>1</Numero>\n  <ds:Signature xmlns:ds=\"urn:otro\"/>\n"
        "  <Signature xmlns=\"http://www.w3.org/2000/09/xmldsig#\"><Viejo/></Signature>\n</DAE>";
    const QString firmado = f.firmador.SignXml(kMensaje);
    const QString refirmado = f.firmador.SignXml(previo);
    const QString prefijo =
        "<Signature xmlns=\"http://www.w3.org/2000/09/xmldsig#\"><SignedInfo>"
        "<CanonicalizationMethod Algorithm=\"http://www.w3.org/TR/2001/REC-xml-c14n-20010315\">"
        "</CanonicalizationMethod>"
        "<SignatureMethod Algorithm=\"http://www.w3.org/2000/09/xmldsig#rsa-sha1\"></SignatureMethod>"
        "<Reference URI=\"\"><Transforms>"
        "<Transform Algorithm=\"http://www.w3.org/2000/09/xmldsig#enveloped-signature\"></Transform></Transforms>"
        "<DigestMethod Algorithm=\"http://www.w3.org/2000/09/xmldsig#sha1\"></DigestMethod><DigestValue>";
    // The lengths follow from the algorithms: a SHA-1 digest of 20 bytes takes 28 Base64
    // characters, and a 2048-bit RSA signature of 256 bytes takes 344, that is 5 lines of 64 plus
    // one of 24. A test key of another size would need other counts. The certificate's length is
    // left open.
    const QRegularExpression forma(
        "<DigestValue>[A-Za-z0-9+/=]{28}</DigestValue></Reference></SignedInfo>"
        "<SignatureValue>\r\n(?:[A-Za-z0-9+/]{64}\r\n){5}[A-Za-z0-9+/=]{24}\r\n</SignatureValue>"
        "<KeyInfo><X509Data><X509Certificate>\r\n(?:[A-Za-z0-9+/]{64}\r\n)+[A-Za-z0-9+/=]{1,64}\r\n"
        "</X509Certificate></X509Data></KeyInfo></Signature></DAE>$");
    struct Caso {
        const char *regla;
        bool cumple;
    };
    // The conditions are evaluated while the array is built; the loop just reports them, so one
    // broken rule does not hide the others.
    const Caso casos[] = {
        {"no XML declaration", !firmado.startsWith("<?xml") && firmado.startsWith("<DAE>")},
        {"trimmed", firmado == firmado.trimmed() && firmado.endsWith("</DAE>")},
        {"every line ends in CR LF", !firmado.contains(QRegularExpression("[^\r]\n"))},
        {"the message's own white space is kept", firmado.contains("<DAE>\r\n  <CodigoIntercambio>MANIF")},
        {"algorithms, URI \"\" and the enveloped transform, unprefixed, no white space", firmado.contains(prefijo)},
        {"digest unwrapped, Base64 over 64 wrapped in lines of 64, KeyInfo holds the certificate only",
         firmado.contains(forma)},
        {"an empty element is written open and closed, never self-closing",
         firmado.contains("<Vacio></Vacio><Corto></Corto>") && !firmado.contains("/>")},
        {"the signature is the root's last child", firmado.indexOf("<Signature ") > firmado.indexOf("</Texto>")},
        {"an unprefixed Signature is replaced, a prefixed one stays",
         refirmado.count("<Signature ") == 1 && !refirmado.contains("<Viejo/>") && refirmado.contains("<ds:Signature")},
        {"64 Base64 characters stay as they are", formato_base64(QByteArray(64, 'A')) == QByteArray(64, 'A')},
        {"65 become LF, 64, LF, 1, LF", formato_base64(QByteArray(65, 'A')) == "\n" + QByteArray(64, 'A') + "\nA\n"},
    };
    for (const Caso &c : casos)
        EXPECT_TRUE(c.cumple) << c.regla << "\n" << firmado.toStdString();
}

TEST(FirmaXml, NothingIsSignedWithoutAUsableCertificateAndKeyAndEachFailureSaysWhat)
{
    QTemporaryDir dir;
    const AutoridadPrueba &ca = AutoridadPrueba::comun();
    Emision futuro;
    futuro.sujeto = {{"CN", "FUTURO"}};
    futuro.desde = 86400;
    ca.emito(futuro)->p12(dir.filePath("futuro.p12"));
    ca.emito("SIN CLAVE")->pem(dir.filePath("sinclave.pem"), false);
    Emision ec;
    ec.sujeto = {{"CN", "CURVA"}};
    ec.rsa = false;
    ca.emito(ec)->p12(dir.filePath("curva.p12"));
    ca.emito("VALIDO")->p12(dir.filePath("valido.p12"));

    Emision vence;
    vence.sujeto = {{"CN", "VENCE YA"}};
    // Must leave time for the load below yet run out during the 2500 ms sleep; change the two
    // together.
    vence.hasta = 2;
    ca.emito(vence)->p12(dir.filePath("vence.p12"));
    // The expiring certificate gets its own object and is loaded while still valid, so its expiry
    // has to be noticed when signing, not when loading.
    TX509Certificate cert(dir.path()), vencido(dir.path());
    ASSERT_TRUE(vencido.LoadByCommonName("VENCE YA"));
    TX509Signer firmador;
    struct Caso {
        const char *cn;
        QString documento;
        const char *mensaje;
    };
    // The first two rows pair a usable certificate with a bad document; the others pair a good
    // document with a certificate that loads but cannot sign.
    const Caso casos[] = {
        {"VALIDO", "<DAE><sin cerrar>", "no es XML válido"},
        {"VALIDO", "", "no es XML válido"},
        {"FUTURO", kMensaje, "todavía no es válido"},
        {"SIN CLAVE", kMensaje, "no tiene su clave privada"},
        {"CURVA", kMensaje, "no es RSA"},
        {"VENCE YA", kMensaje, "venció"},
    };
    QThread::msleep(2500);  // "VENCE YA" expires meanwhile
    for (const Caso &c : casos) {
        const bool vence = QString(c.cn) == "VENCE YA";
        if (!vence) {
            ASSERT_TRUE(cert.LoadByCommonName(c.cn)) << c.cn;
        }
        firmador.AssignX509Certificate(vence ? &vencido : &cert, true, false);
        try {
            firmador.SignXml(c.documento);
            ADD_FAILURE() << c.cn << " firmó";
        } catch (const ErrorFirma &e) {
            EXPECT_TRUE(e.texto().contains(c.mensaje)) << c.cn << ": " << e.texto().toStdString();
        }
    }
    // A signer that was never assigned a certificate must throw too.
    TX509Signer sin_cargar;
    EXPECT_THROW(sin_cargar.SignXml(kMensaje), ErrorFirma);
}

TEST(FirmaXml, LockedKeyAsksItsPasswordOncePerRunAndAWrongOneSignsNothing)
{
    QTemporaryDir dir;
    const auto emitido = AutoridadPrueba::comun().emito("CON CLAVE");
    emitido->p12(dir.filePath("origen.p12"), "buena");
    QString error;
    ASSERT_FALSE(importo_pkcs12(dir.filePath("origen.p12"), "buena", dir.filePath("almacen"), &error).isEmpty())
        << error.toStdString();
    TX509Certificate cert(dir.filePath("almacen"));
    ASSERT_TRUE(cert.LoadByCommonName("CON CLAVE"));
    // Asked before any password is given: a locked key still counts as present.
    EXPECT_TRUE(cert.HasPrivateKey());

    DialogosGrabados dialogos;
    // Stands for what the user types, one entry per question; an empty list acts as a cancelled
    // dialog.
    dialogos.textos_a_ingresar = {"mala"};
    TX509Signer firmador;
    firmador.AssignX509Certificate(&cert, true, false);
    try {
        firmador.SignXml(kMensaje);
        ADD_FAILURE() << "firmó con una clave incorrecta";
    } catch (const ErrorFirma &e) {
        EXPECT_TRUE(e.texto().contains("no es correcta")) << e.texto().toStdString();
    }
    // The wrong password was not kept, so this call asks again.
    EXPECT_THROW(firmador.SignXml(kMensaje), ErrorFirma);  // cancelled: nothing typed
    dialogos.textos_a_ingresar = {"buena"};
    const QString firmado = firmador.SignXml(kMensaje);
    EXPECT_TRUE(verifico_firma(firmado.toUtf8(), confiables(), &error)) << error.toStdString();
    // Another signer of the same run does not ask again.
    TX509Signer otro;
    otro.AssignX509Certificate(&cert, true, false);
    EXPECT_NO_THROW(otro.SignXml(kMensaje));
    // Three questions: the wrong password, the cancelled one and the right one. The second signer
    // adds none although no answer is left for it, so the unlocked key is shared beyond the signer
    // that opened it.
    EXPECT_EQ(dialogos.preguntas_texto.size(), 3);
    // What is typed is never shown.
    EXPECT_EQ(dialogos.preguntas_clave, dialogos.preguntas_texto);
}
