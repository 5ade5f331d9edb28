#pragma once
// HTTP(S) and SMTP client over libcurl.
#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>

#include <functional>
#include <optional>

// HTTP(S) and SMTP over libcurl: the one client of the program.
// Transport errors never throw: a request that got no answer gives status 0
// and the reason in `error`.

using EncabezadosHttp = QList<QPair<QByteArray, QByteArray>>;

// Proxy of the requests (empty host = no proxy).
struct ProxyHttp {
    enum Autenticacion { Ninguna = 0, Basica = 1, Digest = 2, Ntlm = 3 };
    QString host;
    int port = 0;        // 0 = the scheme's default (1080)
    int auth = Ninguna;  // Ninguna sends no credentials; any other value: libcurl's default method
    QString user;
    QString pass;
};

// The per-user proxy settings, shared by the programs of the organisation:
// QSettings (user scope) of the application's organisation and "Proxy",
// values HOST (text), PORT (integer), AUTENTICATION (integer, as above),
// USER and PASS (text). Reading creates the missing values empty or 0.
// Without an organisation name there are no settings and no proxy.
ProxyHttp leo_proxy_usuario();
void grabo_proxy_usuario(const ProxyHttp &proxy);

// Every request that uses the proxy reads the settings above at the moment it
// starts, unless a proxy was set for the process here; setting one with an
// empty host goes back to the settings.
void fijo_proxy(const ProxyHttp &proxy);
// The proxy the next request would use.
ProxyHttp doy_proxy();

// What every HTTP request of the process obeys, whatever its caller asks:
// the program gives it from its settings (fijo_ajustes_http at start-up);
// without a source, the defaults below.
struct AjustesHttp {
    // clang-format off
    int limite_total_s = 600;           // the whole request, connection included; 0 = none
    int limite_lento_s = 300;           // ended after this long with less than a byte a second; 0 = none
    bool verificar_certificado = true;  // false accepts any server certificate
    QString archivo_ca;                 // CA certificates (PEM) trusted besides the system's; empty = none
    // Where the user sets each limit, as the messages of a request ended by
    // it name it (a caption and its page); empty: not named.
    QString donde_limite_total, donde_limite_lento;
    // clang-format on
};
// The source is asked as each request starts (from the thread that runs
// it), so a changed setting reaches the next request. An empty function goes
// back to the defaults.
void fijo_ajustes_http(std::function<AjustesHttp()> fuente);
AjustesHttp doy_ajustes_http();

// One part of a multipart/form-data body.
struct ParteFormulario {
    QByteArray nombre;
    QByteArray datos;
    QString archivo;  // file name announced for the part; empty = a plain field
    QByteArray tipo;  // content type of the part; empty = libcurl's default
};

struct PedidoHttp {
    QString url;
    // clang-format off
    QByteArray metodo = "GET";        // GET, POST, PUT, DELETE, ...
    QByteArray cuerpo;                // body of POST/PUT
    QByteArray tipo_contenido;        // Content-Type of the body
    QList<ParteFormulario> partes;    // when not empty: multipart/form-data body
    EncabezadosHttp encabezados;      // extra request headers
    QByteArray agente;                // User-Agent; empty = none sent
    QString usuario, clave;           // server authentication, when it asks
    int timeout_conexion_ms = 15000;  // 0 = libcurl's default
    int timeout_total_ms = 0;         // a shorter limit than the process's; 0 = the process's (AjustesHttp)
    bool usar_proxy = true;           // the process-wide proxy
    ProxyHttp proxy_propio;           // when its host is not empty: this proxy in place of the process-wide one
    QString archivo_ca;               // CA certificates trusted besides the system's and the process's
    // clang-format on
    // false accepts any server certificate; so does the process's setting.
    bool verificar_certificado = true;
    // Asked while the request runs (from the thread that runs it); true ends
    // it at once with status 0 and error_es "Envío cancelado por el usuario.".
    std::function<bool()> cancelado;
    // Redirects are followed, never from https to plain http.
    bool seguir_redirecciones = true;
    // false: a redirect to another server (another scheme, host or port)
    // ends the request unanswered (a request that carries a credential in a
    // header of its own, which libcurl would hand to any server).
    bool redireccion_a_otro_servidor = true;
    // An answer whose body is larger ends the request unanswered, read no
    // further; 0 = no limit.
    qint64 limite_respuesta = kLimiteRespuesta;
    // When set, these settings in place of the process's (a test of settings
    // not saved yet).
    std::optional<AjustesHttp> ajustes;

    static constexpr qint64 kLimiteRespuesta = 8 * 1024 * 1024;
};

struct RespuestaHttp {
    int status = 0;     // 0 when no answer came
    QByteArray cuerpo;  // raw body
    EncabezadosHttp encabezados;
    QString error;        // transport error text; empty when an answer came
    int codigo_curl = 0;  // libcurl's code of a transport error
    // What failed, in Spanish, naming the server; empty when an answer came.
    QString error_es;
    bool ok() const { return status >= 200 && status < 300; }
    // First answer header of that name (any letter case); empty when none.
    QByteArray encabezado(const QByteArray &nombre) const;
    // The charset declared in Content-Type (lower case); empty when none.
    QByteArray juego_caracteres() const;
    // Body decoded with the declared charset; UTF-8 when none is declared or
    // it is unknown.
    QString texto() const;
};

// An easy handle kept for a series of requests (connections are reused).
class ClienteCurl {
public:
    ClienteCurl();
    ~ClienteCurl();
    ClienteCurl(const ClienteCurl &) = delete;
    ClienteCurl &operator=(const ClienteCurl &) = delete;

    RespuestaHttp ejecuto(const PedidoHttp &pedido);

    // Shorthands with the defaults of PedidoHttp plus these settings.
    RespuestaHttp get(const QString &url);
    RespuestaHttp post(const QString &url, const QByteArray &cuerpo, const QByteArray &tipo_contenido);

    QByteArray agente;
    EncabezadosHttp encabezados;
    int timeout_conexion_ms = 15000;
    int timeout_total_ms = 0;  // as PedidoHttp's

private:
    void *h_ = nullptr;
};

// One request on a new handle; a time limit of 0 is the process's.
RespuestaHttp http_ejecuto(const PedidoHttp &pedido);
RespuestaHttp http_get(const QString &url, int timeout_total_ms = 0);
RespuestaHttp http_post(const QString &url, const QByteArray &cuerpo, const QByteArray &tipo_contenido,
                        int timeout_total_ms = 0);

// SMTP connection test: connects, greets, negotiates TLS as the mode says,
// logs in when a user is given, and leaves. The server certificate is
// verified in both TLS modes.
enum class ModoSmtp {
    Plano = 0,        // no TLS
    StartTls = 1,     // STARTTLS required
    TlsImplicito = 2  // TLS from the first byte (port 465)
};
struct ResultadoSmtp {
    bool ok = false;
    QString error;  // what failed, in Spanish, with the cause when known
};
ResultadoSmtp pruebo_smtp(const QString &host, int port, const QString &usuario, const QString &clave, ModoSmtp modo,
                          int timeout_ms = 20000, const QString &archivo_ca = {});
