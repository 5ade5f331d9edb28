#pragma once
#include <QByteArray>
#include <QString>
#include <memory>

#include "platform/almacen_certificados.h"
#include "platform/firma_xml.h"

class TX509Certificate;
class XmlDoc;
class XmlNodo;

// Puts the customs authority's enveloped XML signature on a message with the
// certificate loaded in a TX509Certificate (platform/firma_xml.h gives the
// profile). The flow of every sender:
//   certificado_x509->LoadByCommonName(nombre) && certificado_x509->HasPrivateKey();
//   firmador_x509->AssignX509Certificate(certificado_x509, true, false);
//   QString firmado = firmador_x509->SignXml(documento);   // throws ErrorFirma
// A key locked by a password is asked for once per run (the answer stays in
// memory only, never on disk). The decrypted key is kept between signatures
// while the certificate stays the same and its file is not rewritten (same
// path, size and modification time).
class TX509Signer {
public:
    TX509Signer();
    ~TX509Signer();
    TX509Signer(const TX509Signer &) = delete;
    TX509Signer &operator=(const TX509Signer &) = delete;

    TX509Certificate *X509Cert() const { return cert_; }
    bool AddX509Certificate = false;  // kept for the senders' flow; the profile always includes the certificate
    bool AddRSAKeyValue = false;      // kept; the profile never writes a key value

    // Makes `Certificate` (not owned) the signing certificate. The profile
    // writes X509Data/X509Certificate alone, so `IncludeIssuerSerial` has no
    // effect. Returns 0.
    int AssignX509Certificate(TX509Certificate *Certificate, bool IncludeX509Cert = true,
                              bool IncludeIssuerSerial = false);

    // Signs the document (it holds the signed document afterwards) and returns
    // the signed text: no XML declaration, CR LF line ends, trimmed. Throws
    // ErrorFirma, in Spanish, when there is no usable certificate or key (none
    // loaded, expired or not yet valid, no key, wrong password) or the
    // document is empty; nothing is signed then.
    QString SignXml(XmlDoc &xml);
    // The same for a message text; one that is not XML throws ErrorFirma.
    QString SignXml(const QString &xml);
    // The same over UTF-8 bytes, giving the signed text's UTF-8 bytes.
    QByteArray firmo_utf8(const QByteArray &xml);

    // Base64 of the SHA-1 digest of the text's UTF-16 code units.
    static QString sha1ENC(const QString &Input);
    // The certificate a signed document carries in
    // Signature/KeyInfo/X509Data/X509Certificate below `RootNode` (names
    // compared upper-cased, the last match of each step wins; KeyInfo also
    // as ds:KeyInfo), loaded into a new wrapper; nullptr when a step finds
    // nothing or the text is no certificate.
    static std::unique_ptr<TX509Certificate> X509CertOnXml(const XmlNodo &RootNode);

    // Reads the signing key now, asking its password when it has one (what
    // SignXml does first): a sender asks before it claims what it sends.
    // Throws ErrorFirma as SignXml does.
    void preparo_clave();

private:
    std::unique_ptr<TX509Certificate> propio_;
    TX509Certificate *cert_ = nullptr;
    ClaveFirmaXml clave_;
    QByteArray der_clave_;      // the certificate whose key clave_ holds
    SelloArchivo sello_clave_;  // and the file it was read from, as it was then
};

// The global signer of the sending windows, created at start-up.
extern TX509Signer *firmador_x509;
