#pragma once
#include <openssl/evp.h>
#include <openssl/x509.h>
#include <QString>

// A self-signed certificate (C=UY, CN=`cn`) with its own EC key, valid from
// `desde` to `hasta` seconds from now, written as the personal store keeps
// certificates.
struct CertPrueba {
    EVP_PKEY *clave = nullptr;
    X509 *cert = nullptr;
    CertPrueba(const char *cn, long desde, long hasta);
    ~CertPrueba();
    CertPrueba(const CertPrueba &) = delete;
    CertPrueba &operator=(const CertPrueba &) = delete;

    // PKCS#12 with an empty password, certificate and own key.
    void p12(const QString &ruta) const;
    // PEM: the certificate, then `clave_pem` (none: the certificate alone),
    // encrypted with `cifrado` and the pass phrase "secreto" when given.
    void pem(const QString &ruta, EVP_PKEY *clave_pem, const EVP_CIPHER *cifrado = nullptr) const;
};
