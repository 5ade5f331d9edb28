// The store's certificates and the decrypted signing key are kept between
// sends, and read again as soon as the file they came from is rewritten.
#include <gtest/gtest.h>

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include "messaging/x509_certificate.h"
#include "messaging/x509_signer.h"
#include "platform/firma_xml.h"
#include "support/autoridad_prueba.h"
#include "support/dialogos_grabados.h"

namespace {

const QString kMensaje = "<DAE><Numero>1</Numero></DAE>";

// Writes `datos` over the file and gives it the modification time `cuando`.
void reescribo(const QString &ruta, const QByteArray &datos, const QDateTime &cuando)
{
    QFile f(ruta);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(datos);
    f.close();
    ASSERT_TRUE(f.open(QIODevice::ReadWrite));
    ASSERT_TRUE(f.setFileTime(cuando, QFileDevice::FileModificationTime));
}

QByteArray leo(const QString &ruta)
{
    QFile f(ruta);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

}  // namespace

TEST(FirmaClaveGuardada, TheStoreAndTheKeyAreReadAgainOnlyWhenTheFileChangesOrAnotherCertificateIsChosen)
{
    DialogosGrabados dialogos;  // no password is ever asked for: none typed
    QTemporaryDir dir;
    const QString ruta = dir.filePath("firma.p12");
    const auto primero = AutoridadPrueba::comun().emito("REPRESENTANTE");
    primero->p12(ruta);
    TX509Certificate cert(dir.path());
    TX509Signer firmador;
    ASSERT_TRUE(cert.LoadByCommonName("REPRESENTANTE"));
    firmador.AssignX509Certificate(&cert, true, false);
    QString error;
    EXPECT_TRUE(verifico_firma(firmador.SignXml(kMensaje).toUtf8(), {AutoridadPrueba::comun().pem()}, &error))
        << error.toStdString();

    // The file's bytes spoiled behind its unchanged size and time: neither
    // the listing nor the key is read again, so the next send signs.
    const QDateTime antes = QFileInfo(ruta).lastModified();
    reescribo(ruta, QByteArray(leo(ruta).size(), 'x'), antes);
    ASSERT_TRUE(cert.LoadByCommonName("REPRESENTANTE"));
    firmador.AssignX509Certificate(&cert, true, false);
    EXPECT_TRUE(verifico_firma(firmador.SignXml(kMensaje).toUtf8(), {AutoridadPrueba::comun().pem()}, &error))
        << error.toStdString();

    // Rewritten (same bytes, another time): the key is read again, and the
    // spoiled file cannot give it.
    reescribo(ruta, QByteArray(leo(ruta).size(), 'x'), antes.addSecs(5));
    EXPECT_THROW(firmador.SignXml(kMensaje), ErrorFirma);
    EXPECT_FALSE(cert.LoadByCommonName("REPRESENTANTE"));

    // A new certificate of the same name in its place signs with its own key
    // and carries its own certificate.
    QTemporaryDir otro_dir;
    const auto segundo = AutoridadPrueba::comun().emito("REPRESENTANTE");
    segundo->p12(otro_dir.filePath("nuevo.p12"));
    reescribo(ruta, leo(otro_dir.filePath("nuevo.p12")), antes.addSecs(10));
    ASSERT_TRUE(cert.LoadByCommonName("REPRESENTANTE"));
    EXPECT_EQ(cert.cargado()->der, segundo->cert_der());
    firmador.AssignX509Certificate(&cert, true, false);
    const QString firmado = firmador.SignXml(kMensaje);
    EXPECT_TRUE(verifico_firma(firmado.toUtf8(), {AutoridadPrueba::comun().pem()}, &error)) << error.toStdString();
    EXPECT_TRUE(firmado.contains(QString::fromLatin1(segundo->cert_der().toBase64().left(60))));

    // Another certificate chosen: its own key, not the one kept.
    const auto tercero = AutoridadPrueba::comun().emito("OTRO REPRESENTANTE");
    tercero->p12(dir.filePath("otro.p12"));
    TX509Certificate otro(dir.path());
    ASSERT_TRUE(otro.LoadByCommonName("OTRO REPRESENTANTE"));
    firmador.AssignX509Certificate(&otro, true, false);
    EXPECT_TRUE(firmador.SignXml(kMensaje).contains(QString::fromLatin1(tercero->cert_der().toBase64().left(60))));
}
