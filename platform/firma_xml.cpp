#include "platform/firma_xml.h"

#include <memory>
#include <mutex>

#include <QStringList>

#include "platform/xml_doc.h"

#include <libxml/parser.h>
#include <libxml/xmlsave.h>
#include <openssl/err.h>
#include <openssl/evp.h>
#include <openssl/x509.h>
#include <xmlsec/crypto.h>
#include <xmlsec/errors.h>
#include <xmlsec/openssl/evp.h>
#include <xmlsec/templates.h>
#include <xmlsec/xmldsig.h>
#include <xmlsec/xmlsec.h>
#include <xmlsec/xmltree.h>

namespace {

thread_local QString ultimo_error_xmlsec;

void anoto_error(const char *, int, const char *, const char *objeto, const char *sujeto, int, const char *msg)
{
    QStringList partes;
    for (const char *p : {objeto, sujeto, msg})
        if (p && *p)
            partes << QString::fromUtf8(p);
    ultimo_error_xmlsec = partes.join(": ");
}

void inicio_xmlsec()
{
    static std::once_flag una_vez;
    std::call_once(una_vez, [] {
        xmlInitParser();
        if (xmlSecInit() < 0 || xmlSecCryptoAppInit(nullptr) < 0 || xmlSecCryptoInit() < 0)
            return;
        // The profile: no line breaks between the signature's elements.
        xmlSecSetDefaultLineFeed(BAD_CAST "");
        xmlSecErrorsSetCallback(anoto_error);
    });
}

QString detalle()
{
    QString t = ultimo_error_xmlsec;
    ultimo_error_xmlsec.clear();
    ERR_clear_error();
    return t.isEmpty() ? QString() : " (" + t + ")";
}

struct LiberoCtx {
    void operator()(xmlSecDSigCtxPtr c) const { xmlSecDSigCtxDestroy(c); }
};
using Contexto = std::unique_ptr<xmlSecDSigCtx, LiberoCtx>;

bool es_blanco(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

// Direct child elements of `padre` in the signature namespace with that name.
xmlNodePtr hijo_dsig(xmlNodePtr padre, const char *nombre)
{
    for (xmlNodePtr c = padre ? padre->children : nullptr; c; c = c->next)
        if (c->type == XML_ELEMENT_NODE && xmlStrEqual(c->name, BAD_CAST nombre))
            return c;
    return nullptr;
}

void reformateo_base64(xmlNodePtr n)
{
    if (!n)
        return;
    xmlChar *contenido = xmlNodeGetContent(n);
    QByteArray b64(reinterpret_cast<const char *>(contenido));
    xmlFree(contenido);
    b64.removeIf(es_blanco);
    xmlNodeSetContent(n, BAD_CAST formato_base64(b64).constData());
}

}  // namespace

QByteArray formato_base64(const QByteArray &base64)
{
    if (base64.size() <= 64)
        return base64;
    QByteArray r;
    r.reserve(base64.size() + base64.size() / 64 + 2);
    r += '\n';
    for (qsizetype i = 0; i < base64.size(); i += 64) {
        r += base64.mid(i, 64);
        r += '\n';
    }
    return r;
}

ClaveFirmaXml::~ClaveFirmaXml() { libero(); }

void ClaveFirmaXml::libero()
{
    if (clave_)
        xmlSecKeyDestroy(static_cast<xmlSecKeyPtr>(clave_));
    clave_ = nullptr;
}

void ClaveFirmaXml::cargo(const QByteArray &cert_der, const QByteArray &clave_der)
{
    inicio_xmlsec();
    libero();
    const unsigned char *p = reinterpret_cast<const unsigned char *>(cert_der.constData());
    X509 *x = d2i_X509(nullptr, &p, long(cert_der.size()));
    const unsigned char *q = reinterpret_cast<const unsigned char *>(clave_der.constData());
    EVP_PKEY *k = d2i_AutoPrivateKey(nullptr, &q, long(clave_der.size()));
    const auto limpio = [&] {
        X509_free(x);
        EVP_PKEY_free(k);
        ERR_clear_error();
    };
    if (!x) {
        limpio();
        throw ErrorFirma("No se pudo leer el certificado de firma");
    }
    if (!k) {
        limpio();
        throw ErrorFirma("No se pudo leer la clave privada del certificado de firma");
    }
    if (X509_check_private_key(x, k) != 1) {
        limpio();
        throw ErrorFirma("La clave privada no corresponde al certificado de firma");
    }
    if (EVP_PKEY_base_id(k) != EVP_PKEY_RSA) {
        limpio();
        throw ErrorFirma("La clave del certificado de firma no es RSA: la firma de los mensajes a aduana es RSA-SHA1");
    }
    X509_free(x);
    xmlSecKeyDataPtr datos = xmlSecOpenSSLEvpKeyAdopt(k);  // owns k from here
    if (!datos) {
        EVP_PKEY_free(k);
        throw ErrorFirma("No se pudo preparar la clave de firma" + detalle());
    }
    xmlSecKeyPtr clave = xmlSecKeyCreate();
    if (!clave || xmlSecKeySetValue(clave, datos) < 0) {
        xmlSecKeyDataDestroy(datos);
        if (clave)
            xmlSecKeyDestroy(clave);
        throw ErrorFirma("No se pudo preparar la clave de firma" + detalle());
    }
    if (xmlSecCryptoAppKeyCertLoadMemory(clave, reinterpret_cast<const xmlSecByte *>(cert_der.constData()),
                                         static_cast<xmlSecSize>(cert_der.size()), xmlSecKeyDataFormatDer) < 0) {
        xmlSecKeyDestroy(clave);
        throw ErrorFirma("No se pudo asociar el certificado a la clave de firma" + detalle());
    }
    clave_ = clave;
}

void firmo_documento(xmlDocPtr doc, const ClaveFirmaXml &clave)
{
    inicio_xmlsec();
    if (!clave.cargada())
        throw ErrorFirma("No hay certificado de firma asignado");
    xmlNodePtr raiz = doc ? xmlDocGetRootElement(doc) : nullptr;
    if (!raiz)
        throw ErrorFirma("El documento a firmar está vacío: no tiene elemento raíz");

    // A previous unprefixed Signature of the root is replaced (the last one).
    xmlNodePtr previa = nullptr;
    for (xmlNodePtr c = raiz->children; c; c = c->next)
        if (c->type == XML_ELEMENT_NODE && (!c->ns || !c->ns->prefix) &&
            xmlStrcasecmp(c->name, BAD_CAST "Signature") == 0)
            previa = c;
    if (previa) {
        xmlUnlinkNode(previa);
        xmlFreeNode(previa);
    }

    xmlNodePtr firma = xmlSecTmplSignatureCreate(doc, xmlSecTransformInclC14NId, xmlSecTransformRsaSha1Id, nullptr);
    if (!firma)
        throw ErrorFirma("No se pudo crear la firma" + detalle());
    xmlAddChild(raiz, firma);
    const auto falla = [&](const QString &que) {
        xmlUnlinkNode(firma);
        xmlFreeNode(firma);
        throw ErrorFirma(que + detalle());
    };
    xmlNodePtr ref = xmlSecTmplSignatureAddReference(firma, xmlSecTransformSha1Id, nullptr, BAD_CAST "", nullptr);
    if (!ref || !xmlSecTmplReferenceAddTransform(ref, xmlSecTransformEnvelopedId))
        falla("No se pudo crear la referencia de la firma");
    xmlNodePtr info = xmlSecTmplSignatureEnsureKeyInfo(firma, nullptr);
    xmlNodePtr x509 = info ? xmlSecTmplKeyInfoAddX509Data(info) : nullptr;
    if (!x509 || !xmlSecTmplX509DataAddCertificate(x509))
        falla("No se pudo crear KeyInfo de la firma");

    Contexto ctx(xmlSecDSigCtxCreate(nullptr));
    if (!ctx)
        falla("No se pudo iniciar la firma");
    ctx->signKey = xmlSecKeyDuplicate(static_cast<xmlSecKeyPtr>(clave.clave_xmlsec()));
    if (!ctx->signKey || xmlSecDSigCtxSign(ctx.get(), firma) < 0)
        falla("No se pudo firmar el documento");

    reformateo_base64(hijo_dsig(firma, "SignatureValue"));
    reformateo_base64(hijo_dsig(hijo_dsig(hijo_dsig(firma, "KeyInfo"), "X509Data"), "X509Certificate"));
}

QByteArray texto_firmado(xmlDocPtr doc)
{
    xmlBufferPtr buf = xmlBufferCreate();
    xmlSaveCtxtPtr s = xmlSaveToBuffer(buf, "UTF-8", XML_SAVE_NO_DECL | XML_SAVE_NO_EMPTY);
    xmlSaveDoc(s, doc);
    xmlSaveClose(s);
    const char *p = reinterpret_cast<const char *>(xmlBufferContent(buf));
    qsizetype ini = 0, fin = xmlBufferLength(buf);
    // Blanks and control characters at both ends.
    while (ini < fin && static_cast<unsigned char>(p[ini]) <= ' ')
        ++ini;
    while (fin > ini && static_cast<unsigned char>(p[fin - 1]) <= ' ')
        --fin;
    // Every line end as CR LF, in one pass.
    QByteArray t;
    t.reserve((fin - ini) + (fin - ini) / 16);
    for (qsizetype i = ini; i < fin; ++i) {
        if (p[i] == '\n' && (i == ini || p[i - 1] != '\r'))
            t += '\r';
        t += p[i];
    }
    xmlBufferFree(buf);
    return t;
}

bool verifico_firma(const QByteArray &xml, const QList<QByteArray> &confiables, QString *error)
{
    inicio_xmlsec();
    const auto falla = [error](const QString &t) {
        if (error)
            *error = t;
        return false;
    };
    XmlDoc leido;
    if (!leido.cargo(xml))
        return falla("El documento firmado no es XML válido: " + leido.error());
    xmlDocPtr doc = leido.doc();
    xmlNodePtr nodo = xmlSecFindNode(xmlDocGetRootElement(doc), xmlSecNodeSignature, xmlSecDSigNs);
    if (!nodo)
        return falla("El documento no tiene firma");

    std::unique_ptr<xmlSecKeysMngr, void (*)(xmlSecKeysMngrPtr)> mngr(xmlSecKeysMngrCreate(), xmlSecKeysMngrDestroy);
    if (!mngr || xmlSecCryptoAppDefaultKeysMngrInit(mngr.get()) < 0)
        return falla("No se pudo iniciar la verificación de la firma" + detalle());
    for (const QByteArray &c : confiables) {
        const auto formato = c.contains("-----BEGIN") ? xmlSecKeyDataFormatPem : xmlSecKeyDataFormatDer;
        if (xmlSecCryptoAppKeysMngrCertLoadMemory(mngr.get(), reinterpret_cast<const xmlSecByte *>(c.constData()),
                                                  static_cast<xmlSecSize>(c.size()), formato,
                                                  xmlSecKeyDataTypeTrusted) < 0)
            return falla("No se pudo leer un certificado de confianza" + detalle());
    }
    Contexto ctx(xmlSecDSigCtxCreate(mngr.get()));
    if (!ctx)
        return falla("No se pudo iniciar la verificación de la firma" + detalle());
    ctx->enabledReferenceUris = xmlSecTransformUriTypeEmpty;
    if (xmlSecDSigCtxVerify(ctx.get(), nodo) < 0)
        return falla(
            "No se pudo verificar la firma: el certificado no es de una autoridad de confianza, no está "
            "vigente o la firma está dañada" +
            detalle());
    if (ctx->status != xmlSecDSigStatusSucceeded)
        return falla("La firma no es válida: el documento fue modificado después de firmado");
    detalle();
    return true;
}
