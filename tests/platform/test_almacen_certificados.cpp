#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <functional>

#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/pkcs12.h>
#include <openssl/x509.h>

#include "platform/almacen_certificados.h"

namespace {

// A self-signed certificate valid from `desde` to `hasta` seconds from now.
struct CertPrueba {
    EVP_PKEY *clave = nullptr;
    X509 *cert = nullptr;
    CertPrueba(const char *cn, long desde, long hasta)
    {
        clave = EVP_EC_gen("P-256");
        cert = X509_new();
        X509_set_version(cert, 2);
        ASN1_INTEGER_set(X509_get_serialNumber(cert), 1);
        X509_gmtime_adj(X509_getm_notBefore(cert), desde);
        X509_gmtime_adj(X509_getm_notAfter(cert), hasta);
        X509_NAME *n = X509_get_subject_name(cert);
        X509_NAME_add_entry_by_txt(n, "C", MBSTRING_UTF8, reinterpret_cast<const unsigned char *>("UY"), -1, -1, 0);
        X509_NAME_add_entry_by_txt(n, "CN", MBSTRING_UTF8, reinterpret_cast<const unsigned char *>(cn), -1, -1, 0);
        X509_set_issuer_name(cert, n);
        X509_set_pubkey(cert, clave);
        X509_sign(cert, clave, EVP_sha256());
    }
    ~CertPrueba()
    {
        X509_free(cert);
        EVP_PKEY_free(clave);
    }
};

void escribo(const QString &ruta, const std::function<void(BIO *)> &escritor)
{
    BIO *bio = BIO_new_file(ruta.toLocal8Bit().constData(), "wb");
    ASSERT_NE(bio, nullptr);
    escritor(bio);
    BIO_free(bio);
}

void pem(const QString &ruta, const CertPrueba &c, EVP_PKEY *clave, const EVP_CIPHER *cifrado = nullptr)
{
    escribo(ruta, [&](BIO *b) {
        PEM_write_bio_X509(b, c.cert);
        if (clave)
            PEM_write_bio_PrivateKey(b, clave, cifrado, nullptr, 0, nullptr, const_cast<char *>("secreto"));
    });
}

void p12(const QString &ruta, const CertPrueba &c)
{
    PKCS12 *p = PKCS12_create("", "prueba", c.clave, c.cert, nullptr, 0, 0, 0, 0, 0);
    ASSERT_NE(p, nullptr);
    escribo(ruta, [&](BIO *b) { i2d_PKCS12_bio(b, p); });
    PKCS12_free(p);
}

constexpr long kHora = 3600, kDia = 86400;

// One store with every kind of file the folder may hold.
class AlmacenCertificados : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        const QString d = dir.path();
        CertPrueba valido("PEREZ JUAN", -kDia, 365 * kDia);
        p12(d + "/valido.p12", valido);
        CertPrueba vence("VENCE PRONTO", -kDia, 2 * kHora);
        pem(d + "/vence.pem", vence, vence.clave);
        CertPrueba sin_clave("SIN CLAVE", -kDia, 365 * kDia);
        pem(d + "/sinclave.crt", sin_clave, nullptr);
        CertPrueba futuro("ANTES DE TRES HORAS", 2 * kHora, 365 * kDia);
        pem(d + "/futuro.PEM", futuro, futuro.clave);
        CertPrueba ajena("CLAVE AJENA", -kDia, 365 * kDia), otra("OTRA", -kDia, kDia);
        pem(d + "/ajena.pem", ajena, otra.clave);
        CertPrueba cifrada("CLAVE CIFRADA", -kDia, 365 * kDia);
        pem(d + "/cifrada.pem", cifrada, cifrada.clave, EVP_aes_256_cbc());
        QFile roto(d + "/roto.pfx");
        ASSERT_TRUE(roto.open(QIODevice::WriteOnly));
        roto.write("no es un certificado");
        roto.close();
        QFile txt(d + "/nota.txt");
        ASSERT_TRUE(txt.open(QIODevice::WriteOnly));
    }
    QTemporaryDir dir;
};

}  // namespace

TEST_F(AlmacenCertificados, ReadsEveryCertificateWithItsKeyAndDates)
{
    const auto lista = leo_certificados(dir.path());
    QMap<QString, CertificadoAlmacen> por_nombre;
    for (const auto &c : lista)
        por_nombre[c.nombre_comun] = c;
    ASSERT_EQ(por_nombre.keys(), (QStringList{"ANTES DE TRES HORAS", "CLAVE AJENA", "CLAVE CIFRADA", "PEREZ JUAN",
                                              "SIN CLAVE", "VENCE PRONTO"}));
    struct Caso { const char *nombre; bool clave; };
    for (const Caso &caso : {Caso{"PEREZ JUAN", true}, Caso{"VENCE PRONTO", true}, Caso{"SIN CLAVE", false},
                             Caso{"ANTES DE TRES HORAS", true}, Caso{"CLAVE AJENA", false},
                             Caso{"CLAVE CIFRADA", false}})
        EXPECT_EQ(por_nombre[caso.nombre].tiene_clave_privada, caso.clave) << caso.nombre;
    const CertificadoAlmacen &v = por_nombre["PEREZ JUAN"];
    EXPECT_EQ(v.archivo, dir.path() + "/valido.p12");
    const QDateTime ahora = QDateTime::currentDateTimeUtc();
    EXPECT_LE(qAbs(v.valido_desde.secsTo(ahora) - kDia), 5);
    EXPECT_LE(qAbs(ahora.secsTo(v.valido_hasta) - 365 * kDia), 5);
}

TEST_F(AlmacenCertificados, OffersOnlyCertificatesWithKeyValidThreeHoursAhead)
{
    const auto lista = leo_certificados(dir.path());
    const QDateTime en_tres_horas = QDateTime::currentDateTimeUtc().addSecs(3 * kHora);
    EXPECT_EQ(nombres_certificados(lista, en_tres_horas, true, true),
              (QStringList{"ANTES DE TRES HORAS", "PEREZ JUAN"}));
    EXPECT_EQ(nombres_certificados(lista, en_tres_horas, true, false),
              (QStringList{"ANTES DE TRES HORAS", "CLAVE AJENA", "CLAVE CIFRADA", "PEREZ JUAN", "SIN CLAVE"}));
    EXPECT_EQ(nombres_certificados(lista, en_tres_horas, false, true),
              (QStringList{"ANTES DE TRES HORAS", "PEREZ JUAN", "VENCE PRONTO"}));
}

TEST(AlmacenCertificadosCarpeta, DefaultFolderIsUnderTheUserDataAndMissingFolderIsEmpty)
{
    EXPECT_EQ(carpeta_certificados_defecto(),
              QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + "/carvant/certificados");
    EXPECT_TRUE(leo_certificados(QDir::tempPath() + "/no-existe-carvant-certs").isEmpty());
}
