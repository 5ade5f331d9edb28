/*
 * Writes the generated certificate out as a CA file, starts a TLS server with it and points
 * HTTPS_CA at that file until destruction.
 */
#include "support/https_prueba.h"

#include <gtest/gtest.h>
#include <QFile>

#include "core/ajustes.h"

HttpsConfiable::HttpsConfiable() : cert(genero_certificado_prueba()), ca(dir.filePath("ca.pem"))
{
    QFile f(ca);
    EXPECT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(cert.pem);
    // Closed before the setting names it, so readers find the whole certificate.
    f.close();
    srv = std::make_unique<ServidorHttp>(cert);
    ajustes::HTTPS_CA.grabo_texto(ca);
}

HttpsConfiable::~HttpsConfiable() { ajustes::HTTPS_CA.grabo_texto({}); }
