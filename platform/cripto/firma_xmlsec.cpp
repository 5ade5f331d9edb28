// The customs messages' XML signature through xmlsec1 and OpenSSL (module
// doveziruv_cifrado): the program parses and writes the documents.
#include <libxml/parser.h>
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

#include <QStringList>
#include <memory>
#include <mutex>

#include "platform/cripto/cripto.h"

namespace {

// Holds xmlsec's latest message for the thread that caused it, so two threads signing at once
// don't mix their reasons. anoto_error writes it and detalle takes it.
thread_local QString ultimo_error_xmlsec;

void anoto_error(const char *, int, const char *, const char *objeto, const char *sujeto, int, const char *msg)
{
    QStringList partes;
    // Null and empty parts are left out, so the joined text has no stray separators: "x509" with
    // no subject and "bad" gives "x509: bad". A later message replaces the earlier one.
    for (const char *p : {objeto, sujeto, msg})
        if (p && *p)
            partes << QString::fromUtf8(p);
    ultimo_error_xmlsec = partes.join(": ");
}

void inicio_xmlsec()
{
    static std::once_flag una_vez;
    // Both firmo, verifico and clave_firma start here, from whichever thread comes first; the
    // others wait until it is done. The order counts: libxml2, then xmlsec, then its OpenSSL
    // backend.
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
    // Reading also empties the message and OpenSSL's error queue, so a reason is reported once and
    // cannot be attached to a later, unrelated failure on this thread.
    QString t = ultimo_error_xmlsec;
    ultimo_error_xmlsec.clear();
    ERR_clear_error();
    return t.isEmpty() ? QString() : " (" + t + ")";
}

struct LiberoCtx {
    void operator()(xmlSecDSigCtxPtr c) const { xmlSecDSigCtxDestroy(c); }
};
using Contexto = std::unique_ptr<xmlSecDSigCtx, LiberoCtx>;

}  // namespace

namespace cripto {

void *clave_firma(const QByteArray &cert_der, const QByteArray &clave_der, QString *error)
{
    inicio_xmlsec();
    const auto falla = [error](const QString &t) -> void * {
        *error = t;
        return nullptr;
    };
    // d2i_X509 moves the pointer it is given past what it read, so it works on a copy of the
    // address. The same goes for q below.
    const unsigned char *p = reinterpret_cast<const unsigned char *>(cert_der.constData());
    X509 *x = d2i_X509(nullptr, &p, long(cert_der.size()));
    const unsigned char *q = reinterpret_cast<const unsigned char *>(clave_der.constData());
    EVP_PKEY *k = d2i_AutoPrivateKey(nullptr, &q, long(clave_der.size()));
    // Used on the failures up to the RSA check, while x and k are still owned here. Both free
    // functions accept null, so it works whichever of the two failed to parse.
    const auto limpio = [&] {
        X509_free(x);
        EVP_PKEY_free(k);
        ERR_clear_error();
    };
    if (!x) {
        limpio();
        return falla("No se pudo leer el certificado de firma");
    }
    if (!k) {
        limpio();
        return falla("No se pudo leer la clave privada del certificado de firma");
    }
    if (X509_check_private_key(x, k) != 1) {
        limpio();
        return falla("La clave privada no corresponde al certificado de firma");
    }
    // firmo builds its template for RSA-SHA1, so another kind of key is refused here with a clear
    // reason and not later, while signing.
    if (EVP_PKEY_base_id(k) != EVP_PKEY_RSA) {
        limpio();
        return falla("La clave del certificado de firma no es RSA: la firma de los mensajes a aduana es RSA-SHA1");
    }
    // The parsed certificate served just for the checks; xmlsec loads its own from cert_der
    // further down.
    X509_free(x);
    xmlSecKeyDataPtr datos = xmlSecOpenSSLEvpKeyAdopt(k);  // owns k from here
    // On failure the key was not adopted, so it still has to be freed here.
    if (!datos) {
        EVP_PKEY_free(k);
        return falla("No se pudo preparar la clave de firma" + detalle());
    }
    xmlSecKeyPtr clave = xmlSecKeyCreate();
    // Once the value is set, clave owns datos, and through it the private key. Before that they
    // are separate, which is why this failure destroys both.
    if (!clave || xmlSecKeySetValue(clave, datos) < 0) {
        xmlSecKeyDataDestroy(datos);
        if (clave)
            xmlSecKeyDestroy(clave);
        return falla("No se pudo preparar la clave de firma" + detalle());
    }
    // The certificate travels with the key so that signing can write it into the X509Data that
    // firmo asks for.
    if (xmlSecCryptoAppKeyCertLoadMemory(clave, reinterpret_cast<const xmlSecByte *>(cert_der.constData()),
                                         static_cast<xmlSecSize>(cert_der.size()), xmlSecKeyDataFormatDer) < 0) {
        xmlSecKeyDestroy(clave);
        return falla("No se pudo asociar el certificado a la clave de firma" + detalle());
    }
    return clave;
}

// The opaque pointer is the xmlSecKey made by clave_firma. firmo works on a duplicate, so the
// caller remains the owner and releases it here.
void libero_clave_firma(void *clave) { xmlSecKeyDestroy(static_cast<xmlSecKeyPtr>(clave)); }

xmlNodePtr firmo(xmlDocPtr doc, void *clave, QString *error)
{
    inicio_xmlsec();
    xmlNodePtr raiz = doc ? xmlDocGetRootElement(doc) : nullptr;
    if (!raiz) {
        *error = "El documento a firmar está vacío: no tiene elemento raíz";
        return nullptr;
    }

    // A previous unprefixed Signature of the root is replaced (the last one).
    xmlNodePtr previa = nullptr;
    // Looks at the root's direct children, ignoring case in the name, and goes on to the end, so
    // the last match is the one kept in previa.
    for (xmlNodePtr c = raiz->children; c; c = c->next)
        if (c->type == XML_ELEMENT_NODE && (!c->ns || !c->ns->prefix) &&
            xmlStrcasecmp(c->name, BAD_CAST "Signature") == 0)
            previa = c;
    if (previa) {
        // xmlFreeNode does not detach the node from its siblings and parent; without the unlink
        // the tree would point at freed memory.
        xmlUnlinkNode(previa);
        xmlFreeNode(previa);
    }

    // Exclusive canonicalisation and RSA-SHA1 are fixed here; the null argument leaves the
    // Signature without an Id.
    xmlNodePtr firma = xmlSecTmplSignatureCreate(doc, xmlSecTransformInclC14NId, xmlSecTransformRsaSha1Id, nullptr);
    if (!firma) {
        *error = "No se pudo crear la firma" + detalle();
        return nullptr;
    }
    // The template has to be inside the document before signing, because the enveloped transform
    // looks for the Signature within the document being digested.
    xmlAddChild(raiz, firma);
    // Takes the half-built template out again, so a failed call leaves no unsigned Signature in
    // the document. It is for use after firma has been attached.
    const auto falla = [&](const QString &que) -> xmlNodePtr {
        xmlUnlinkNode(firma);
        xmlFreeNode(firma);
        *error = que + detalle();
        return nullptr;
    };
    // The empty URI refers to the whole document. The enveloped transform then leaves the
    // Signature out of the digest, which otherwise would have to cover its own value.
    xmlNodePtr ref = xmlSecTmplSignatureAddReference(firma, xmlSecTransformSha1Id, nullptr, BAD_CAST "", nullptr);
    if (!ref || !xmlSecTmplReferenceAddTransform(ref, xmlSecTransformEnvelopedId))
        return falla("No se pudo crear la referencia de la firma");
    xmlNodePtr info = xmlSecTmplSignatureEnsureKeyInfo(firma, nullptr);
    xmlNodePtr x509 = info ? xmlSecTmplKeyInfoAddX509Data(info) : nullptr;
    // Adds an empty X509Certificate element, which xmlsec fills with the key's certificate when it
    // signs.
    if (!x509 || !xmlSecTmplX509DataAddCertificate(x509))
        return falla("No se pudo crear KeyInfo de la firma");

    Contexto ctx(xmlSecDSigCtxCreate(nullptr));
    if (!ctx)
        return falla("No se pudo iniciar la firma");
    // The context destroys its signKey when it goes, so it receives a duplicate and clave can sign
    // further documents.
    ctx->signKey = xmlSecKeyDuplicate(static_cast<xmlSecKeyPtr>(clave));
    if (!ctx->signKey || xmlSecDSigCtxSign(ctx.get(), firma) < 0)
        return falla("No se pudo firmar el documento");

    // The node belongs to the document, which frees it; the caller must not.
    return firma;
}

bool verifico(xmlDocPtr doc, const QList<QByteArray> &confiables, QString *error)
{
    inicio_xmlsec();
    const auto falla = [error](const QString &t) {
        *error = t;
        return false;
    };
    xmlNodePtr nodo = xmlSecFindNode(xmlDocGetRootElement(doc), xmlSecNodeSignature, xmlSecDSigNs);
    if (!nodo)
        return falla("El documento no tiene firma");

    // Declared before the context, and so destroyed after it: the context keeps a plain pointer to
    // this manager.
    std::unique_ptr<xmlSecKeysMngr, void (*)(xmlSecKeysMngrPtr)> mngr(xmlSecKeysMngrCreate(), xmlSecKeysMngrDestroy);
    if (!mngr || xmlSecCryptoAppDefaultKeysMngrInit(mngr.get()) < 0)
        return falla("No se pudo iniciar la verificación de la firma" + detalle());
    for (const QByteArray &c : confiables) {
        // The format is chosen for each certificate, so the list may mix PEM and DER. One that
        // cannot be loaded ends the verification with an error.
        const auto formato = c.contains("-----BEGIN") ? xmlSecKeyDataFormatPem : xmlSecKeyDataFormatDer;
        if (xmlSecCryptoAppKeysMngrCertLoadMemory(mngr.get(), reinterpret_cast<const xmlSecByte *>(c.constData()),
                                                  static_cast<xmlSecSize>(c.size()), formato,
                                                  xmlSecKeyDataTypeTrusted) < 0)
            return falla("No se pudo leer un certificado de confianza" + detalle());
    }
    Contexto ctx(xmlSecDSigCtxCreate(mngr.get()));
    if (!ctx)
        return falla("No se pudo iniciar la verificación de la firma" + detalle());
    // Accepts references to the whole document, as firmo writes them; one that points to an id, a
    // file or a network address is refused.
    ctx->enabledReferenceUris = xmlSecTransformUriTypeEmpty;
    if (xmlSecDSigCtxVerify(ctx.get(), nodo) < 0)
        return falla(
            "No se pudo verificar la firma: el certificado no es de una autoridad de confianza, no está "
            "vigente o la firma está dañada" +
            detalle());
    // A result of zero above says that the processing finished, not that the signature matches.
    // The status tells that, so both tests are needed.
    if (ctx->status != xmlSecDSigStatusSucceeded)
        return falla("La firma no es válida: el documento fue modificado después de firmado");
    // Called for its clearing: messages noted during a successful check must not show up in the
    // next error on this thread.
    detalle();
    return true;
}

}  // namespace cripto
