#pragma once
// HTTP client of the manifest query and similar requests.
#include <QByteArray>
#include <QString>
#include <QStringList>

#include "platform/curl_cliente.h"

// HTTP client of the manifest query and similar requests. No operation ever
// throws: a request without answer leaves httpRes at 0 and the reason in
// `error`; callers test httpRes for 200. The proxy comes from the per-user
// proxy settings (platform/curl_cliente.h: HOST, PORT, AUTENTICATION 0 none,
// 1 basic, 2 digest, 3 NTLM, USER, PASS). Time limits and certificate checks
// follow the process's settings (AjustesHttp).
class THttpsClient {
public:
    THttpsClient();  // reads the proxy settings

    QString UserName, Password;
    QString SoapAction;     // sent as "SOAPAction" when not empty
    QString Authorization;  // sent as "Authorization" when not empty
    // Extra headers, one a line: name, ":", value. The value ends at a further
    // ":" or "|"; double quotes are dropped; both parts trimmed.
    QStringList Headers;
    int httpRes = 0;
    QByteArray OutputStream;  // the last answer body
    QString OutputString() const;
    QString error;  // the last transport failure, in Spanish

    ProxyHttp proxy;                    // the proxy of this client (empty host: none)
    int timeout_ms = 300000;            // shortens the process's limits, never lengthens them
    bool verificar_certificado = true;  // false accepts any certificate (so does the process's setting)

    // Reads the proxy settings while the client has no proxy address.
    void seteo_proxy();

    // GET; the body read in the 8-bit code page.
    QString Get(const QString &AUrl);
    QString Get(const QString &AUrl, QByteArray &Ms);
    // POST of the lines, each followed by CR LF, in the 8-bit code page.
    QString Post(const QString &AUrl, const QStringList &ASource);
    QString Post(const QString &AUrl, const QByteArray &ASource);
    // POST of the text followed by CR LF, in the 8-bit code page.
    QString Post(const QString &AUrl, const QString &Source);

    // The request headers the client adds (SOAPAction, Authorization, Headers).
    EncabezadosHttp encabezados() const;

private:
    QString pido(const QByteArray &metodo, const QString &url, const QByteArray &cuerpo);
    ClienteCurl cliente_;
};
