/*
 * Builds the addresses of the maker's web services and sends the requests to them. The ruta_
 * functions give paths with their variable parts percent-encoded, url_servicio_web puts the
 * configured host in front, and the pido_ and envio_ functions pass the result to http_ejecuto.
 * The host is asked of the setting on every call. With no host, an answer holding only an error
 * text comes back and http_ejecuto is not called.
 */
#include "core/servicios_web.h"

#include <QUrl>

#include "core/ajustes.h"
#include "core/registro.h"

QString host_servicios_web() { return normalizo_host_web(ajustes::URL_WEB.texto()); }

QString normalizo_host_web(const QString &texto)
{
    QString host = texto.trimmed();
    while (host.endsWith('/'))
        host.chop(1);
    if (!host.isEmpty() && !host.contains("://"))
        host = "https://" + host;
    return host;
}

QString url_servicio_web(const QString &ruta)
{
    const QString host = host_servicios_web();
    return host.isEmpty() ? QString() : host + ruta;
}

namespace {
// Encodes "/", "?", "&" and spaces too, so a value cannot alter the path or query around it: "A&B"
// becomes "A%26B". The result is plain ASCII, so fromLatin1 loses nothing.
QString codificado(const QString &valor) { return QString::fromLatin1(QUrl::toPercentEncoding(valor)); }
}  // namespace

QString ruta_ultima_actualizacion(const QString &programa) { return "/ws/update.exe?PROGRAMA=" + codificado(programa); }

QString ruta_actualizacion(const QString &programa, int n)
{
    // The program name goes upper-cased here, while ruta_ultima_actualizacion sends it as given.
    return "/ws/update.exe?PROGRAMA=" + codificado(programa.toUpper()) + "&Act=" + QString::number(n);
}

QString ruta_dll(const QString &nombre) { return "/DLL/" + codificado(nombre) + ".dll"; }

QString ruta_html(const QString &programa, const QString &archivo)
{
    return "/html/" + codificado(programa) + "/" + codificado(archivo);
}

QString ruta_ip() { return "/ws/update.exe/ip"; }

QString ruta_versiones(const QString &version) { return "/versiones/doveziruv/" + codificado(version) + "/"; }

QString ruta_fecha_oficializacion(const QString &nro_dna)
{
    return "/ws/ofimic.exe/fechaofi?NroDna=" + codificado(nro_dna);
}

QString ruta_oficializacion() { return "/ws/ofimic.exe/in"; }

QString ruta_registro_manifiesto(const QString &nro_dna) { return "/ws/afmtexml.exe?" + codificado(nro_dna); }

QString texto_sin_servicios_web()
{
    return "No está configurada la dirección de los servicios web del fabricante: se indica en Configuración › "
           "Configuración, página \"Servicios Web\", campo \"Servicios web del fabricante\"";
}

namespace {
RespuestaHttp sin_host()
{
    RespuestaHttp r;
    r.error = r.error_es = texto_sin_servicios_web();
    return r;
}
}  // namespace

RespuestaHttp pido_servicio_web(const QString &ruta, int timeout_total_ms, const std::function<bool()> &cancelado)
{
    const QString url = url_servicio_web(ruta);
    if (url.isEmpty())
        return sin_host();
    PedidoHttp p;
    p.url = url;
    p.timeout_total_ms = timeout_total_ms;
    p.cancelado = cancelado;
    return http_ejecuto(p);
}

RespuestaHttp pido_servicio_web_cifrado(const QString &ruta, int timeout_total_ms)
{
    const QString url = url_servicio_web(ruta);
    // An empty address passes this test on purpose: pido_servicio_web then answers that no host is
    // configured, instead of blaming the missing HTTPS. The scheme may be typed in any letter
    // case.
    if (!url.isEmpty() && !url.startsWith("https://", Qt::CaseInsensitive)) {
        RespuestaHttp r;
        r.error = r.error_es = "La dirección de los servicios web del fabricante " + host_servicios_web() +
                               " no usa HTTPS: esta descarga solo se hace por una conexión cifrada";
        return r;
    }
    return pido_servicio_web(ruta, timeout_total_ms);
}

RespuestaHttp envio_servicio_web(const QString &ruta, const QByteArray &cuerpo, const QByteArray &tipo_contenido,
                                 int timeout_total_ms, const std::function<bool()> &cancelado)
{
    const QString url = url_servicio_web(ruta);
    if (url.isEmpty())
        return sin_host();
    PedidoHttp p;
    p.url = url;
    p.metodo = "POST";
    p.cuerpo = cuerpo;
    p.tipo_contenido = tipo_contenido;
    p.timeout_total_ms = timeout_total_ms;
    p.cancelado = cancelado;
    return http_ejecuto(p);
}
