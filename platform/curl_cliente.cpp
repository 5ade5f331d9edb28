/*
 * Performs the program's HTTP requests and its SMTP connection test through a libcurl that is
 * loaded on first use. A request enters as a PedidoHttp, directly or through the get and post
 * shorthands, and ejecuto turns it into options on a reusable handle, runs it and fills a
 * RespuestaHttp. Callbacks collect body and headers and may stop the transfer; they leave a mark
 * that explico_falla later reads to word the reason in Spanish. The proxy and the HTTP settings
 * are process-wide, each behind its own mutex.
 */
#include "platform/curl_cliente.h"

#include <curl/curl.h>
#include <QCoreApplication>
#include <QFile>
#include <QMutex>
#include <QMutexLocker>
#include <QSettings>
#include <QStringDecoder>
#include <QUrl>
#include <algorithm>
#include <cerrno>
#include <mutex>

#include "platform/ajustes_privados.h"
#include "platform/archivos_protegidos.h"
#include "platform/biblioteca_c.h"

namespace {

// libcurl is opened the first time a client is made, not when the program
// starts: a session that sends nothing never maps it, nor the many libraries
// it needs. Its functions are reached through these pointers.
struct LibCurl {
    // Each pointer takes its exact type from curl's header, so calls through it are checked like
    // direct ones. They are null until resuelvo has filled them.
    decltype(&::curl_global_init) global_init = nullptr;
    decltype(&::curl_easy_cleanup) easy_cleanup = nullptr;
    decltype(&::curl_easy_getinfo) easy_getinfo = nullptr;
    decltype(&::curl_easy_init) easy_init = nullptr;
    decltype(&::curl_easy_perform) easy_perform = nullptr;
    decltype(&::curl_easy_reset) easy_reset = nullptr;
    decltype(&::curl_easy_setopt) easy_setopt = nullptr;
    decltype(&::curl_easy_strerror) easy_strerror = nullptr;
    decltype(&::curl_mime_addpart) mime_addpart = nullptr;
    decltype(&::curl_mime_data) mime_data = nullptr;
    decltype(&::curl_mime_filename) mime_filename = nullptr;
    decltype(&::curl_mime_free) mime_free = nullptr;
    decltype(&::curl_mime_init) mime_init = nullptr;
    decltype(&::curl_mime_name) mime_name = nullptr;
    decltype(&::curl_mime_type) mime_type = nullptr;
    decltype(&::curl_slist_append) slist_append = nullptr;
    decltype(&::curl_slist_free_all) slist_free_all = nullptr;
    QString error;  // why it could not be opened; empty when it was

    // Passes each pointer together with its exported name to the resolver r. A function added to
    // the fields above needs its line here too, or its pointer stays null.
    template <class R>
    void resuelvo(R r)
    {
        r(global_init, "curl_global_init");
        r(easy_cleanup, "curl_easy_cleanup");
        r(easy_getinfo, "curl_easy_getinfo");
        r(easy_init, "curl_easy_init");
        r(easy_perform, "curl_easy_perform");
        r(easy_reset, "curl_easy_reset");
        r(easy_setopt, "curl_easy_setopt");
        r(easy_strerror, "curl_easy_strerror");
        r(mime_addpart, "curl_mime_addpart");
        r(mime_data, "curl_mime_data");
        r(mime_filename, "curl_mime_filename");
        r(mime_free, "curl_mime_free");
        r(mime_init, "curl_mime_init");
        r(mime_name, "curl_mime_name");
        r(mime_type, "curl_mime_type");
        r(slist_append, "curl_slist_append");
        r(slist_free_all, "curl_slist_free_all");
    }
};

const LibCurl &lib_curl()
{
    // Made once, by the first thread that asks (a static's initialisation);
    // the client's message says which client could not start.
    static BibliotecaC<LibCurl> biblioteca(QStringLiteral("curl"), 4, QString());
    // curl_global_init runs inside this initialisation, so it is done once and before a handle can
    // exist. When the library did not open it is skipped, and callers must look at `error` before
    // using a pointer.
    static const LibCurl &c = [] -> const LibCurl & {
        const LibCurl &t = biblioteca.tabla();
        if (t.error.isEmpty())
            t.global_init(CURL_GLOBAL_DEFAULT);
        return t;
    }();
    return c;
}

// Why a client of `que` ("HTTP", "SMTP") could not start.
QString sin_biblioteca(const char *que)
{
    // An empty error means the library did open and it was easy_init that gave no handle, so the
    // two cases get different texts.
    const QString error = lib_curl().error;
    return error.isEmpty() ? QString("No se pudo iniciar el cliente ") + que
                           : QString("No se pudo cargar la biblioteca del cliente ") + que + " (libcurl): " + error;
}

QMutex &mutex_proxy()
{
    // A local static is built on first use, so the mutex is ready even if another file's static
    // initialisation asks for it.
    static QMutex m;
    return m;
}
// The proxy set for the process; an empty host means "read the settings".
ProxyHttp &proxy_global()
{
    static ProxyHttp p;
    return p;
}

QMutex &mutex_ajustes()
{
    static QMutex m;
    return m;
}
std::function<AjustesHttp()> &fuente_ajustes()
{
    // Empty until fijo_ajustes_http gives it a function. Use it with mutex_ajustes held.
    static std::function<AjustesHttp()> f;
    return f;
}

// These are the names under which the values are stored in the user's settings. Keep their
// spelling: under a changed name, values already saved would no longer be found.
const char *const kClaveHost = "HOST";
const char *const kClavePuerto = "PORT";
const char *const kClaveAutenticacion = "AUTENTICATION";
const char *const kClaveUsuario = "USER";
const char *const kClaveClave = "PASS";

// The body of an answer as it arrives, up to its limit.
struct CuerpoRecibido {
    // Points at the answer's own body, which must outlive the transfer.
    QByteArray *datos;
    qint64 limite = 0;  // 0 = none
    // Tells explico_falla that the stop was ours, since libcurl reports it as a plain write error.
    bool excedido = false;
};

size_t escribo_cuerpo(char *datos, size_t tam, size_t n, void *destino)
{
    auto *c = static_cast<CuerpoRecibido *>(destino);
    const size_t largo = tam * n;
    // The check comes before the append, so the body never grows past the limit: with a limit of
    // 1000 and 900 bytes held, a block of 100 is kept and one of 101 ends the transfer. This
    // covers answers that announce no size.
    if (c->limite > 0 && c->datos->size() + qint64(largo) > c->limite) {
        // Any other count than the one given ends the transfer.
        c->excedido = true;
        return 0;
    }
    c->datos->append(datos, qsizetype(largo));
    return largo;
}

// Reports everything as taken, so the transfer goes on. Without a write function libcurl would
// print the data to standard output.
size_t descarto(char *, size_t tam, size_t n, void *) { return tam * n; }

// Progress callback of a cancellable request: non-zero ends the transfer.
int pregunto_cancelado(void *datos, curl_off_t, curl_off_t, curl_off_t, curl_off_t)
{
    // Points at the request's own `cancelado`, which has to live until easy_perform returns.
    // Stopping from here yields CURLE_ABORTED_BY_CALLBACK, which explico_falla words as a
    // cancellation by the user.
    const auto *cancelado = static_cast<const std::function<bool()> *>(datos);
    return (*cancelado)() ? 1 : 0;
}

// The headers of an answer as they arrive, and the redirects it may follow.
struct EncabezadosRecibidos {
    EncabezadosHttp *lista;
    CURL *h = nullptr;
    bool a_otro_servidor = true;  // a redirect may go to another server
    // Kept from the status line, because a Location header matters here just for a 3xx answer.
    int status = 0;               // of the answer whose headers arrive
    QString otro_servidor;        // where a redirect refused went
};

int puerto_de(const QUrl &u) { return u.port(u.scheme().compare("https", Qt::CaseInsensitive) == 0 ? 443 : 80); }

size_t escribo_encabezado(char *datos, size_t tam, size_t n, void *destino)
{
    auto *e = static_cast<EncabezadosRecibidos *>(destino);
    // libcurl calls this once per complete header line, the status line and the closing blank line
    // included. Returning another count than tam * n aborts the transfer.
    const QByteArray linea = QByteArray(datos, qsizetype(tam * n)).trimmed();
    // A new status line (redirect, 100 Continue) starts the headers again.
    if (linea.startsWith("HTTP/")) {
        // After a chain of redirects the list therefore holds the headers of the last answer,
        // without leftovers from the earlier ones.
        e->lista->clear();
        // "HTTP/1.1 302 Found" gives 302. If the second word is missing, value(1) is empty and the
        // status becomes 0.
        e->status = linea.split(' ').value(1).toInt();
    }
    const qsizetype p = linea.indexOf(':');
    if (p <= 0)
        return tam * n;
    const QByteArray nombre = linea.left(p).trimmed(), valor = linea.mid(p + 1).trimmed();
    e->lista->append({nombre, valor});
    // libcurl follows a redirect once its headers are read: one to another
    // server (another scheme, host or port) is stopped here, before the
    // request goes there.
    if (!e->a_otro_servidor && e->status >= 300 && e->status < 400 &&
        nombre.compare("Location", Qt::CaseInsensitive) == 0) {
        char *actual = nullptr;
        // This is the address of the request being answered, so in a chain each hop is compared
        // with the one just before it.
        lib_curl().easy_getinfo(e->h, CURLINFO_EFFECTIVE_URL, &actual);
        const QUrl desde(QString::fromUtf8(actual));
        const QUrl hacia = desde.resolved(QUrl(QString::fromUtf8(valor)));
        if (hacia.host().compare(desde.host(), Qt::CaseInsensitive) != 0) {
            e->otro_servidor = hacia.host();
            return 0;
        }
        if (hacia.scheme().compare(desde.scheme(), Qt::CaseInsensitive) != 0 || puerto_de(hacia) != puerto_de(desde)) {
            e->otro_servidor =
                hacia.scheme().toLower() + "://" + hacia.host() + ":" + QString::number(puerto_de(hacia));
            return 0;
        }
    }
    return tam * n;
}

// The proxy of a request applied to a handle.
void aplico_proxy(CURL *h, bool usar, const ProxyHttp &propio = {})
{
    // The request's own proxy wins whenever it names a host, even with `usar` false. Otherwise
    // `usar` decides between the configured proxy and a direct connection.
    const ProxyHttp p = !propio.host.trimmed().isEmpty() ? propio : usar ? doy_proxy() : ProxyHttp();
    const QByteArray host = p.host.trimmed().toUtf8();
    // An empty proxy also keeps the environment's proxy variables out.
    lib_curl().easy_setopt(h, CURLOPT_PROXY, host.constData());
    if (host.isEmpty())
        return;
    // easy_setopt is variadic and reads a long here, so the int has to be converted. Without a
    // port, libcurl takes the one in the host text or its default.
    if (p.port > 0)
        lib_curl().easy_setopt(h, CURLOPT_PROXYPORT, long(p.port));
    // A password without a user is not sent, nor are credentials when the method is Ninguna.
    if (p.auth != ProxyHttp::Ninguna && !p.user.isEmpty()) {
        // libcurl copies the texts.
        const QByteArray u = p.user.toUtf8(), c = p.pass.toUtf8();
        lib_curl().easy_setopt(h, CURLOPT_PROXYUSERNAME, u.constData());
        lib_curl().easy_setopt(h, CURLOPT_PROXYPASSWORD, c.constData());
    }
    switch (p.auth) {
    case ProxyHttp::Ninguna:
        break;
    case ProxyHttp::Basica:
        lib_curl().easy_setopt(h, CURLOPT_PROXYAUTH, long(CURLAUTH_BASIC));
        break;
    case ProxyHttp::Digest:
        lib_curl().easy_setopt(h, CURLOPT_PROXYAUTH, long(CURLAUTH_DIGEST));
        break;
    case ProxyHttp::Ntlm:
        lib_curl().easy_setopt(h, CURLOPT_PROXYAUTH, long(CURLAUTH_NTLM));
        break;
    // The number comes from stored settings and may be none of the known ones; libcurl's default
    // method then stays in force.
    default:
        break;
    }
}

QString texto_error(CURLcode rc, const char *buffer)
{
    // libcurl does not write a detailed text for every failure. The buffer starts out empty, so in
    // that case the code's general description is used.
    QString t = QString::fromUtf8(buffer).trimmed();
    if (t.isEmpty())
        t = QString::fromUtf8(lib_curl().easy_strerror(rc));
    return t;
}

// The operating system's reason for a failed connection, in Spanish.
QString causa_conexion(long errno_so)
{
    // These texts suit the mail test, as the refused case shows, so texto_error_http tests
    // ECONNREFUSED by itself. An unlisted number gives an empty text, and the caller then leaves
    // the cause out.
    switch (errno_so) {
    case ECONNREFUSED:
        return QStringLiteral("el servidor rechazó la conexión (no hay un servicio de correo en ese puerto)");
    case ETIMEDOUT:
        return QStringLiteral("el servidor no respondió a tiempo");
    case EHOSTUNREACH:
    case ENETUNREACH:
        return QStringLiteral("no hay ruta de red hasta el servidor");
    case ECONNRESET:
        return QStringLiteral("el servidor cortó la conexión");
    default:
        return {};
    }
}

// What failed in the SMTP test, said in Spanish, with the cause when known.
QString texto_error_smtp(CURLcode rc, long errno_so, const QString &servidor)
{
    switch (rc) {
    case CURLE_COULDNT_RESOLVE_HOST:
        return "No se encontró el servidor " + servidor + ": el nombre no existe o no hay conexión a la red";
    case CURLE_COULDNT_CONNECT: {
        const QString causa = causa_conexion(errno_so);
        return "No se pudo conectar con el servidor " + servidor + (causa.isEmpty() ? QString() : ": " + causa);
    }
    case CURLE_OPERATION_TIMEDOUT:
        return "El servidor " + servidor + " no respondió a tiempo";
    case CURLE_LOGIN_DENIED:
        return "El servidor " + servidor + " rechazó el usuario o la contraseña";
    // Arises when pruebo_smtp demands STARTTLS and the server does not offer it.
    case CURLE_USE_SSL_FAILED:
        return "El servidor " + servidor +
               " no ofrece conexión segura (STARTTLS); desmarque \"Validar E-Mail\" o use el puerto de TLS (465)";
    case CURLE_PEER_FAILED_VERIFICATION:
        return "El certificado del servidor " + servidor +
               " no es válido para ese nombre o no lo firmó una autoridad de confianza";
    case CURLE_SSL_CONNECT_ERROR:
        return "Falló la conexión segura (TLS) con el servidor " + servidor +
               ": el puerto no habla TLS o el servidor no acepta la negociación";
    // Three codes share one text: whether nothing came or reading or writing failed, the user sees
    // a connection that was cut.
    case CURLE_GOT_NOTHING:
    case CURLE_RECV_ERROR:
    case CURLE_SEND_ERROR:
        return "El servidor " + servidor + " cortó la conexión";
    case CURLE_WEIRD_SERVER_REPLY:
        return "El servidor " + servidor + " no respondió como un servidor de correo (SMTP)";
    // Codes without a text of their own keep their number, so the failure can still be identified.
    default:
        return "Falló la comunicación con el servidor " + servidor + " (error " + QString::number(int(rc)) + ")";
    }
}

QString servidor_de(const QString &url)
{
    const QUrl u(url);
    return u.host().isEmpty() ? url : u.host() + (u.port() > 0 ? ":" + QString::number(u.port()) : QString());
}

// Which limit ended a request that timed out.
enum class Limite { Conexion, Total, Lento };

// What a time-out says: the limit that ended the request, how long it is,
// and where the user sets it (`donde`; empty: the request's own limit).
QString texto_limite(Limite limite, const QString &servidor, int segundos, const QString &donde)
{
    const QString tiempo = QString::number(segundos) + (segundos == 1 ? " segundo" : " segundos");
    const QString ajuste = donde.isEmpty() ? QString() : " (" + donde + ")";
    switch (limite) {
    case Limite::Total:
        // Without a place to point the user to, the limit is described as belonging to this query.
        return "El servidor " + servidor + " no terminó de responder dentro del tiempo límite de " + tiempo +
               (donde.isEmpty() ? QString(" de esta consulta") : ajuste) + "; se canceló la solicitud";
    case Limite::Lento:
        return "El servidor " + servidor + " dejó de responder: pasaron " + tiempo + " sin recibir datos" + ajuste +
               "; se canceló la solicitud";
    // Leaves the switch for the return below, which also gives the function a value on every path.
    // `donde` is not used for this limit.
    case Limite::Conexion:
        break;
    }
    return "No se pudo conectar con el servidor " + servidor + ": no aceptó la conexión dentro del límite de " +
           tiempo + " para conectar";
}

// What failed in an HTTP request, said in Spanish, naming the server.
QString texto_error_http(CURLcode rc, long errno_so, const QString &url)
{
    const QString servidor = servidor_de(url);
    switch (rc) {
    case CURLE_COULDNT_RESOLVE_HOST:
        return "No se encontró el servidor " + servidor + ": el nombre no existe o no hay conexión a la red";
    case CURLE_COULDNT_RESOLVE_PROXY:
        return "No se encontró el proxy configurado para conectar con " + servidor;
    case CURLE_COULDNT_CONNECT:
        if (errno_so == ECONNREFUSED)
            return "No se pudo conectar con el servidor " + servidor + ": rechazó la conexión";
        return "No se pudo conectar con el servidor " + servidor;
    case CURLE_OPERATION_TIMEDOUT:
        // A general text without the limit; explico_falla deals with time-outs earlier, where it
        // can tell which limit ran out.
        return "El servidor " + servidor + " no respondió a tiempo";
    case CURLE_PEER_FAILED_VERIFICATION:
        return "El certificado del servidor " + servidor +
               " no es válido para ese nombre o no lo firmó una autoridad de confianza";
    case CURLE_SSL_CONNECT_ERROR:
        return "Falló la conexión segura (TLS) con el servidor " + servidor;
    case CURLE_GOT_NOTHING:
    case CURLE_RECV_ERROR:
    case CURLE_SEND_ERROR:
        return "El servidor " + servidor + " cortó la conexión";
    case CURLE_PARTIAL_FILE:
        return "El servidor " + servidor + " cortó su respuesta antes de terminarla";
    // The whole address is quoted here, because the fault may lie in a part that servidor_de would
    // drop.
    case CURLE_UNSUPPORTED_PROTOCOL:
    case CURLE_URL_MALFORMAT:
        return "La dirección " + url + " no es válida";
    default:
        return "Falló la comunicación con el servidor " + servidor + " (error " + QString::number(int(rc)) + ")";
    }
}

}  // namespace

void fijo_ajustes_http(std::function<AjustesHttp()> fuente)
{
    QMutexLocker l(&mutex_ajustes());
    fuente_ajustes() = std::move(fuente);
}

AjustesHttp doy_ajustes_http()
{
    // The function is copied under the lock and called after releasing it. A slow source then
    // doesn't hold up other threads, and one that calls fijo_ajustes_http itself cannot deadlock
    // on this non-recursive mutex.
    std::function<AjustesHttp()> f;
    {
        QMutexLocker l(&mutex_ajustes());
        f = fuente_ajustes();
    }
    // Calling an empty std::function would throw, so without a source the defaults of AjustesHttp
    // apply.
    return f ? f() : AjustesHttp();
}

ProxyHttp leo_proxy_usuario()
{
    ProxyHttp p;
    const QString organizacion = QCoreApplication::organizationName();
    // Without an organisation name there is no settings file to choose. The result has its default
    // values and nothing is written.
    if (organizacion.isEmpty())
        return p;
    QSettings s(QSettings::UserScope, organizacion, "Proxy");
    // Reading also writes: a missing key is stored with its default, so after the first read all
    // five keys exist in the user's settings and can be edited there.
    const auto valor = [&s](const char *clave, const QVariant &defecto) {
        if (!s.contains(clave))
            s.setValue(clave, defecto);
        return s.value(clave);
    };
    p.host = valor(kClaveHost, QString()).toString().trimmed();
    p.port = valor(kClavePuerto, 0).toInt();
    p.auth = valor(kClaveAutenticacion, 0).toInt();
    p.user = valor(kClaveUsuario, QString()).toString();
    p.pass = valor(kClaveClave, QString()).toString();
    cierro_ajustes_privados(s);
    return p;
}

void grabo_proxy_usuario(const ProxyHttp &proxy)
{
    const QString organizacion = QCoreApplication::organizationName();
    if (organizacion.isEmpty())
        return;
    QSettings s(QSettings::UserScope, organizacion, "Proxy");
    // Trimmed here and again on reading, so a host of blanks is stored as empty, which means no
    // proxy.
    s.setValue(kClaveHost, proxy.host.trimmed());
    s.setValue(kClavePuerto, proxy.port);
    s.setValue(kClaveAutenticacion, proxy.auth);
    s.setValue(kClaveUsuario, proxy.user);
    s.setValue(kClaveClave, proxy.pass);
    cierro_ajustes_privados(s);
}

void fijo_proxy(const ProxyHttp &proxy)
{
    QMutexLocker l(&mutex_proxy());
    // Takes precedence over the user's settings in doy_proxy from now on. Passing one with an
    // empty host goes back to those settings.
    proxy_global() = proxy;
}

ProxyHttp doy_proxy()
{
    {
        // The inner block frees the mutex before the settings are read from disk. The proxy is
        // copied while still locked, so a change by another thread cannot be seen half done.
        QMutexLocker l(&mutex_proxy());
        if (!proxy_global().host.trimmed().isEmpty())
            return proxy_global();
    }
    return leo_proxy_usuario();
}

QByteArray RespuestaHttp::encabezado(const QByteArray &nombre) const
{
    // Header names ignore case, and of repeated headers the first is returned. A missing header
    // and one with an empty value both give an empty result.
    for (const auto &e : encabezados)
        if (e.first.compare(nombre, Qt::CaseInsensitive) == 0)
            return e.second;
    return {};
}

QByteArray RespuestaHttp::juego_caracteres() const
{
    // Lower-casing lets one search find any spelling. For `text/xml; Charset="ISO-8859-1"; x=1`,
    // the text after "charset=" (8 characters) is cut at the semicolon, trimmed and freed of its
    // quotes, leaving iso-8859-1.
    const QByteArray tipo = encabezado("Content-Type").toLower();
    const qsizetype p = tipo.indexOf("charset=");
    if (p < 0)
        return {};
    QByteArray cs = tipo.mid(p + 8);
    if (const qsizetype f = cs.indexOf(';'); f >= 0)
        cs.truncate(f);
    cs = cs.trimmed();
    if (cs.size() >= 2 && cs.startsWith('"') && cs.endsWith('"'))
        cs = cs.mid(1, cs.size() - 2);
    return cs;
}

QString RespuestaHttp::texto() const
{
    const QByteArray cs = juego_caracteres();
    // UTF-8 and an undeclared set go straight to the last line. A name that QStringDecoder doesn't
    // know also falls through to it, so some text is always returned.
    if (!cs.isEmpty() && cs != "utf-8" && cs != "utf8") {
        QStringDecoder dec(cs.constData());
        if (dec.isValid())
            return dec.decode(cuerpo);
    }
    return QString::fromUtf8(cuerpo);
}

// What every handle of ours sets: the URL, the error text, no signals, the
// protocols it may speak, and TLS with the server's certificate and name
// verified (TLS 1.2 at least), against an extra CA bundle when one is given.
static void opciones_comunes(CURL *h, const QByteArray &url, char *buffer_error, const char *protocolos,
                             const QString &archivo_ca, bool verificar = true)
{
    lib_curl().easy_setopt(h, CURLOPT_URL, url.constData());
    // libcurl copies the option strings but not this buffer: it writes into it during the
    // transfer, so the caller must keep it alive until then.
    lib_curl().easy_setopt(h, CURLOPT_ERRORBUFFER, buffer_error);
    // Keeps libcurl from using signals for its time-outs, which is not sound in a program with
    // several threads.
    lib_curl().easy_setopt(h, CURLOPT_NOSIGNAL, 1L);
    lib_curl().easy_setopt(h, CURLOPT_PROTOCOLS_STR, protocolos);
    lib_curl().easy_setopt(h, CURLOPT_SSL_VERIFYPEER, verificar ? 1L : 0L);
    // The value 2 asks for the certificate to match the host name. `verificar` turns this check
    // and the one of the issuer on or off together.
    lib_curl().easy_setopt(h, CURLOPT_SSL_VERIFYHOST, verificar ? 2L : 0L);
    lib_curl().easy_setopt(h, CURLOPT_SSLVERSION, long(CURL_SSLVERSION_TLSv1_2));
    // Used by pruebo_smtp; ejecuto passes no file here, because fijo_autoridades joins its
    // certificates into one blob.
    if (!archivo_ca.isEmpty()) {
        const QByteArray ca = archivo_ca.toLocal8Bit();
        lib_curl().easy_setopt(h, CURLOPT_CAINFO, ca.constData());
    }
}

// The handle, and the library, are made by the first request: a client that
// never sends costs nothing to make.
ClienteCurl::ClienteCurl() = default;

ClienteCurl::~ClienteCurl()
{
    // Testing h_ first matters: lib_curl() would otherwise load the library just to destroy a
    // client that was never used.
    if (h_)
        lib_curl().easy_cleanup(static_cast<CURL *>(h_));
}

// The certificates a request trusts besides the system's: the system's
// bundle and the extra files, given to libcurl as one blob. False with the
// reason when an extra file cannot be read or holds no certificate.
static bool fijo_autoridades(CURL *h, const QStringList &archivos, QString &error)
{
    QByteArray extra;
    // Blank entries are skipped, so the caller can pass its settings as they are, set or not.
    for (const QString &ruta : archivos) {
        if (ruta.trimmed().isEmpty())
            continue;
        error = rechazo_archivo_protegido(ruta.trimmed());
        if (!error.isEmpty())
            return false;
        QFile f(ruta.trimmed());
        if (!abro_archivo_usuario(f).isEmpty()) {
            error =
                "No se pudo leer el archivo de certificados de confianza " + ruta.trimmed() + ": " + f.errorString();
            return false;
        }
        const QByteArray pem = f.readAll();
        // Catches a file in another format, such as DER, with a message that names it, before
        // libcurl would fail on it with a vaguer one.
        if (!pem.contains("-----BEGIN CERTIFICATE-----")) {
            error = "El archivo de certificados de confianza " + ruta.trimmed() +
                    " no tiene ningún certificado en formato PEM";
            return false;
        }
        // The line break keeps the END line of a file without a final newline from running into
        // the BEGIN line of the next.
        extra += pem + "\n";
    }
    // With nothing to add, no blob is set and libcurl keeps its default trust.
    if (extra.isEmpty())
        return true;
    QByteArray todo;
    char *sistema = nullptr;
    // The blob set below takes the place of the default bundle, so that bundle's contents are read
    // and put in front of the extra certificates.
    if (lib_curl().easy_getinfo(h, CURLINFO_CAINFO, &sistema) == CURLE_OK && sistema) {
        QFile f(QString::fromLocal8Bit(sistema));
        if (f.open(QIODevice::ReadOnly))
            todo = f.readAll() + "\n";
    }
    todo += extra;
    curl_blob blob{todo.data(), size_t(todo.size()), CURL_BLOB_COPY};
    lib_curl().easy_setopt(h, CURLOPT_CAINFO_BLOB, &blob);
    return true;
}

// The total limit of a request: the process's, shortened by the request's own.
static long limite_total_ms(int propio_ms, int proceso_s)
{
    // Zero or less means no limit on either side. With 60 s for the process, a request's 5000 ms
    // gives 5000, 90000 gives 60000 and 0 gives 60000; with neither set, the result is 0.
    const long proceso = proceso_s > 0 ? long(proceso_s) * 1000 : 0;
    if (propio_ms <= 0)
        return proceso;
    return proceso > 0 ? std::min(proceso, long(propio_ms)) : long(propio_ms);
}

// Limits, redirects and proxy of a request; `total_ms` is its whole limit.
static void fijo_limites(CURL *h, const PedidoHttp &pedido, const AjustesHttp &ajustes, long total_ms)
{
    // A redirect never goes from https to plain http.
    const bool cifrado = pedido.url.trimmed().startsWith("https:", Qt::CaseInsensitive);
    lib_curl().easy_setopt(h, CURLOPT_REDIR_PROTOCOLS_STR, cifrado ? "https" : "http,https");
    // When it is not set, libcurl's own limit of 300 seconds holds, the figure explico_falla then
    // names.
    if (pedido.timeout_conexion_ms > 0)
        lib_curl().easy_setopt(h, CURLOPT_CONNECTTIMEOUT_MS, long(pedido.timeout_conexion_ms));
    if (total_ms > 0)
        lib_curl().easy_setopt(h, CURLOPT_TIMEOUT_MS, total_ms);
    if (ajustes.limite_lento_s > 0) {
        // Together these end a transfer that stays below one byte per second for limite_lento_s
        // seconds. libcurl reports it with the same code as the other time-outs, so explico_falla
        // has to tell them apart.
        lib_curl().easy_setopt(h, CURLOPT_LOW_SPEED_LIMIT, 1L);
        lib_curl().easy_setopt(h, CURLOPT_LOW_SPEED_TIME, long(ajustes.limite_lento_s));
    }
    // When redirects are not followed, a 3xx answer comes back to the caller as it is. When they
    // are, more than ten in a row fail.
    if (pedido.seguir_redirecciones) {
        lib_curl().easy_setopt(h, CURLOPT_FOLLOWLOCATION, 1L);
        lib_curl().easy_setopt(h, CURLOPT_MAXREDIRS, 10L);
    }
    // An announced size above the limit is refused before the body comes.
    if (pedido.limite_respuesta > 0)
        lib_curl().easy_setopt(h, CURLOPT_MAXFILESIZE_LARGE, curl_off_t(pedido.limite_respuesta));
    aplico_proxy(h, pedido.usar_proxy, pedido.proxy_propio);
}

// The User-Agent and the server's credentials; libcurl copies the texts.
static void fijo_identidad(CURL *h, const PedidoHttp &pedido)
{
    const QByteArray agente = pedido.agente;
    if (!agente.isEmpty())
        lib_curl().easy_setopt(h, CURLOPT_USERAGENT, agente.constData());
    const QByteArray usuario = pedido.usuario.toUtf8(), clave = pedido.clave.toUtf8();
    if (!pedido.usuario.isEmpty()) {
        lib_curl().easy_setopt(h, CURLOPT_USERNAME, usuario.constData());
        lib_curl().easy_setopt(h, CURLOPT_PASSWORD, clave.constData());
        // With several methods allowed, libcurl first asks without credentials and then picks one
        // the server offers, which can cost an extra round trip.
        lib_curl().easy_setopt(h, CURLOPT_HTTPAUTH, long(CURLAUTH_ANY));
    }
}

// The request headers, ours first, then the caller's; the list is freed by
// the caller once the request has ended.
static curl_slist *fijo_encabezados(CURL *h, const PedidoHttp &pedido)
{
    curl_slist *lista = nullptr;
    // A name with nothing after the colon removes a header libcurl would add by itself. Otherwise
    // a large body could wait for the server's "100 Continue" before being sent.
    lista = lib_curl().slist_append(lista, "Expect:");
    // For a form, libcurl writes the Content-Type itself, with the boundary that separates the
    // parts; one of ours would lack that boundary.
    if (!pedido.tipo_contenido.isEmpty() && pedido.partes.isEmpty())
        lista = lib_curl().slist_append(lista, QByteArray("Content-Type: " + pedido.tipo_contenido).constData());
    for (const auto &e : pedido.encabezados)
        lista = lib_curl().slist_append(lista, QByteArray(e.first + ": " + e.second).constData());
    // libcopies are not made of this list: the handle keeps the pointer, which is why it can be
    // freed only after the transfer.
    lib_curl().easy_setopt(h, CURLOPT_HTTPHEADER, lista);
    return lista;
}

// The method and the body; the form parts, when any, are freed by the
// caller once the request has ended.
static curl_mime *fijo_cuerpo(CURL *h, const PedidoHttp &pedido)
{
    const QByteArray metodo = pedido.metodo.toUpper();
    curl_mime *mime = nullptr;
    // Form parts take precedence: when there are any, `cuerpo` is not sent.
    if (!pedido.partes.isEmpty()) {
        mime = lib_curl().mime_init(h);
        for (const auto &p : pedido.partes) {
            curl_mimepart *parte = lib_curl().mime_addpart(mime);
            lib_curl().mime_name(parte, p.nombre.constData());
            // The explicit size lets a part hold zero bytes. libcurl copies the data, as it does
            // the names, so temporaries are fine in these calls.
            lib_curl().mime_data(parte, p.datos.constData(), size_t(p.datos.size()));
            if (!p.archivo.isEmpty())
                lib_curl().mime_filename(parte, p.archivo.toUtf8().constData());
            if (!p.tipo.isEmpty())
                lib_curl().mime_type(parte, p.tipo.constData());
        }
        lib_curl().easy_setopt(h, CURLOPT_MIMEPOST, mime);
        // A form is sent as POST by itself. Another method changes the word in the request line,
        // and the form still goes as its body.
        if (metodo != "POST")
            lib_curl().easy_setopt(h, CURLOPT_CUSTOMREQUEST, metodo.constData());
    } else if (metodo == "GET") {
        lib_curl().easy_setopt(h, CURLOPT_HTTPGET, 1L);
    } else if (metodo == "HEAD") {
        // Also tells libcurl not to wait for a body, which a plain change of the method's name
        // would not do.
        lib_curl().easy_setopt(h, CURLOPT_NOBODY, 1L);
    } else {
        // POST and PUT send a body even when it is empty, with length 0. Others, such as DELETE,
        // send one when the request has content.
        if (metodo == "POST" || metodo == "PUT" || !pedido.cuerpo.isEmpty()) {
            // The size has to be set before COPYPOSTFIELDS, which copies that many bytes at once.
            // Without it the body would be measured as a C string and end at its first zero byte.
            lib_curl().easy_setopt(h, CURLOPT_POSTFIELDSIZE_LARGE, curl_off_t(pedido.cuerpo.size()));
            lib_curl().easy_setopt(h, CURLOPT_COPYPOSTFIELDS, pedido.cuerpo.constData());
        }
        // Setting the fields makes the request a POST, so any other method has to be named here.
        if (metodo != "POST")
            lib_curl().easy_setopt(h, CURLOPT_CUSTOMREQUEST, metodo.constData());
    }
    return mime;
}

// Why a request ended without an answer, in Spanish, naming the server.
static QString explico_falla(CURL *h, CURLcode rc, const PedidoHttp &pedido, const AjustesHttp &ajustes, long total_ms,
                             const CuerpoRecibido &cuerpo, const EncabezadosRecibidos &encabezados)
{
    long errno_so = 0, codigo = 0;
    lib_curl().easy_getinfo(h, CURLINFO_OS_ERRNO, &errno_so);
    lib_curl().easy_getinfo(h, CURLINFO_RESPONSE_CODE, &codigo);
    const bool cifrado = pedido.url.trimmed().startsWith("https:", Qt::CaseInsensitive);
    const QString servidor = servidor_de(pedido.url);
    // The stops made by our own callbacks are looked at first: for libcurl an oversized body and a
    // refused redirect are both just write errors, and the marks left in `cuerpo` and
    // `encabezados` tell them apart.
    if (rc == CURLE_ABORTED_BY_CALLBACK)
        return QStringLiteral("Envío cancelado por el usuario.");
    // Covers both ways of exceeding the limit: the announced size, refused by libcurl, and the
    // counted one, stopped by escribo_cuerpo. A limit of 5242880 bytes is shown as "5 MB".
    if (cuerpo.excedido || rc == CURLE_FILESIZE_EXCEEDED)
        return "La respuesta del servidor " + servidor + " supera el tamaño máximo admitido (" +
               QString::number(double(pedido.limite_respuesta) / (1024 * 1024), 'g', 3) + " MB); no se aceptó";
    if (!encabezados.otro_servidor.isEmpty())
        return "El servidor " + servidor + " redirigió la solicitud a otro servidor (" + encabezados.otro_servidor +
               "); no se siguió";
    if (rc == CURLE_OPERATION_TIMEDOUT) {
        // A reused connection reports no connection time: the request
        // sent on it tells that the connection was there.
        curl_off_t conexion_us = 0, transcurrido_us = 0;
        long enviado = 0;
        lib_curl().easy_getinfo(h, CURLINFO_CONNECT_TIME_T, &conexion_us);
        lib_curl().easy_getinfo(h, CURLINFO_TOTAL_TIME_T, &transcurrido_us);
        lib_curl().easy_getinfo(h, CURLINFO_REQUEST_SIZE, &enviado);
        // The 250 ms allow for a measured time slightly short of the limit. With a limit of 30000,
        // 29800 ms elapsed counts as the total limit (30050), while 29000 does not (29250) and
        // goes on to the tests below.
        if (total_ms > 0 && transcurrido_us / 1000 + 250 >= total_ms) {
            // The process's limit is named with its setting; a request's own shorter one is not.
            const bool del_proceso = total_ms == long(ajustes.limite_total_s) * 1000;
            // Milliseconds are rounded up to whole seconds, so 1500 is shown as 2 and a limit
            // under one second as 1, not 0.
            return texto_limite(Limite::Total, servidor, int((total_ms + 999) / 1000),
                                del_proceso ? ajustes.donde_limite_total : QString());
        }
        if (conexion_us == 0 && enviado == 0)
            // Without a limit of its own, libcurl's: 300 seconds.
            return texto_limite(Limite::Conexion, servidor,
                                pedido.timeout_conexion_ms > 0 ? (pedido.timeout_conexion_ms + 999) / 1000 : 300, {});
        // The total time had not run out and a connection was there, which leaves the limit on
        // silence.
        return texto_limite(Limite::Lento, servidor, ajustes.limite_lento_s, ajustes.donde_limite_lento);
    }
    if (rc == CURLE_PARTIAL_FILE) {
        // Starts at -1, libcurl's value for an unknown length, so the byte counts are added when
        // the server announced a size.
        curl_off_t llegado = 0, anunciado = -1;
        lib_curl().easy_getinfo(h, CURLINFO_SIZE_DOWNLOAD_T, &llegado);
        lib_curl().easy_getinfo(h, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &anunciado);
        return texto_error_http(rc, errno_so, pedido.url) +
               (anunciado > 0
                    ? " (llegaron " + QString::number(llegado) + " de " + QString::number(anunciado) + " bytes)"
                    : QString());
    }
    // fijo_limites allows just https after an https request, so libcurl rejects such a redirect as
    // an unsupported protocol. The 3xx code distinguishes it from a request whose own address has
    // a bad scheme.
    if (rc == CURLE_UNSUPPORTED_PROTOCOL && cifrado && codigo >= 300 && codigo < 400)
        return "El servidor " + servidor + " redirigió la solicitud a una dirección sin cifrar (http); no se siguió";
    return texto_error_http(rc, errno_so, pedido.url);
}

RespuestaHttp ClienteCurl::ejecuto(const PedidoHttp &pedido)
{
    RespuestaHttp r;
    // The handle is kept in h_ for later requests, so connections can be reused. A libcurl handle
    // must not be used by two threads at once, and neither must a client.
    if (!h_ && lib_curl().error.isEmpty())
        h_ = lib_curl().easy_init();
    CURL *h = static_cast<CURL *>(h_);
    if (!h) {
        r.error = r.error_es = sin_biblioteca("HTTP");
        return r;
    }
    // Clears the options of the previous request, so its credentials, limits or body do not carry
    // over into this one.
    lib_curl().easy_reset(h);  // keeps the open connections
    // Settings given with the request replace the process's as a whole; they are not merged field
    // by field.
    const AjustesHttp ajustes = pedido.ajustes ? *pedido.ajustes : doy_ajustes_http();

    // Must stay in scope until easy_perform has returned. The zero at the start lets texto_error
    // see that nothing was written.
    char buffer_error[CURL_ERROR_SIZE] = {0};
    const QByteArray url = pedido.url.toUtf8();
    // Verification is on when both the request and the settings ask for it; either one can turn it
    // off.
    opciones_comunes(h, url, buffer_error, "http,https", {},
                     pedido.verificar_certificado && ajustes.verificar_certificado);
    // Done before the header list and the form exist, so returning here leaves nothing to free.
    if (!fijo_autoridades(h, {ajustes.archivo_ca, pedido.archivo_ca}, r.error)) {
        r.error_es = r.error;
        return r;
    }
    const long total_ms = limite_total_ms(pedido.timeout_total_ms, ajustes.limite_total_s);
    fijo_limites(h, pedido, ajustes, total_ms);
    fijo_identidad(h, pedido);
    curl_slist *lista = fijo_encabezados(h, pedido);
    curl_mime *mime = fijo_cuerpo(h, pedido);

    CuerpoRecibido cuerpo{&r.cuerpo, pedido.limite_respuesta};
    lib_curl().easy_setopt(h, CURLOPT_WRITEFUNCTION, escribo_cuerpo);
    lib_curl().easy_setopt(h, CURLOPT_WRITEDATA, &cuerpo);
    // When redirects are not followed, the check on other servers is switched off: nothing will be
    // sent there, and the 3xx answer must arrive whole.
    EncabezadosRecibidos encabezados{&r.encabezados, h,
                                     !pedido.seguir_redirecciones || pedido.redireccion_a_otro_servidor};
    lib_curl().easy_setopt(h, CURLOPT_HEADERFUNCTION, escribo_encabezado);
    lib_curl().easy_setopt(h, CURLOPT_HEADERDATA, &encabezados);
    if (pedido.cancelado) {
        lib_curl().easy_setopt(h, CURLOPT_XFERINFOFUNCTION, pregunto_cancelado);
        lib_curl().easy_setopt(h, CURLOPT_XFERINFODATA, &pedido.cancelado);
        // libcurl calls the progress function just when NOPROGRESS is 0, so without this line a
        // cancellation would go unnoticed.
        lib_curl().easy_setopt(h, CURLOPT_NOPROGRESS, 0L);
    } else {
        lib_curl().easy_setopt(h, CURLOPT_NOPROGRESS, 1L);
    }
    const CURLcode rc = lib_curl().easy_perform(h);
    if (rc != CURLE_OK) {
        // No usable answer: status 0 and the reason.
        r.status = 0;
        // `error` keeps libcurl's own text, while error_es below gets the Spanish explanation.
        r.error = texto_error(rc, buffer_error);
        r.codigo_curl = int(rc);
        r.error_es = explico_falla(h, rc, pedido, ajustes, total_ms, cuerpo, encabezados);
        // What arrived before the failure is dropped, so a caller cannot take a partial body for
        // an answer.
        r.cuerpo.clear();
        r.encabezados.clear();
    } else {
        long codigo = 0;
        lib_curl().easy_getinfo(h, CURLINFO_RESPONSE_CODE, &codigo);
        // An answer such as 404 or 500 is a finished transfer: it arrives here with its body and
        // no error, and the caller has to look at the status.
        r.status = int(codigo);
    }
    // The handle lives on after this call, so it must let go of the list and the form before they
    // are freed.
    lib_curl().easy_setopt(h, CURLOPT_HTTPHEADER, nullptr);
    lib_curl().easy_setopt(h, CURLOPT_MIMEPOST, nullptr);
    lib_curl().slist_free_all(lista);
    if (mime)
        lib_curl().mime_free(mime);
    return r;
}

// A GET or POST of the shorthands, with the defaults of PedidoHttp.
static PedidoHttp pedido_get(const QString &url)
{
    // The method is left as PedidoHttp sets it by default; pedido_post starts from here and
    // changes it.
    PedidoHttp p;
    p.url = url;
    return p;
}

static PedidoHttp pedido_post(const QString &url, const QByteArray &cuerpo, const QByteArray &tipo_contenido)
{
    PedidoHttp p = pedido_get(url);
    p.metodo = "POST";
    p.cuerpo = cuerpo;
    p.tipo_contenido = tipo_contenido;
    return p;
}

// A shorthand's request with the client's own settings.
static PedidoHttp con_ajustes(PedidoHttp p, const ClienteCurl &c)
{
    // These four are what a shorthand takes from the client. Proxy, redirects, credentials and the
    // rest keep PedidoHttp's defaults; a caller who needs them uses ejecuto.
    p.agente = c.agente;
    p.encabezados = c.encabezados;
    p.timeout_conexion_ms = c.timeout_conexion_ms;
    p.timeout_total_ms = c.timeout_total_ms;
    return p;
}

RespuestaHttp ClienteCurl::get(const QString &url) { return ejecuto(con_ajustes(pedido_get(url), *this)); }

RespuestaHttp ClienteCurl::post(const QString &url, const QByteArray &cuerpo, const QByteArray &tipo_contenido)
{
    return ejecuto(con_ajustes(pedido_post(url, cuerpo, tipo_contenido), *this));
}

RespuestaHttp http_ejecuto(const PedidoHttp &pedido)
{
    // The client lasts for one request, so its connection is not reused. For several requests to
    // one server, keep a ClienteCurl.
    ClienteCurl c;
    return c.ejecuto(pedido);
}

RespuestaHttp http_get(const QString &url, int timeout_total_ms)
{
    PedidoHttp p = pedido_get(url);
    // Shortens the process's limit but cannot extend it, as limite_total_ms takes the smaller; 0
    // leaves the process's.
    p.timeout_total_ms = timeout_total_ms;
    return http_ejecuto(p);
}

RespuestaHttp http_post(const QString &url, const QByteArray &cuerpo, const QByteArray &tipo_contenido,
                        int timeout_total_ms)
{
    PedidoHttp p = pedido_post(url, cuerpo, tipo_contenido);
    p.timeout_total_ms = timeout_total_ms;
    return http_ejecuto(p);
}

ResultadoSmtp pruebo_smtp(const QString &host, int port, const QString &usuario, const QString &clave, ModoSmtp modo,
                          int timeout_ms, const QString &archivo_ca)
{
    ResultadoSmtp r;
    if (host.trimmed().isEmpty()) {
        r.error = "Falta el servidor SMTP";
        return r;
    }
    // libcurl opens the file of trusted certificates itself.
    r.error = rechazo_archivo_protegido(archivo_ca);
    if (!r.error.isEmpty())
        return r;
    // easy_init is called just when the library opened, since its pointer may be null otherwise.
    // The handle belongs to this call and is released at its end.
    CURL *h = lib_curl().error.isEmpty() ? lib_curl().easy_init() : nullptr;
    if (!h) {
        r.error = sin_biblioteca("SMTP");
        return r;
    }
    char buffer_error[CURL_ERROR_SIZE] = {0};
    // smtps speaks TLS from the first byte; in the other modes the conversation starts in the
    // clear, and STARTTLS may raise it to TLS.
    QString url = (modo == ModoSmtp::TlsImplicito ? "smtps://" : "smtp://") + host.trimmed();
    // Without a port in the address, libcurl uses the default one of the scheme.
    if (port > 0)
        url += ":" + QString::number(port);
    const QByteArray burl = url.toUtf8();
    opciones_comunes(h, burl, buffer_error, "smtp,smtps", archivo_ca);
    // An empty proxy makes the test connect directly, even when the environment defines one.
    lib_curl().easy_setopt(h, CURLOPT_PROXY, "");
    // Makes TLS compulsory: if the server does not offer it, the test fails before the login and
    // the password is not sent in the clear.
    if (modo == ModoSmtp::StartTls)
        lib_curl().easy_setopt(h, CURLOPT_USE_SSL, long(CURLUSESSL_ALL));
    lib_curl().easy_setopt(h, CURLOPT_CONNECTTIMEOUT_MS, long(timeout_ms));
    // Both limits have the same value, so connecting and the whole conversation together must fit
    // in timeout_ms.
    lib_curl().easy_setopt(h, CURLOPT_TIMEOUT_MS, long(timeout_ms));
    const QByteArray u = usuario.toUtf8(), c = clave.toUtf8();
    // Without a user no login is tried, and the test then proves just that the server answers.
    if (!usuario.isEmpty()) {
        lib_curl().easy_setopt(h, CURLOPT_USERNAME, u.constData());
        lib_curl().easy_setopt(h, CURLOPT_PASSWORD, c.constData());
    }
    // Greeting, EHLO, TLS and login happen before the command; NOOP only
    // proves the session is usable.
    lib_curl().easy_setopt(h, CURLOPT_CUSTOMREQUEST, "NOOP");
    lib_curl().easy_setopt(h, CURLOPT_WRITEFUNCTION, descarto);
    const CURLcode rc = lib_curl().easy_perform(h);
    if (rc == CURLE_OK) {
        r.ok = true;
    } else {
        long errno_so = 0;
        // The system's error number belongs to the handle, so it has to be read before the cleanup
        // below.
        lib_curl().easy_getinfo(h, CURLINFO_OS_ERRNO, &errno_so);
        r.error = texto_error_smtp(rc, errno_so, host.trimmed() + (port > 0 ? ":" + QString::number(port) : QString()));
    }
    lib_curl().easy_cleanup(h);
    return r;
}
