#pragma once
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <optional>

#include "platform/almacen_certificados.h"

// The distinguished-name data of one side of a certificate.
class TCertData {
public:
    QString CommonName, FullName, Country, Email, Locality, Organization, OrganizationUnit, State, SerialNumber,
        SerialNumberDec, UniqueID;
};

// The program's window on the personal certificate store (a folder of
// PKCS#12 and PEM files, see platform/almacen_certificados.h): loads one
// certificate by its common name and keeps its names, dates, serial number
// and tax number. The signer takes the loaded certificate from here.
class TX509Certificate {
public:
    // `carpeta`: the store folder; empty: the user's default store.
    explicit TX509Certificate(const QString &carpeta = {});

    const QString &carpeta() const { return carpeta_; }

    QDateTime ValidFrom() const { return ValidFrom_; }  // UTC
    QDateTime ValidTo() const { return ValidTo_; }      // UTC
    bool IsExpired() const { return false; }
    bool Revoked() const { return false; }
    bool TrustedRoot() const { return false; }
    QString Version() const { return {}; }
    const TCertData &Subject() const { return Subject_; }
    const TCertData &Issuer() const { return Issuer_; }
    const QString &SerialNumber() const { return SerialNumber_; }
    const QString &SerialNumberDec() const { return SerialNumberDec_; }
    const QString &Rut() const { return Rut_; }

    // Loads the store certificate whose subject common name is exactly
    // `CommonName` and that has not expired; the last match in store order
    // wins. False when none: everything loaded before stays. The store's
    // files are parsed again only when one of them was added, removed or
    // rewritten since the last read (sellos_certificados).
    bool LoadByCommonName(const QString &CommonName);
    // The loaded certificate has its private key (possibly locked by a
    // password, which the signer asks for).
    bool HasPrivateKey() const;
    // The store's common names: with `vigentes` only those valid three hours
    // from now, with `Pk` only those with their private key; sorted.
    QStringList nombres_para_elegir(bool vigentes, bool Pk) const;
    // Copies the loaded certificate's data into the fields.
    void cargo_datos();

    // Loads the certificate of a PKCS#12 file opened with `pass`; it must
    // hold the certificate's private key. False when the file is missing,
    // unreadable, not PKCS#12, keyless or `pass` does not open it (the reason
    // in Spanish in `error`): what was loaded before stays. The password is
    // kept in memory for the signer.
    bool LoadFromPfx(const QString &filename, const QString &pass, QString *error = nullptr);
    // Loads a certificate from the Base64 text of its DER form (no private
    // key). False when the text is not Base64 or holds no certificate.
    bool LoadFromBase64(const QString &encodedCert);
    // The password of the PKCS#12 file of the last LoadFromPfx (memory only);
    // empty after any other load.
    const QString &clave_pfx() const { return clave_pfx_; }

    // The loaded store entry; empty before a load.
    const std::optional<CertificadoAlmacen> &cargado() const { return cargado_; }

    // A hexadecimal text (any length) as a decimal text; "0" for zero or an
    // empty text, empty when it holds a character that is not hexadecimal.
    static QString hex_a_decimal(const QString &hex);
    // The tax number in a subject's slash form: the 12 characters after the
    // first "/SN=RUC"; empty without it.
    static QString rut_de(const QString &sujeto_barra);
    // An issuer's slash form turned around: /C=UY/O=A/CN=B gives CN=B,O=A,C=UY.
    static QString emisor_invertido(const QString &emisor_barra);

private:
    // The store's certificates, read again when its files' seals changed.
    const QList<CertificadoAlmacen> &certificados() const;

    QString carpeta_;
    mutable QList<SelloArchivo> sellos_;
    mutable QList<CertificadoAlmacen> certificados_;
    mutable bool leido_ = false;
    std::optional<CertificadoAlmacen> cargado_;
    QDateTime ValidFrom_, ValidTo_;
    TCertData Subject_, Issuer_;
    QString SerialNumber_, SerialNumberDec_, Rut_;
    QString clave_pfx_;
};

// The global certificate wrapper of the sending windows, created at start-up.
extern TX509Certificate *certificado_x509;
