#pragma once
// Enveloped XML signature of the customs messages (xmlsec1).
#include <libxml/tree.h>
#include <QByteArray>
#include <QList>
#include <QString>
#include <stdexcept>

// Enveloped XML signature over xmlsec1 (OpenSSL), in the one profile the
// customs messages use: Canonical XML 1.0 without comments, RSA-SHA1, one
// reference to the whole document (URI "") with the enveloped-signature
// transform alone and a SHA-1 digest, KeyInfo/X509Data/X509Certificate only.
// The Signature element is written without prefix (default namespace) and
// without white space between its elements; Base64 texts longer than 64
// characters are wrapped in lines of 64, each ended by LF, after a leading LF.

// A signature that could not be made or checked; the text says, in Spanish,
// what failed.
class ErrorFirma : public std::runtime_error {
public:
    explicit ErrorFirma(const QString &texto) : std::runtime_error(texto.toStdString()), texto_(texto) {}
    const QString &texto() const { return texto_; }

private:
    QString texto_;
};

// The signing key with its certificate, prepared once for many signatures.
class ClaveFirmaXml {
public:
    ClaveFirmaXml() = default;
    ~ClaveFirmaXml();
    ClaveFirmaXml(const ClaveFirmaXml &) = delete;
    ClaveFirmaXml &operator=(const ClaveFirmaXml &) = delete;

    // The certificate (DER) and its private key (DER, PKCS#8 or traditional).
    // Throws ErrorFirma when either cannot be read or they do not match.
    void cargo(const QByteArray &cert_der, const QByteArray &clave_der);
    void libero();
    bool cargada() const { return clave_ != nullptr; }

    void *clave_xmlsec() const { return clave_; }  // xmlSecKeyPtr

private:
    void *clave_ = nullptr;
};

// Signs the document in place: a Signature element that is a direct child of
// the document element and is written without prefix is removed first (the
// last one only), then the new one becomes the root's last child. Throws
// ErrorFirma.
void firmo_documento(xmlDocPtr doc, const ClaveFirmaXml &clave);

// The signed message text: the document element without XML declaration,
// with CR LF line ends, trimmed.
QByteArray texto_firmado(xmlDocPtr doc);

// Formats a Base64 text by the profile's rule: 64 characters or fewer stay as
// they are; longer ones become LF + lines of 64, each ended by LF.
QByteArray formato_base64(const QByteArray &base64);

// Checks the enveloped signature of a document: the signature value, the
// digest and the certificate in KeyInfo, which must chain to one of the
// trusted certificates (PEM or DER) and be valid now. False with the reason in
// `error`.
bool verifico_firma(const QByteArray &xml, const QList<QByteArray> &confiables, QString *error = nullptr);
