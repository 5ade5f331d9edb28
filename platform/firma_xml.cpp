/*
 * Signs XML trees and checks signed XML through the functions api_cripto() gives, doing the text
 * formatting around them here. A ClaveFirmaXml has to be loaded with cargo before firmo_documento
 * accepts it. Signing changes the caller's tree in place, and texto_firmado then serialises that
 * tree to bytes. verifico_firma goes the other way: it parses bytes into a tree of its own and
 * hands that to the module.
 */
#include "platform/firma_xml.h"

#include "platform/cripto_modulo.h"
#include "platform/xml_doc.h"

#include <libxml/xmlsave.h>

namespace {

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
    // A signature without the element is left as it is.
    if (!n)
        return;
    xmlChar *contenido = xmlNodeGetContent(n);
    QByteArray b64(reinterpret_cast<const char *>(contenido));
    xmlFree(contenido);
    // Line breaks already in the text would count towards the 64 characters, so they go first.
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
    // 100 characters give LF, 64 characters, LF, 36 characters, LF: 103 bytes, just what was
    // reserved.
    for (qsizetype i = 0; i < base64.size(); i += 64) {
        r += base64.mid(i, 64);
        r += '\n';
    }
    return r;
}

ClaveFirmaXml::~ClaveFirmaXml() { libero(); }

void ClaveFirmaXml::libero()
{
    // A key exists only once the module made it, so the module is loaded;
    // the destructor calls this and must not throw all the same.
    if (clave_) {
        try {
            api_cripto().libero_clave_firma(clave_);
        } catch (const std::exception &) {
        }
    }
    clave_ = nullptr;
}

void ClaveFirmaXml::cargo(const QByteArray &cert_der, const QByteArray &clave_der)
{
    // The old key goes first, so a failed load leaves the object without a key.
    libero();
    QString error;
    clave_ = api_cripto().clave_firma(cert_der, clave_der, &error);
    if (!clave_)
        throw ErrorFirma(error);
}

void firmo_documento(xmlDocPtr doc, const ClaveFirmaXml &clave)
{
    if (!clave.cargada())
        throw ErrorFirma("No hay certificado de firma asignado");
    QString error;
    xmlNodePtr firma = api_cripto().firmo(doc, clave.clave_xmlsec(), &error);
    if (!firma)
        throw ErrorFirma(error);
    // Rewrapping after signing does not break the signature: SignatureValue and KeyInfo lie
    // outside SignedInfo, and the enveloped transform leaves the whole Signature out of the
    // digest.
    reformateo_base64(hijo_dsig(firma, "SignatureValue"));
    // hijo_dsig returns null for a null parent, so a missing level simply ends the chain.
    reformateo_base64(hijo_dsig(hijo_dsig(hijo_dsig(firma, "KeyInfo"), "X509Data"), "X509Certificate"));
}

QByteArray texto_firmado(xmlDocPtr doc)
{
    xmlBufferPtr buf = xmlBufferCreate();
    xmlSaveCtxtPtr s = xmlSaveToBuffer(buf, "UTF-8", XML_SAVE_NO_DECL | XML_SAVE_NO_EMPTY);
    xmlSaveDoc(s, doc);
    // Closing flushes the pending output into `buf`, so the content is read only afterwards.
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
        // "a\nb" becomes "a\r\nb", while an existing CR LF is kept. XML parsers read CR LF as LF,
        // so the digest still matches.
        if (p[i] == '\n' && (i == ini || p[i - 1] != '\r'))
            t += '\r';
        t += p[i];
    }
    // `p` points into this buffer, which therefore lives until the copy is done.
    xmlBufferFree(buf);
    return t;
}

bool verifico_firma(const QByteArray &xml, const QList<QByteArray> &confiables, QString *error)
{
    XmlDoc leido;
    if (!leido.cargo(xml)) {
        if (error)
            *error = "El documento firmado no es XML válido: " + leido.error();
        return false;
    }
    QString motivo;
    const bool bien = api_cripto().verifico(leido.doc(), confiables, &motivo);
    if (!bien && error)
        *error = motivo;
    return bien;
}
