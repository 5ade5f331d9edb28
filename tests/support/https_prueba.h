#pragma once
#include <QString>
#include <QTemporaryDir>
#include <memory>

#include "support/servidor_http.h"

// A local HTTPS server with a self-signed certificate that the user's setting
// HTTPS_CA trusts while it lives (the setting is cleared at the end).
class HttpsConfiable {
public:
    HttpsConfiable();
    ~HttpsConfiable();
    HttpsConfiable(const HttpsConfiable &) = delete;
    HttpsConfiable &operator=(const HttpsConfiable &) = delete;

    CertificadoPrueba cert;
    QTemporaryDir dir;
    QString ca;  // the certificate as a CA file
    std::unique_ptr<ServidorHttp> srv;
};
