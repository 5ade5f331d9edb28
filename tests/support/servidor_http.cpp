/*
 * Runs a small scripted HTTP or HTTPS server on a thread of its own for the tests. Trabajador
 * lives on that thread, gathers the bytes of each connection until leo_pedido() finds a full
 * request, and passes it to ServidorHttp::atiendo(), which records it and picks the reply. The
 * test thread adds routes and reads the recorded requests meanwhile, so a mutex guards the routes,
 * the default handler and the record.
 */
#include "support/servidor_http.h"

#include <gtest/gtest.h>
#include <QHostAddress>
#include <QMutexLocker>
#include <QSslSocket>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>

namespace {

QByteArray texto_estado(int status)
{
    switch (status) {
    case 200:
        return "OK";
    case 201:
        return "Created";
    case 204:
        return "No Content";
    case 301:
        return "Moved Permanently";
    case 302:
        return "Found";
    case 400:
        return "Bad Request";
    case 401:
        return "Unauthorized";
    case 403:
        return "Forbidden";
    case 404:
        return "Not Found";
    case 407:
        return "Proxy Authentication Required";
    case 500:
        return "Internal Server Error";
    case 503:
        return "Service Unavailable";
    default:
        return "Status";
    }
}

// Parses a complete request out of the buffer; false while incomplete.
bool leo_pedido(QByteArray &buf, PedidoRecibido &p, bool &continuar_enviado, QTcpSocket *s)
{
    // The blank line ends the headers. Until it arrives the buffer is left untouched and the next
    // read tries again.
    const qsizetype fin = buf.indexOf("\r\n\r\n");
    if (fin < 0)
        return false;
    const QList<QByteArray> lineas = buf.left(fin).split('\n');
    PedidoRecibido r;
    const QList<QByteArray> primera = lineas.value(0).trimmed().split(' ');
    r.metodo = primera.value(0);
    r.ruta = primera.value(1);
    qsizetype largo = 0;
    for (qsizetype i = 1; i < lineas.size(); ++i) {
        const QByteArray l = lineas[i].trimmed();
        const qsizetype dp = l.indexOf(':');
        // Skips lines with no colon or with nothing before it.
        if (dp <= 0)
            continue;
        r.encabezados.append({l.left(dp).trimmed(), l.mid(dp + 1).trimmed()});
    }
    // A missing or unreadable length converts to 0, so such a request is taken as having no body.
    largo = r.encabezado("Content-Length").toLongLong();
    // The client may hold its body back until it gets this interim reply. The same headers are
    // parsed again on each read while the body is incomplete, and the flag keeps the reply from
    // being repeated.
    if (!continuar_enviado && r.encabezado("Expect").toLower() == "100-continue") {
        s->write("HTTP/1.1 100 Continue\r\n\r\n");
        continuar_enviado = true;
    }
    // The 4 is the length of the blank-line mark: with the mark at 50 and a length of 10, at least
    // 64 bytes are needed. Bytes beyond that stay in the buffer for the next request.
    if (buf.size() < fin + 4 + largo)
        return false;
    r.cuerpo = buf.mid(fin + 4, largo);
    buf.remove(0, fin + 4 + largo);
    p = r;
    return true;
}

// A listener that, given a certificate, hands out connections that speak TLS.
class Escucha : public QTcpServer {
public:
    Escucha(const CertificadoPrueba *tls, QObject *padre) : QTcpServer(padre)
    {
        if (tls)
            tls_ = *tls;
    }

protected:
    void incomingConnection(qintptr descriptor) override
    {
        // A null certificate means plain HTTP, left to the base class.
        if (tls_.certificado.isNull()) {
            QTcpServer::incomingConnection(descriptor);
            return;
        }
        auto *sock = new QSslSocket(this);
        if (!sock->setSocketDescriptor(descriptor)) {
            delete sock;
            return;
        }
        sock->setLocalCertificate(tls_.certificado);
        sock->setPrivateKey(tls_.clave);
        sock->startServerEncryption();
        // Queued while the handshake is still going on; readyRead later announces data already
        // decrypted, so both kinds of connection are handled alike.
        addPendingConnection(sock);
    }

private:
    CertificadoPrueba tls_;
};

class Trabajador : public QObject {
public:
    // The certificate is only pointed at. Escucha copies it in escucho(), while the server's
    // constructor is still waiting and its argument is alive.
    Trabajador(ServidorHttp *dueno, const CertificadoPrueba *tls) : dueno_(dueno), tls_(tls) {}

    quint16 escucho()
    {
        // Created here and not in the constructor, so that the listener and its sockets belong to
        // the server's thread. Port 0 lets the system choose a free one.
        servidor_ = new Escucha(tls_, this);
        if (!servidor_->listen(QHostAddress::LocalHost, 0))
            ADD_FAILURE() << "el servidor HTTP de prueba no escucha: " << servidor_->errorString().toStdString();
        connect(servidor_, &QTcpServer::newConnection, this, [this] {
            while (QTcpSocket *s = servidor_->nextPendingConnection())
                atiendo_conexion(s);
        });
        return servidor_->serverPort();
    }

private:
    void atiendo_conexion(QTcpSocket *s)
    {
        // The state of the connection is shared between the callbacks, which outlive this method.
        auto buf = std::make_shared<QByteArray>();
        auto continuar = std::make_shared<bool>(false);
        auto respondido = std::make_shared<bool>(false);
        connect(s, &QTcpSocket::disconnected, s, &QObject::deleteLater);
        connect(s, &QTcpSocket::readyRead, s, [this, s, buf, continuar, respondido] {
            buf->append(s->readAll());
            // Once a request is accepted, further bytes only pile up until a keep-alive reply
            // lowers the flag again.
            if (*respondido)
                return;
            PedidoRecibido p;
            if (!leo_pedido(*buf, p, *continuar, s))
                return;
            *respondido = true;
            const RespuestaPrueba r = dueno_->atiendo(p);
            auto enviar = [s, r, respondido] {
                QByteArray out = "HTTP/1.1 " + QByteArray::number(r.status) + " " + texto_estado(r.status) + "\r\n";
                bool con_tipo = false;
                for (const auto &e : r.encabezados) {
                    out += e.first + ": " + e.second + "\r\n";
                    if (e.first.compare("Content-Type", Qt::CaseInsensitive) == 0)
                        con_tipo = true;
                }
                if (!con_tipo)
                    out += "Content-Type: text/plain\r\n";
                if (!r.sin_largo)
                    out += "Content-Length: " + QByteArray::number(r.cuerpo.size()) + "\r\n";
                out += r.mantengo_conexion ? "Connection: keep-alive\r\n\r\n" : "Connection: close\r\n\r\n";
                // Cuts the reply short: with a body of 10 bytes and a cut at 4, the header
                // announces 10 (unless sin_largo) and 4 are sent. Without y_cierro the connection
                // stays open and silent, as respondido is still true.
                if (r.corto_tras >= 0) {
                    s->write(out + r.cuerpo.left(r.corto_tras));
                    if (r.y_cierro)
                        s->disconnectFromHost();
                    return;
                }
                out += r.cuerpo;
                s->write(out);
                if (r.mantengo_conexion)
                    *respondido = false;
                else
                    s->disconnectFromHost();
            };
            // The socket is the timer's context, so if the client leaves during the delay and the
            // socket is deleted, the reply is never attempted.
            if (r.demora_ms > 0)
                QTimer::singleShot(r.demora_ms, s, enviar);
            else
                enviar();
        });
    }

    ServidorHttp *dueno_;
    const CertificadoPrueba *tls_;
    QTcpServer *servidor_ = nullptr;
};

}  // namespace

QByteArray PedidoRecibido::encabezado(const QByteArray &nombre) const
{
    for (const auto &e : encabezados)
        if (e.first.compare(nombre, Qt::CaseInsensitive) == 0)
            return e.second;
    return {};
}

ServidorHttp::ServidorHttp() { arranco(nullptr); }

ServidorHttp::ServidorHttp(const CertificadoPrueba &tls) : tls_(true) { arranco(&tls); }

void ServidorHttp::arranco(const CertificadoPrueba *tls)
{
    auto *t = new Trabajador(this, tls);
    trabajador_ = t;
    t->moveToThread(&hilo_);
    hilo_.start();
    // Waits for the server's thread to listen, so puerto_ is set before the constructor returns
    // and url() can be used at once. The thread must already be running, or this would block
    // forever.
    QMetaObject::invokeMethod(
        t, [this, t] { puerto_ = t->escucho(); }, Qt::BlockingQueuedConnection);
    EXPECT_NE(puerto_, 0);
}

ServidorHttp::~ServidorHttp()
{
    QObject *t = trabajador_;
    // The worker is deleted on its own thread, where its sockets and timers live. That needs a
    // running event loop, so it comes before quit(); wait() then makes sure the thread has ended
    // before the members are destroyed.
    QMetaObject::invokeMethod(
        t, [t] { delete t; }, Qt::BlockingQueuedConnection);
    hilo_.quit();
    hilo_.wait();
}

QString ServidorHttp::url(const QString &ruta) const
{
    // The path goes in last, so an escape in it such as %20 is not taken for a marker.
    return QString("%1://127.0.0.1:%2%3").arg(tls_ ? "https" : "http").arg(puerto_).arg(ruta);
}

void ServidorHttp::ruta(const QByteArray &metodo, const QByteArray &prefijo, int status, const QByteArray &cuerpo,
                        const EncabezadosPrueba &encabezados)
{
    RespuestaPrueba r;
    r.status = status;
    r.cuerpo = cuerpo;
    r.encabezados = encabezados;
    ruta(metodo, prefijo, r);
}

void ServidorHttp::ruta(const QByteArray &metodo, const QByteArray &prefijo, const RespuestaPrueba &respuesta)
{
    QMutexLocker l(&m_);
    // An empty method matches any request.
    rutas_.append({metodo.toUpper(), prefijo, respuesta});
}

void ServidorHttp::por_defecto(Manejador m)
{
    QMutexLocker l(&m_);
    defecto_ = std::move(m);
}

RespuestaPrueba ServidorHttp::atiendo(const PedidoRecibido &p)
{
    // Copied under the lock and called after its release, so the handler, which runs on the
    // server's thread, can itself use methods that take the lock.
    Manejador defecto;
    {
        QMutexLocker l(&m_);
        pedidos_.append(p);
        const Ruta *mejor = nullptr;
        for (const Ruta &r : rutas_) {
            if (!r.metodo.isEmpty() && r.metodo != p.metodo.toUpper())
                continue;
            if (!p.ruta.startsWith(r.prefijo))
                continue;
            // The longest prefix wins, and among equal ones the latest added: /a/b/c takes the
            // route /a/b over /a, and adding /a/b again replaces its reply.
            if (!mejor || r.prefijo.size() >= mejor->prefijo.size())
                mejor = &r;
        }
        if (mejor)
            return mejor->respuesta;
        defecto = defecto_;
    }
    if (defecto)
        return defecto(p);
    RespuestaPrueba r;
    r.status = 404;
    r.cuerpo = "no encontrado";
    return r;
}

QList<PedidoRecibido> ServidorHttp::pedidos() const
{
    QMutexLocker l(&m_);
    return pedidos_;
}

PedidoRecibido ServidorHttp::ultimo() const
{
    QMutexLocker l(&m_);
    // With nothing recorded yet it gives an empty request instead of failing.
    return pedidos_.isEmpty() ? PedidoRecibido() : pedidos_.last();
}

int ServidorHttp::cantidad() const
{
    QMutexLocker l(&m_);
    return int(pedidos_.size());
}

void ServidorHttp::limpio_pedidos()
{
    QMutexLocker l(&m_);
    pedidos_.clear();
}
