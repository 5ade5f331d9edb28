#pragma once
#include <openssl/evp.h>
#include <openssl/x509.h>
#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>
#include <memory>

// The tests' own certificate authority (RSA 2048, made at first use and kept
// for the test program) and the RSA certificates it issues. No key is
// shipped: every run makes its own.

struct CertEmitido {
    EVP_PKEY *clave = nullptr;
    X509 *cert = nullptr;
    CertEmitido() = default;
    ~CertEmitido();
    CertEmitido(const CertEmitido &) = delete;
    CertEmitido &operator=(const CertEmitido &) = delete;

    // PKCS#12 with the certificate and its key under `clave_p12` ("" none);
    // `cifrar_cert` false leaves the certificate bag unencrypted.
    void p12(const QString &ruta, const char *clave_p12 = "", const char *amigable = nullptr,
             bool cifrar_cert = true) const;
    // PEM: the certificate, with its key when `con_clave`.
    void pem(const QString &ruta, bool con_clave = true) const;
    QByteArray cert_der() const;
    QByteArray clave_der() const;  // PKCS#8
};

struct Emision {
    // Subject attributes in order, as OpenSSL names them ("C", "serialNumber", "CN"...).
    QList<QPair<QByteArray, QByteArray>> sujeto;
    // clang-format off
    long desde = -86400;             // seconds from now
    long hasta = 365L * 86400;       // seconds from now
    QByteArray serie = QByteArray("\x01\x00", 2);  // serial bytes (big-endian)
    bool rsa = true;                 // false: an EC key (a profile the signer refuses)
    // clang-format on
};

class AutoridadPrueba {
public:
    // The shared authority: C=UY, O=Pruebas, CN=AUTORIDAD DE PRUEBA.
    static AutoridadPrueba &comun();
    ~AutoridadPrueba();

    std::unique_ptr<CertEmitido> emito(const Emision &e) const;
    // A valid certificate with C=UY and that common name.
    std::unique_ptr<CertEmitido> emito(const char *cn) const;
    QByteArray pem() const;  // the authority's certificate
    void guardo_pem(const QString &ruta) const;

private:
    AutoridadPrueba();
    EVP_PKEY *clave_ = nullptr;
    X509 *cert_ = nullptr;
};
