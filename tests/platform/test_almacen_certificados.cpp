/*
 * Reads a folder holding valid, incomplete and unreadable certificate files and checks what is
 * listed and which names are offered. SetUp writes the files anew for each test, with validity
 * dates relative to the present. The tests read the folder with leo_certificados, then inspect the
 * entries or filter them through nombres_certificados by date and by private key.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <openssl/evp.h>

#include "platform/almacen_certificados.h"
#include "support/certificado_prueba.h"

namespace {

constexpr long kHora = 3600, kDia = 86400;

// One store with every kind of file the folder may hold.
class AlmacenCertificados : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A failed assertion here ends SetUp, and the test body does not run on a half-filled
        // folder.
        ASSERT_TRUE(dir.isValid());
        const QString d = dir.path();
        CertPrueba valido("PEREZ JUAN", -kDia, 365 * kDia);
        valido.p12(d + "/valido.p12");
        CertPrueba vence("VENCE PRONTO", -kDia, 2 * kHora);
        vence.pem(d + "/vence.pem", vence.clave);
        CertPrueba sin_clave("SIN CLAVE", -kDia, 365 * kDia);
        sin_clave.pem(d + "/sinclave.crt", nullptr);
        CertPrueba futuro("ANTES DE TRES HORAS", 2 * kHora, 365 * kDia);
        // The upper-case extension checks that the file is recognized whatever the case of its
        // ending.
        futuro.pem(d + "/futuro.PEM", futuro.clave);
        CertPrueba ajena("CLAVE AJENA", -kDia, 365 * kDia), otra("OTRA", -kDia, kDia);
        // The file holds a private key, but that of another certificate, so the entry must count
        // as having none.
        ajena.pem(d + "/ajena.pem", otra.clave);
        CertPrueba cifrada("CLAVE CIFRADA", -kDia, 365 * kDia);
        // Listing gives no password, so this encrypted key cannot be matched to its certificate
        // and is expected to count as missing.
        cifrada.pem(d + "/cifrada.pem", cifrada.clave, EVP_aes_256_cbc());
        // An unreadable file with a certificate extension must be left out without stopping the
        // reading of the others.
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
    // The map sorts by name, which makes the comparison independent of the order in which the
    // folder is read.
    QMap<QString, CertificadoAlmacen> por_nombre;
    for (const auto &c : lista)
        por_nombre[c.nombre_comun] = c;
    ASSERT_EQ(por_nombre.keys(), (QStringList{"ANTES DE TRES HORAS", "CLAVE AJENA", "CLAVE CIFRADA", "PEREZ JUAN",
                                              "SIN CLAVE", "VENCE PRONTO"}));
    struct Caso {
        const char *nombre;
        bool clave;
    };
    for (const Caso &caso :
         {Caso{"PEREZ JUAN", true}, Caso{"VENCE PRONTO", true}, Caso{"SIN CLAVE", false},
          Caso{"ANTES DE TRES HORAS", true}, Caso{"CLAVE AJENA", false}, Caso{"CLAVE CIFRADA", false}})
        EXPECT_EQ(por_nombre[caso.nombre].tiene_clave_privada, caso.clave) << caso.nombre;
    const CertificadoAlmacen &v = por_nombre["PEREZ JUAN"];
    EXPECT_EQ(v.archivo, dir.path() + "/valido.p12");
    const QDateTime ahora = QDateTime::currentDateTimeUtc();
    // The dates were set in SetUp, a moment before this check, so up to 5 seconds of difference is
    // accepted.
    EXPECT_LE(qAbs(v.valido_desde.secsTo(ahora) - kDia), 5);
    EXPECT_LE(qAbs(ahora.secsTo(v.valido_hasta) - 365 * kDia), 5);
}

TEST_F(AlmacenCertificados, OffersOnlyCertificatesWithKeyValidThreeHoursAhead)
{
    const auto lista = leo_certificados(dir.path());
    const QDateTime en_tres_horas = QDateTime::currentDateTimeUtc().addSecs(3 * kHora);
    // Three hours from now VENCE PRONTO, which ends in two, is already out, and ANTES DE TRES
    // HORAS, which starts in two, is in. The first flag applies that date and the second requires
    // the key; each call below turns one of them off.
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
    // A folder that does not exist gives an empty list, the same as one without certificates.
    EXPECT_TRUE(leo_certificados(QDir::tempPath() + "/no-existe-carvant-certs").isEmpty());
}
