#include <gtest/gtest.h>

#include <QComboBox>
#include <QDir>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <functional>

#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/pkcs12.h>
#include <openssl/x509.h>

#include "masterdata/representante.h"
#include "support/base_prueba.h"

namespace {

class RepresentantesEnMotor : public ::testing::TestWithParam<Motor> {
protected:
    void SetUp() override
    {
        SALTO_SIN_POSTGRES(GetParam());
        base = std::make_unique<BasePrueba>(GetParam());
        db = base->db();
    }
    int guardo(representante_t &r, const QString &nombre, int tipo, const QString &nro)
    {
        r.inicializo();
        r.nombre = nombre;
        r.tipo_doc = tipo;
        r.nro_doc = nro;
        return r.salvo();
    }
    std::unique_ptr<BasePrueba> base;
    DBConn *db = nullptr;
};

INSTANTIATE_TEST_SUITE_P(Motores, RepresentantesEnMotor, ::testing::Values(Motor::SQLite, Motor::PostgreSQL),
                         [](const auto &i) { return std::string(nombre_motor(i.param)); });

TEST_P(RepresentantesEnMotor, SavesAndLoadsWithTheWebServiceCredentials)
{
    representante_t r(db);
    EXPECT_TRUE(r.se_creo_tabla);
    r.inicializo();
    r.nombre = "PEREZ JUAN";
    r.direccion = "CALLE 1";
    r.tipo_doc = 2;
    r.nro_doc = "210000000011";
    r.email = "juan@perez.uy";
    r.userdna = "JPEREZ";
    r.passdna = "cl'ave";
    EXPECT_EQ(r.salvo(), 1);
    EXPECT_EQ(guardo(r, "OTRO", 2, "2"), 2);

    representante_t leido(db);
    EXPECT_FALSE(leido.se_creo_tabla);
    ASSERT_TRUE(leido.cargo(1));
    EXPECT_EQ(leido.nombre, "PEREZ JUAN");
    EXPECT_EQ(leido.direccion, "CALLE 1");
    EXPECT_EQ(leido.tipo_doc, 2);
    EXPECT_EQ(leido.nro_doc, "210000000011");
    EXPECT_EQ(leido.email, "juan@perez.uy");
    EXPECT_EQ(leido.userdna, "JPEREZ");
    EXPECT_EQ(leido.passdna, "cl'ave");
    EXPECT_FALSE(leido.cargo(9));

    // Saving again keeps the key; the key index refuses a second row with it.
    leido.nombre = "PEREZ JUAN B";
    EXPECT_EQ(leido.salvo(), 1);
    EXPECT_EQ(valor(db, "select count(*) from TR600029"), "2");
    QSqlQuery q(db->db());
    EXPECT_FALSE(q.exec("insert into TR600029 (codigo) values (1)"));

    // inicializo keeps the e-mail and the credentials.
    leido.inicializo();
    EXPECT_EQ(leido.Id(), 0);
    EXPECT_EQ(leido.userdna, "JPEREZ");
    EXPECT_TRUE(leido.nombre.isEmpty());

    QComboBox c;
    leido.cargo_combo(&c);
    ASSERT_EQ(c.count(), 2);
    EXPECT_EQ(c.itemText(0), "OTRO");
    leido.elimino(2);
    EXPECT_EQ(leido.doy_nombre(2), "");
}

TEST_P(RepresentantesEnMotor, NamesAndDocumentsAreLookedUp)
{
    representante_t r(db);
    const int a = guardo(r, "GOMEZ ANA", 2, "100");
    const int b = guardo(r, "DIAZ LUIS", 1, "100");
    EXPECT_EQ(r.doy_codigo("  gomez ana "), a);
    EXPECT_EQ(r.doy_codigo("NADIE"), 0);
    EXPECT_EQ(r.doy_nombre(b), "DIAZ LUIS");
    EXPECT_TRUE(r.nombre_existe("GOMEZ ANA", 0));
    EXPECT_FALSE(r.nombre_existe("GOMEZ ANA", a));
    EXPECT_EQ(r.doy_rep_por_tipo_y_nro_doc(0, 2, "100"), a);
    EXPECT_EQ(r.doy_rep_por_tipo_y_nro_doc(a, 2, "100"), 0);
    EXPECT_EQ(r.doy_rep_por_tipo_y_nro_doc(0, 1, "100"), b);
    EXPECT_EQ(r.doy_rep_por_tipo_y_nro_doc(0, 3, "100"), 0);
}

TEST_P(RepresentantesEnMotor, AnOldTableGetsItsLateColumnsAndAUniqueKeyOnce)
{
    ejecuto(db, "create table TR600029 (codigo integer, nombre varchar(240), direccion varchar(240), "
                "nro_doc varchar(15), tipo_doc integer)");
    ejecuto(db, "create index TR600029PX on TR600029 (codigo)");
    ejecuto(db, "insert into TR600029 (codigo, nombre) values (1, 'VIEJO')");
    {
        representante_t r(db);
        EXPECT_FALSE(r.se_creo_tabla);
        ASSERT_TRUE(r.cargo(1));
        EXPECT_TRUE(r.userdna.isEmpty());
    }
    representante_t otra_vez(db);  // nothing left to add
    EXPECT_EQ(valor(db, "select count(*) from TR600029 where email is null and passdna is null"), "1");
    QSqlQuery q(db->db());
    EXPECT_FALSE(q.exec("insert into TR600029 (codigo) values (1)"));
}

TEST(CertificadoRepresentante, TheSettingIsNamedAfterTheDocumentNumber)
{
    representante_t::grabo_certificado("12345", "PEREZ JUAN");
    EXPECT_EQ(representante_t::clave_certificado("12345"), "CERT12345");
    EXPECT_EQ(representante_t::leo_certificado("12345"), "PEREZ JUAN");
    EXPECT_EQ(representante_t::leo_certificado("999"), "");
}

// ---- the signing certificates of the personal store ----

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
    void p12(const QString &ruta) const
    {
        PKCS12 *p = PKCS12_create("", "prueba", clave, cert, nullptr, 0, 0, 0, 0, 0);
        BIO *b = BIO_new_file(ruta.toLocal8Bit().constData(), "wb");
        i2d_PKCS12_bio(b, p);
        BIO_free(b);
        PKCS12_free(p);
    }
    void pem_sin_clave(const QString &ruta) const
    {
        BIO *b = BIO_new_file(ruta.toLocal8Bit().constData(), "wb");
        PEM_write_bio_X509(b, cert);
        BIO_free(b);
    }
};

constexpr long kHora = 3600, kDia = 86400;

// Writes the store the representative window reads: one certificate fit for
// signing, one that expires within three hours, one without its key, one expired.
void preparo_almacen(const QString &carpeta)
{
    QDir().mkpath(carpeta);
    CertPrueba("PEREZ JUAN", -kDia, 365 * kDia).p12(carpeta + "/valido.p12");
    CertPrueba("VENCE PRONTO", -kDia, 2 * kHora).p12(carpeta + "/vence.pfx");
    CertPrueba("SIN CLAVE", -kDia, 365 * kDia).pem_sin_clave(carpeta + "/sin_clave.pem");
    CertPrueba("VENCIDO", -2 * kDia, -kDia).p12(carpeta + "/vencido.p12");
    CertPrueba("ALVAREZ ROSA", -kDia, 4 * kHora).p12(carpeta + "/justo.p12");
}

TEST(CertificadosFirma, OnlyCertificatesWithKeyValidForThreeMoreHours)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    preparo_almacen(dir.path());
    const QStringList l = certificados_para_firma(dir.path(), QDateTime::currentDateTimeUtc());
    EXPECT_EQ(l, QStringList({"ALVAREZ ROSA", "PEREZ JUAN"}));
    // Two hours later the one valid for four hours no longer qualifies.
    EXPECT_EQ(certificados_para_firma(dir.path(), QDateTime::currentDateTimeUtc().addSecs(2 * kHora)),
              QStringList({"PEREZ JUAN"}));
    EXPECT_TRUE(certificados_para_firma(dir.path() + "/no_existe", QDateTime::currentDateTimeUtc()).isEmpty());
}

}  // namespace
