/*
 * Each public method builds only what is particular to its request; pido adds credentials, time
 * limits and the certificate check, runs it and records the outcome in the public fields. Its
 * `lanzo` argument decides whether a missing answer becomes an ErrorHttp or is left for the caller
 * to find in httpRes.
 */
#include "platform/https_client_xii.h"

#include <QUrl>

#include "platform/texto_http.h"

THttpsClientXII::THttpsClientXII() = default;

RespuestaHttp THttpsClientXII::pido(PedidoHttp p, bool lanzo)
{
    p.usuario = UserName;
    p.clave = Password;
    p.timeout_conexion_ms = timeout_conexion_ms;
    p.timeout_total_ms = timeout_total_ms;
    p.verificar_certificado = verificar_certificado;
    RespuestaHttp r = cliente_.ejecuto(p);
    httpRes = r.status;
    OutputStream = r.cuerpo;
    error = r.error_es;
    // The fields are set before throwing, so a caller that catches the exception can still read
    // them.
    if (r.status == 0 && lanzo)
        throw ErrorHttp(r.error_es.isEmpty() ? "No se obtuvo respuesta de " + p.url : r.error_es);
    return r;
}

QString THttpsClientXII::Get(const QString &AUrl)
{
    PedidoHttp p;
    p.url = AUrl;
    return pido(p, true).texto();
}

QString THttpsClientXII::Get(const QString &AUrl, QByteArray &Ms)
{
    // Cleared first because pido may throw, which would leave the caller with old content.
    Ms.clear();
    PedidoHttp p;
    p.url = AUrl;
    const RespuestaHttp r = pido(p, true);
    Ms = r.cuerpo;
    QString texto = lineas_crlf(r.cuerpo);
    // Only the returned text is changed; `Ms` keeps the bytes as received.
    texto.replace("ISO-8859-1", "UTF-8");
    return texto;
}

QString THttpsClientXII::Post(const QString &AUrl, const QByteArray &ASource)
{
    PedidoHttp p;
    p.url = AUrl;
    p.metodo = "POST";
    p.cuerpo = ASource;
    return texto_ansi(pido(p, false).cuerpo);
}

QString THttpsClientXII::Post(const QString &AUrl, const QStringList &ASource)
{
    QStringList pares;
    for (const QString &linea : ASource) {
        // Only the first "=" separates: "a=b=c" is sent as "a=b%3Dc", and a line "x" without one
        // as "x=".
        const qsizetype i = linea.indexOf('=');
        const QString nombre = i < 0 ? linea : linea.left(i), valor = i < 0 ? QString() : linea.mid(i + 1);
        pares << QString::fromLatin1(QUrl::toPercentEncoding(nombre) + "=" + QUrl::toPercentEncoding(valor));
    }
    PedidoHttp p;
    p.url = AUrl;
    p.metodo = "POST";
    p.cuerpo = pares.join('&').toLatin1();
    p.tipo_contenido = "application/x-www-form-urlencoded";
    return pido(p, false).texto();
}

QString THttpsClientXII::PostFile(const QString &AUrl, const QByteArray &ASource, const QString &FileName)
{
    PedidoHttp p;
    p.url = AUrl;
    p.metodo = "POST";
    p.partes = {ParteFormulario{"VERSIONDUA", ASource, FileName, {}}};
    return pido(p, true).texto();
}
