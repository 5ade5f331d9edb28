/*
 * Sends GET and POST requests through one private method, pido, which builds the request from the
 * public fields and runs it on the client's own ClienteCurl. Status, body and error of each
 * request overwrite those of the one before, so callers read them before the next call. Text goes
 * out and comes back in the 8-bit code page, except where a caller passes or takes raw bytes.
 */
#include "platform/https_client.h"

#include "platform/texto_http.h"

namespace {

// The field `n` (0 first) of a header line: fields end at ":" or "|", double
// quotes are dropped, blanks trimmed.
QString campo(const QString &linea, int n)
{
    // Quotes are removed before splitting, so they do not protect a separator: `"X-Id": "abc:def"`
    // gives "X-Id" for field 0 and "abc" for field 1.
    QString sin_comillas = linea;
    sin_comillas.remove('"');
    int actual = 0;
    QString t;
    for (const QChar c : sin_comillas) {
        if (c == ':' || c == '|') {
            if (actual == n)
                break;
            ++actual;
            continue;
        }
        if (actual == n)
            t += c;
    }
    // With fewer than `n` separators `actual` stays below `n`, and the result is null.
    return actual == n ? t.trimmed() : QString();
}

}  // namespace

THttpsClient::THttpsClient() { seteo_proxy(); }

void THttpsClient::seteo_proxy()
{
    // A proxy address that is already set wins over the user's settings.
    if (!proxy.host.trimmed().isEmpty())
        return;
    const ProxyHttp p = leo_proxy_usuario();
    if (!p.host.trimmed().isEmpty())
        proxy = p;
}

QString THttpsClient::OutputString() const { return texto_ansi(OutputStream); }

EncabezadosHttp THttpsClient::encabezados() const
{
    EncabezadosHttp e;
    if (!SoapAction.isEmpty())
        e.append({"SOAPAction", SoapAction.toUtf8()});
    if (!Authorization.isEmpty())
        e.append({"Authorization", Authorization.toUtf8()});
    for (const QString &linea : Headers) {
        const QString nombre = campo(linea, 0);
        // A line without a name is skipped; a name without a value is added with an empty value.
        if (!nombre.isEmpty())
            e.append({nombre.toUtf8(), campo(linea, 1).toUtf8()});
    }
    return e;
}

QString THttpsClient::pido(const QByteArray &metodo, const QString &url, const QByteArray &cuerpo)
{
    PedidoHttp p;
    p.url = url;
    p.metodo = metodo;
    p.cuerpo = cuerpo;
    p.encabezados = encabezados();
    p.usuario = UserName;
    p.clave = Password;
    p.timeout_conexion_ms = timeout_ms;
    p.timeout_total_ms = timeout_ms;
    p.usar_proxy = false;  // this client's own proxy only
    p.proxy_propio = proxy;
    p.verificar_certificado = verificar_certificado;
    const RespuestaHttp r = cliente_.ejecuto(p);
    httpRes = r.status;
    OutputStream = r.cuerpo;
    error = r.error_es;
    return texto_ansi(r.cuerpo);
}

QString THttpsClient::Get(const QString &AUrl) { return pido("GET", AUrl, {}); }

QString THttpsClient::Get(const QString &AUrl, QByteArray &Ms)
{
    const QString t = pido("GET", AUrl, {});
    Ms = OutputStream;
    return t;
}

QString THttpsClient::Post(const QString &AUrl, const QStringList &ASource)
{
    QByteArray cuerpo;
    // The lines "a" and "b" give "a\r\nb\r\n"; an empty list gives an empty body.
    for (const QString &l : ASource)
        cuerpo += bytes_ansi(l) + "\r\n";
    return pido("POST", AUrl, cuerpo);
}

// The bytes go out unchanged, with no CR LF added.
QString THttpsClient::Post(const QString &AUrl, const QByteArray &ASource) { return pido("POST", AUrl, ASource); }

QString THttpsClient::Post(const QString &AUrl, const QString &Source)
{
    return pido("POST", AUrl, bytes_ansi(Source) + "\r\n");
}
