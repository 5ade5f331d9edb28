/*
 * Checks how certificates are found in a folder, described, offered for choice and imported. A
 * test authority issues them on the spot with validity dates relative to the present, so the cases
 * do not age. The AlmacenX509 tests share one folder, filled once, and only read it. The import
 * test works in a folder of its own, because it adds files and checks their permissions. The
 * remaining test covers the text helpers for serials and distinguished names, which need no files.
 */
#include <gtest/gtest.h>

#include <openssl/pkcs12.h>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include "messaging/x509_certificate.h"
#include "support/autoridad_prueba.h"

namespace {

constexpr long kHora = 3600, kDia = 86400;

// The validity limits are offsets in seconds from now, negative for the past; by default the
// certificate began yesterday and lasts a year. The serial is given with an explicit length
// because its bytes may be zero, which would otherwise end the string: 01 00 is kept whole and
// reads as 256.
Emision emision(const QList<QPair<QByteArray, QByteArray>> &sujeto, long desde = -kDia, long hasta = 365 * kDia,
                const QByteArray &serie = QByteArray("\x01\x00", 2))
{
    Emision e;
    e.sujeto = sujeto;
    e.desde = desde;
    e.hasta = hasta;
    e.serie = serie;
    return e;
}

// The store of the cases below, files named so that their order is the store's.
class AlmacenX509 : public ::testing::Test {
protected:
    // Runs once for the suite, so a test that changed this folder would affect the others.
    static void SetUpTestSuite()
    {
        dir = new QTemporaryDir;
        const AutoridadPrueba &ca = AutoridadPrueba::comun();
        // The empty password lets the store open these files without asking for one.
        const auto p12 = [](const std::unique_ptr<CertEmitido> &c, const char *archivo,
                            const char *amigable = nullptr) { c->p12(dir->filePath(archivo), "", amigable); };
        p12(ca.emito(emision({{"CN", "DUPLICADO"}, {"O", "Primero"}}, -kDia, 365 * kDia, QByteArray("\x01\x00", 2))),
            "a_duplicado.p12");
        // Same common name as the file before, told apart by organization and serial. The bytes 00
        // FF mean 255: the leading zero keeps the number positive, since a first byte of FF would
        // mark a negative integer in the certificate's encoding.
        p12(ca.emito(emision({{"CN", "DUPLICADO"}, {"O", "Segundo"}}, -kDia, 365 * kDia, QByteArray("\x00\xFF", 2))),
            "b_duplicado.p12");
        p12(ca.emito(emision({{"CN", "VENCIDO"}}, -2 * kDia, -kDia)), "c_vencido.p12");
        p12(ca.emito(emision({{"CN", "FUTURO"}}, kDia, 365 * kDia)), "d_futuro.p12");
        p12(ca.emito(emision({{"C", "UY"}, {"serialNumber", "RUC123456789012"}, {"CN", "CON RUT"}})), "e_rut.p12",
            "Certificado de firma");
        // This certificate and the next fall on opposite sides of a check made three hours ahead:
        // one starts in two hours and the other ends in two hours.
        p12(ca.emito(emision({{"CN", "EMPIEZA PRONTO"}}, 2 * kHora, 365 * kDia)), "f_empieza.p12");
        p12(ca.emito(emision({{"CN", "TERMINA PRONTO"}}, -kDia, 2 * kHora)), "g_termina.p12");
        ca.emito(emision({{"CN", "ACASO SIN CLAVE"}}))->pem(dir->filePath("h_sinclave.pem"), false);
    }
    static void TearDownTestSuite() { delete dir; }
    static QTemporaryDir *dir;
};
QTemporaryDir *AlmacenX509::dir = nullptr;

}  // namespace

TEST_F(AlmacenX509, LoadsByCommonNameAndKeepsNamesSerialRutAndIssuer)
{
    TX509Certificate c(dir->path());
    struct Caso {
        const char *nombre;
        bool carga;
        const char *organizacion, *serie, *serie_dec, *rut, *amigable;
    };
    // A failed load keeps the previous certificate's data.
    const Caso casos[] = {
        {"DUPLICADO", true, "Segundo", "00FF", "255", "", ""},
        {"VENCIDO", false, "Segundo", "00FF", "255", "", ""},
        {"NO EXISTE", false, "Segundo", "00FF", "255", "", ""},
        {"duplicado", false, "Segundo", "00FF", "255", "", ""},
        {"FUTURO", true, "", "0100", "256", "", ""},
        {"CON RUT", true, "", "0100", "256", "123456789012", "Certificado de firma"},
    };
    // One object goes through all the rows, so their order matters. DUPLICADO loads the second
    // file of that name; the expired, the unknown and the lower-case names then fail and must
    // still show Segundo. FUTURO loads although it starts tomorrow, so here an expired certificate
    // is refused and one not yet valid is not.
    for (const Caso &k : casos) {
        EXPECT_EQ(c.LoadByCommonName(k.nombre), k.carga) << k.nombre;
        EXPECT_EQ(c.Subject().Organization, k.organizacion) << k.nombre;
        EXPECT_EQ(c.SerialNumber(), k.serie) << k.nombre;
        // This is the certificate's serial, not the serialNumber attribute of the subject. For CON
        // RUT that attribute is RUC123456789012, which comes out through Rut() without its prefix,
        // while both serials stay at 0100.
        EXPECT_EQ(c.Subject().SerialNumber, k.serie) << k.nombre;
        EXPECT_EQ(c.SerialNumberDec(), k.serie_dec) << k.nombre;
        EXPECT_EQ(c.Rut(), k.rut) << k.nombre;
        EXPECT_EQ(c.Subject().FullName, k.amigable) << k.nombre;
        EXPECT_TRUE(c.HasPrivateKey()) << k.nombre;
    }
    EXPECT_EQ(c.Subject().CommonName, "CON RUT");
    EXPECT_EQ(c.Subject().Country, "UY");
    EXPECT_EQ(c.Issuer().CommonName, "AUTORIDAD DE PRUEBA");
    EXPECT_EQ(c.Issuer().FullName, "AUTORIDAD DE PRUEBA");
    EXPECT_EQ(c.Issuer().Organization, "Pruebas");
    EXPECT_EQ(c.Issuer().UniqueID, "CN=AUTORIDAD DE PRUEBA,O=Pruebas,C=UY");
    EXPECT_TRUE(c.ValidFrom() < QDateTime::currentDateTimeUtc() && QDateTime::currentDateTimeUtc() < c.ValidTo());
    EXPECT_FALSE(c.IsExpired());
    // A certificate without a key still loads by name, and the flag must drop from the true left
    // by the previous load.
    ASSERT_TRUE(c.LoadByCommonName("ACASO SIN CLAVE"));
    EXPECT_FALSE(c.HasPrivateKey());
}

TEST_F(AlmacenX509, NamesOfferedTakeTheValidityWindowThreeHoursAheadAndTheKeyFilterSorted)
{
    TX509Certificate c(dir->path());
    struct Caso {
        bool vigentes, pk;
        QStringList nombres;
    };
    // With the first flag set, dates are judged at now plus three hours: EMPIEZA PRONTO, starting
    // in two, is in; TERMINA PRONTO, ending in two, is out, as are FUTURO and VENCIDO. The second
    // flag drops ACASO SIN CLAVE. A repeated common name is listed once per certificate.
    const Caso casos[] = {
        {true, true, {"CON RUT", "DUPLICADO", "DUPLICADO", "EMPIEZA PRONTO"}},
        {true, false, {"ACASO SIN CLAVE", "CON RUT", "DUPLICADO", "DUPLICADO", "EMPIEZA PRONTO"}},
        {false, true, {"CON RUT", "DUPLICADO", "DUPLICADO", "EMPIEZA PRONTO", "FUTURO", "TERMINA PRONTO", "VENCIDO"}},
    };
    for (const Caso &k : casos) {
        EXPECT_EQ(c.nombres_para_elegir(k.vigentes, k.pk), k.nombres) << k.vigentes << k.pk;
    }
}

TEST(X509Datos, HexadecimalSerialsToDecimalAndTheSlashFormHelpers)
{
    struct Caso {
        const char *hex, *dec;
    };
    // The forty F digits are 2^160 - 1, too large for a 64-bit integer, so the conversion has to
    // work on digits of any length. An empty serial counts as 0, whereas an invalid digit gives an
    // empty result.
    const Caso casos[] = {
        {"0100", "256"},
        {"00FF", "255"},
        {"00", "0"},
        {"", "0"},
        {"ff", "255"},
        {"FFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFF", "1461501637330902918203684832716283019655932542975"},
        {"12G4", ""},
    };
    for (const Caso &c : casos)
        EXPECT_EQ(TX509Certificate::hex_a_decimal(c.hex), c.dec) << c.hex;
    // The number runs from RUC to the next slash or the end of the text, whatever its length. A
    // document with another prefix, such as CI, gives an empty result.
    EXPECT_EQ(TX509Certificate::rut_de("/C=UY/SN=RUC123456789012/CN=X"), "123456789012");
    EXPECT_EQ(TX509Certificate::rut_de("/C=UY/SN=RUC1234"), "1234");
    EXPECT_EQ(TX509Certificate::rut_de("/C=UY/SN=CI123/CN=X"), "");
    EXPECT_EQ(TX509Certificate::emisor_invertido("/C=UY/O=A/CN=B"), "CN=B,O=A,C=UY");
    // A slash or comma inside a value is escaped so that it cannot pass for a separator, and
    // spaces at either end are written as \20. The space inside the second value stays as it is.
    EXPECT_EQ(nombre_barra({{"C", "UY"}, {"O", "A/B, C"}, {"CN", " X "}}), "/C=UY/O=A\\/B\\, C/CN=\\20X\\20");
}

TEST(AlmacenImportacion, ImportOpensTheFileWithItsPasswordAndStoresItPrivately)
{
    QTemporaryDir dir;
    // Only the path is made here; the import has to create the folder, with the permissions
    // checked below.
    const QString almacen = dir.filePath("almacen");
    const auto emitido = AutoridadPrueba::comun().emito("IMPORTADO");
    emitido->p12(dir.filePath("importado.p12"), "secreta", "Firma de prueba");
    {
        QFile basura(dir.filePath("basura.p12"));
        basura.open(QIODevice::WriteOnly);
        basura.write("esto no es un certificado");
    }
    {  // a PKCS#12 with the certificate alone
        PKCS12 *p = PKCS12_create("secreta", nullptr, nullptr, emitido->cert, nullptr, 0, 0, 0, 0, 0);
        // Freeing the BIO closes the file, so its contents are complete before the import reads
        // it. Freeing the PKCS12 leaves the certificate alone, which still belongs to `emitido`.
        BIO *b = BIO_new_file(dir.filePath("solo_cert.p12").toLocal8Bit().constData(), "wb");
        i2d_PKCS12_bio(b, p);
        BIO_free(b);
        PKCS12_free(p);
    }
    struct Caso {
        const char *archivo, *clave, *error;
    };
    const Caso casos[] = {
        {"no_existe.p12", "secreta", "No se pudo leer el archivo de certificado no_existe.p12"},
        {"basura.p12", "secreta", "no es un certificado PKCS#12"},
        {"importado.p12", "otra", "La clave ingresada no abre el certificado importado.p12"},
        {"solo_cert.p12", "secreta", "no contiene la clave privada"},
    };
    // Each cause has its own message, so a wrong password is told apart from a file that is not
    // PKCS#12 at all. The failures come first so that the store can be checked as still empty
    // before the good import.
    for (const Caso &c : casos) {
        QString error;
        EXPECT_TRUE(importo_pkcs12(dir.filePath(c.archivo), c.clave, almacen, &error).isEmpty()) << c.archivo;
        EXPECT_TRUE(error.contains(c.error)) << error.toStdString();
    }
    EXPECT_TRUE(leo_certificados(almacen).isEmpty());

    QString error;
    const QString guardado = importo_pkcs12(dir.filePath("importado.p12"), "secreta", almacen, &error);
    ASSERT_FALSE(guardado.isEmpty()) << error.toStdString();
    // In Qt's permission bits the mask 0x0077 covers group and others, so neither may have access
    // to the folder.
    EXPECT_EQ(QFileInfo(almacen).permissions() & 0x0077, 0) << "carpeta";
    EXPECT_EQ(QFile::permissions(almacen), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadUser |
                                               QFile::WriteUser | QFile::ExeUser);
    // Qt reports the owner's rights twice, as Owner and as User, when the current user owns the
    // file. Unlike the folder, the file carries no execute right.
    EXPECT_EQ(QFile::permissions(guardado), QFile::ReadOwner | QFile::WriteOwner | QFile::ReadUser | QFile::WriteUser);
    // Listed without asking for the password; the key opens only with it.
    const QList<CertificadoAlmacen> lista = leo_certificados(almacen);
    ASSERT_EQ(lista.size(), 1);
    EXPECT_EQ(lista[0].nombre_comun, "IMPORTADO");
    EXPECT_EQ(lista[0].nombre_amigable, "Firma de prueba");
    EXPECT_TRUE(lista[0].tiene_clave_privada);
    EXPECT_TRUE(lista[0].clave_cifrada);
    // The three calls separate a missing password, a wrong one and the right one, so that a caller
    // can ask again with the proper message.
    EXPECT_EQ(leo_clave_privada(lista[0]).estado, ClavePrivadaAlmacen::FaltaClave);
    EXPECT_EQ(leo_clave_privada(lista[0], "otra").estado, ClavePrivadaAlmacen::ClaveIncorrecta);
    const ClavePrivadaAlmacen k = leo_clave_privada(lista[0], "secreta");
    EXPECT_EQ(k.estado, ClavePrivadaAlmacen::Ok);
    EXPECT_EQ(k.clave_der, emitido->clave_der());
    // The same file again goes in beside the first.
    EXPECT_TRUE(
        importo_pkcs12(dir.filePath("importado.p12"), "secreta", almacen, &error).endsWith("importado (2).p12"));
}
