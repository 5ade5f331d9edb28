#pragma once
#include <QString>

#include "core/registro.h"  // nombre_programa: the program name the services know
#include "platform/curl_cliente.h"

// The maker's web host. Its address comes from the per-user setting URL_WEB:
// "https://host[:port]" or "http://host[:port]"; a bare host name is taken as
// HTTPS. HTTPS certificates are verified. Empty = no services.
QString host_servicios_web();
// An address as host_servicios_web gives it: trimmed, without trailing "/",
// a bare host name taken as https.
QString normalizo_host_web(const QString &texto);
// host + ruta; empty when no host is configured.
QString url_servicio_web(const QString &ruta);
// What the user is told when no host is configured, and where he sets it.
QString texto_sin_servicios_web();

// Paths of the services.
QString ruta_ultima_actualizacion(const QString &programa);  // body: latest update number
QString ruta_actualizacion(const QString &programa, int n);  // body: update n, one statement a line
QString ruta_dll(const QString &nombre);
QString ruta_html(const QString &programa, const QString &archivo);
// clang-format off
QString ruta_ip();                                            // body: the external address
QString ruta_versiones(const QString &version);               // release notes, opened in the browser
QString ruta_fecha_oficializacion(const QString &nro_dna);   // body: yyyyMMdd
QString ruta_oficializacion();                               // POST of text lines
QString ruta_registro_manifiesto(const QString &nro_dna);    // XML of the manifest's registration
// clang-format on

// GET of a service path. Without a configured host nothing is sent and the
// answer has status 0 and an error text. `cancelado` is asked while the
// request runs (PedidoHttp::cancelado): a request run off the window's
// thread under its "Cancelar".
RespuestaHttp pido_servicio_web(const QString &ruta, int timeout_total_ms = 120000,
                                const std::function<bool()> &cancelado = {});
// GET of a service path only over HTTPS: with an "http://" host nothing is
// sent and the answer has status 0 and the reason (what the program applies
// without a person reading it, such as the security definitions).
RespuestaHttp pido_servicio_web_cifrado(const QString &ruta, int timeout_total_ms = 120000);
// POST of `cuerpo` to a service path; the same rule without a host.
RespuestaHttp envio_servicio_web(const QString &ruta, const QByteArray &cuerpo, const QByteArray &tipo_contenido,
                                 int timeout_total_ms = 120000, const std::function<bool()> &cancelado = {});
