/*
 * Makes certificates for the tests with OpenSSL: a self-signed authority, shared through comun(),
 * signs what emito() builds. Each CertEmitido owns its key and certificate and exports them as
 * PKCS#12, PEM or DER. The file exports are first written to a memory BIO, copied to a QByteArray
 * and then saved.
 */
#include "support/autoridad_prueba.h"

#include <gtest/gtest.h>
#include <openssl/bn.h>
#include <openssl/pem.h>
#include <openssl/pkcs12.h>
#include <openssl/rsa.h>
#include <openssl/x509v3.h>
#include <QFile>

namespace {

QByteArray bio_a_bytes(BIO *b)
{
    char *p = nullptr;
    // The pointer belongs to the BIO, so the bytes are copied out before the caller frees it.
    const long n = BIO_get_mem_data(b, &p);
    return QByteArray(p, n);
}

void escribo(const QString &ruta, const QByteArray &datos)
{
    QFile f(ruta);
    // A failure here leaves only this function; the caller goes on.
    ASSERT_TRUE(f.open(QIODevice::WriteOnly)) << ruta.toStdString();
    f.write(datos);
}

void nombre(X509_NAME *n, const char *campo, const QByteArray &valor)
{
    // The -1 and 0 append the field as a new component, so the order of calls is the order in the
    // name.
    X509_NAME_add_entry_by_txt(n, campo, MBSTRING_UTF8, reinterpret_cast<const unsigned char *>(valor.constData()),
                               int(valor.size()), -1, 0);
}

void extension(X509 *emisor, X509 *x, int nid, const char *valor)
{
    X509V3_CTX ctx;
    // The context gives OpenSSL the two certificates from which it computes values such as "hash"
    // and "keyid".
    X509V3_set_ctx(&ctx, emisor, x, nullptr, nullptr, 0);
    X509_EXTENSION *e = X509V3_EXT_conf_nid(nullptr, &ctx, nid, valor);
    // The certificate takes its own copy, so the extension is freed afterwards.
    X509_add_ext(x, e, -1);
    X509_EXTENSION_free(e);
}

}  // namespace

CertEmitido::~CertEmitido()
{
    X509_free(cert);
    EVP_PKEY_free(clave);
}

void CertEmitido::p12(const QString &ruta, const char *clave_p12, const char *amigable, bool cifrar_cert) const
{
    // For the certificate, 0 selects the default encryption and -1 leaves it unencrypted; the key
    // keeps the default in both cases.
    PKCS12 *p = PKCS12_create(clave_p12, amigable, clave, cert, nullptr, 0, cifrar_cert ? 0 : -1, 0, 0, 0);
    ASSERT_NE(p, nullptr);
    BIO *b = BIO_new(BIO_s_mem());
    i2d_PKCS12_bio(b, p);
    escribo(ruta, bio_a_bytes(b));
    BIO_free(b);
    PKCS12_free(p);
}

void CertEmitido::pem(const QString &ruta, bool con_clave) const
{
    BIO *b = BIO_new(BIO_s_mem());
    PEM_write_bio_X509(b, cert);
    if (con_clave)
        PEM_write_bio_PrivateKey(b, clave, nullptr, nullptr, 0, nullptr, nullptr);
    escribo(ruta, bio_a_bytes(b));
    BIO_free(b);
}

QByteArray CertEmitido::cert_der() const
{
    unsigned char *p = nullptr;
    // With a null pointer OpenSSL allocates the buffer, which must be released with OPENSSL_free.
    const int n = i2d_X509(cert, &p);
    QByteArray r(reinterpret_cast<const char *>(p), n);
    OPENSSL_free(p);
    return r;
}

QByteArray CertEmitido::clave_der() const
{
    unsigned char *p = nullptr;
    const int n = i2d_PrivateKey(clave, &p);
    QByteArray r(reinterpret_cast<const char *>(p), n);
    OPENSSL_free(p);
    return r;
}

AutoridadPrueba &AutoridadPrueba::comun()
{
    static AutoridadPrueba a;
    return a;
}

AutoridadPrueba::AutoridadPrueba()
{
    clave_ = EVP_RSA_gen(2048);
    cert_ = X509_new();
    // The stored value 2 means X.509 version 3, the one that allows extensions.
    X509_set_version(cert_, 2);
    ASN1_INTEGER_set(X509_get_serialNumber(cert_), 1);
    X509_gmtime_adj(X509_getm_notBefore(cert_), -30L * 86400);
    X509_gmtime_adj(X509_getm_notAfter(cert_), 3650L * 86400);
    X509_NAME *n = X509_get_subject_name(cert_);
    nombre(n, "C", "UY");
    nombre(n, "O", "Pruebas");
    nombre(n, "CN", "AUTORIDAD DE PRUEBA");
    // Issuer equal to subject makes it self-signed; the name is copied, so it must be complete by
    // now.
    X509_set_issuer_name(cert_, n);
    X509_set_pubkey(cert_, clave_);
    extension(cert_, cert_, NID_basic_constraints, "critical,CA:TRUE");
    extension(cert_, cert_, NID_key_usage, "critical,keyCertSign,cRLSign");
    // The hash is taken from the public key, so the key must be set before. emito() needs this
    // identifier for its "keyid".
    extension(cert_, cert_, NID_subject_key_identifier, "hash");
    // Signing goes last because the signature covers every field above.
    X509_sign(cert_, clave_, EVP_sha256());
}

AutoridadPrueba::~AutoridadPrueba()
{
    X509_free(cert_);
    EVP_PKEY_free(clave_);
}

std::unique_ptr<CertEmitido> AutoridadPrueba::emito(const Emision &e) const
{
    auto c = std::make_unique<CertEmitido>();
    c->clave = e.rsa ? EVP_RSA_gen(2048) : EVP_EC_gen("P-256");
    c->cert = X509_new();
    X509 *x = c->cert;
    X509_set_version(x, 2);
    // The serial is read as big-endian bytes: 01 00 gives 256.
    BIGNUM *bn = BN_bin2bn(reinterpret_cast<const unsigned char *>(e.serie.constData()), int(e.serie.size()), nullptr);
    BN_to_ASN1_INTEGER(bn, X509_get_serialNumber(x));
    BN_free(bn);
    // Both limits are seconds from now, so a negative `hasta` gives an expired certificate.
    X509_gmtime_adj(X509_getm_notBefore(x), e.desde);
    X509_gmtime_adj(X509_getm_notAfter(x), e.hasta);
    X509_NAME *n = X509_get_subject_name(x);
    for (const auto &a : e.sujeto)
        nombre(n, a.first.constData(), a.second);
    X509_set_issuer_name(x, X509_get_subject_name(cert_));
    X509_set_pubkey(x, c->clave);
    extension(cert_, x, NID_basic_constraints, "CA:FALSE");
    extension(cert_, x, NID_key_usage, "critical,digitalSignature,nonRepudiation");
    extension(cert_, x, NID_authority_key_identifier, "keyid");
    X509_sign(x, clave_, EVP_sha256());
    return c;
}

std::unique_ptr<CertEmitido> AutoridadPrueba::emito(const char *cn) const
{
    Emision e;
    e.sujeto = {{"C", "UY"}, {"CN", cn}};
    return emito(e);
}

QByteArray AutoridadPrueba::pem() const
{
    BIO *b = BIO_new(BIO_s_mem());
    PEM_write_bio_X509(b, cert_);
    const QByteArray r = bio_a_bytes(b);
    BIO_free(b);
    return r;
}

void AutoridadPrueba::guardo_pem(const QString &ruta) const { escribo(ruta, pem()); }
