/*
 * Makes self-signed EC certificates and writes them as PKCS#12 or PEM files. The constructor fills
 * in and signs the certificate; both writers pass escribo a function that puts the content in the
 * file it has opened.
 */
#include "support/certificado_prueba.h"

#include <gtest/gtest.h>
#include <openssl/pem.h>
#include <openssl/pkcs12.h>
#include <functional>

namespace {

void escribo(const QString &ruta, const std::function<void(BIO *)> &escritor)
{
    BIO *bio = BIO_new_file(ruta.toLocal8Bit().constData(), "wb");
    // ASSERT_NE leaves only this function, so p12 still reaches its PKCS12_free when the file
    // cannot be opened.
    ASSERT_NE(bio, nullptr) << ruta.toStdString();
    escritor(bio);
    BIO_free(bio);
}

void agrego_nombre(X509_NAME *n, const char *campo, const char *valor)
{
    X509_NAME_add_entry_by_txt(n, campo, MBSTRING_UTF8, reinterpret_cast<const unsigned char *>(valor), -1, -1, 0);
}

}  // namespace

CertPrueba::CertPrueba(const char *cn, long desde, long hasta)
{
    clave = EVP_EC_gen("P-256");
    cert = X509_new();
    // The field counts from zero: 2 stands for X.509 version 3.
    X509_set_version(cert, 2);
    ASN1_INTEGER_set(X509_get_serialNumber(cert), 1);
    X509_gmtime_adj(X509_getm_notBefore(cert), desde);
    X509_gmtime_adj(X509_getm_notAfter(cert), hasta);
    X509_NAME *n = X509_get_subject_name(cert);
    agrego_nombre(n, "C", "UY");
    agrego_nombre(n, "CN", cn);
    // The issuer is a copy of the subject, so both names must be in it by now. Signing comes last
    // because the signature covers every field set above.
    X509_set_issuer_name(cert, n);
    X509_set_pubkey(cert, clave);
    EXPECT_GT(X509_sign(cert, clave, EVP_sha256()), 0) << cn;
}

CertPrueba::~CertPrueba()
{
    X509_free(cert);
    EVP_PKEY_free(clave);
}

void CertPrueba::p12(const QString &ruta) const
{
    PKCS12 *p = PKCS12_create("", "prueba", clave, cert, nullptr, 0, 0, 0, 0, 0);
    ASSERT_NE(p, nullptr);
    escribo(ruta, [&](BIO *b) { i2d_PKCS12_bio(b, p); });
    PKCS12_free(p);
}

void CertPrueba::pem(const QString &ruta, EVP_PKEY *clave_pem, const EVP_CIPHER *cifrado) const
{
    escribo(ruta, [&](BIO *b) {
        PEM_write_bio_X509(b, cert);
        if (clave_pem)
            PEM_write_bio_PrivateKey(b, clave_pem, cifrado, nullptr, 0, nullptr, const_cast<char *>("secreto"));
    });
}
