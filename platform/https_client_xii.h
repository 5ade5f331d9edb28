#pragma once
// HTTP client of the program's own web requests.
#include <QByteArray>
#include <QString>
#include <QStringList>

#include "platform/curl_cliente.h"
#include "platform/error_http.h"

// A small HTTP client for the program's own web requests (update check, text
// templates, security definitions). Get and PostFile throw ErrorHttp when no
// answer comes; an HTTP error status is no error: it arrives in httpRes with
// its body. The two Post never throw: after a transport failure httpRes is 0,
// OutputStream empty and the result empty.
class THttpsClientXII {
public:
    THttpsClientXII();

    QString UserName, Password;  // answered when the server asks for authentication
    int httpRes = 0;             // status of the last request (0: no answer)
    QByteArray OutputStream;     // the last answer body as received
    QString error;               // the last transport failure, in Spanish; empty after an answer

    int timeout_conexion_ms = 600000;
    int timeout_total_ms = 0;           // 0: the process's limit (AjustesHttp); a shorter one may be given
    bool verificar_certificado = true;  // false accepts any certificate (so does the process's setting)

    // The body decoded with the declared charset (UTF-8 when none).
    QString Get(const QString &AUrl);
    // `Ms` receives the body; returns it read as text lines (a BOM honoured,
    // else the 8-bit code page), each followed by CR LF, with every
    // "ISO-8859-1" replaced by "UTF-8".
    QString Get(const QString &AUrl, QByteArray &Ms);
    // POST of the bytes; the answer read in the 8-bit code page.
    QString Post(const QString &AUrl, const QByteArray &ASource);
    // POST of the lines as a form (each "name=value", URL-encoded); the answer
    // decoded with the declared charset.
    QString Post(const QString &AUrl, const QStringList &ASource);
    // A multipart form with one file part "VERSIONDUA".
    QString PostFile(const QString &AUrl, const QByteArray &ASource, const QString &FileName);

private:
    RespuestaHttp pido(PedidoHttp p, bool lanzo);
    ClienteCurl cliente_;
};
