#pragma once
#include <QByteArray>
#include <QList>
#include <QMutex>
#include <QPair>
#include <QString>
#include <QThread>
#include <functional>

#include "support/servidor_smtp.h"  // CertificadoPrueba

// A small HTTP/1.1 server on 127.0.0.1 for tests. It runs in a thread of its
// own, so a test may call blocking clients from its own thread. Every answer
// closes the connection, unless it says otherwise. Given a certificate, it
// speaks HTTPS.

using EncabezadosPrueba = QList<QPair<QByteArray, QByteArray>>;

struct PedidoRecibido {
    QByteArray metodo;
    QByteArray ruta;  // as sent: "/a?b=1", or an absolute URI through a proxy
    EncabezadosPrueba encabezados;
    QByteArray cuerpo;
    // First header of that name (any letter case); empty when none.
    QByteArray encabezado(const QByteArray &nombre) const;
};

struct RespuestaPrueba {
    int status = 200;
    QByteArray cuerpo;
    EncabezadosPrueba encabezados;
    int demora_ms = 0;  // waits this long before answering
    // When >= 0: sends the headers and only this many bytes of the body,
    // then keeps the connection open and silent (a server stuck half-way),
    // or closes it with `y_cierro` (a server that cuts its answer).
    int corto_tras = -1;
    bool y_cierro = false;
    // Keeps the connection open for the next request (keep-alive).
    bool mantengo_conexion = false;
    // Announces no length: the body ends when the connection closes.
    bool sin_largo = false;
};

class ServidorHttp {
public:
    using Manejador = std::function<RespuestaPrueba(const PedidoRecibido &)>;

    ServidorHttp();                                       // listening on return
    explicit ServidorHttp(const CertificadoPrueba &tls);  // HTTPS with that certificate
    ~ServidorHttp();
    ServidorHttp(const ServidorHttp &) = delete;
    ServidorHttp &operator=(const ServidorHttp &) = delete;

    quint16 puerto() const { return puerto_; }
    // "http://127.0.0.1:<port>" + ruta ("https://" with a certificate)
    QString url(const QString &ruta = "/") const;

    // Answer for a method ("" = any) and path prefix. The longest matching
    // prefix wins; on a tie, the route added last. No match answers 404.
    void ruta(const QByteArray &metodo, const QByteArray &prefijo, int status, const QByteArray &cuerpo,
              const EncabezadosPrueba &encabezados = {});
    void ruta(const QByteArray &metodo, const QByteArray &prefijo, const RespuestaPrueba &respuesta);
    // Called (in the server's thread) for a request that matches no route.
    void por_defecto(Manejador m);

    QList<PedidoRecibido> pedidos() const;
    PedidoRecibido ultimo() const;
    int cantidad() const;
    void limpio_pedidos();

    // What the server answers for one request (also used by the thread).
    RespuestaPrueba atiendo(const PedidoRecibido &p);

private:
    struct Ruta {
        QByteArray metodo, prefijo;
        RespuestaPrueba respuesta;
    };
    void arranco(const CertificadoPrueba *tls);
    bool tls_ = false;
    QThread hilo_;
    QObject *trabajador_ = nullptr;
    quint16 puerto_ = 0;
    mutable QMutex m_;
    QList<Ruta> rutas_;
    Manejador defecto_;
    QList<PedidoRecibido> pedidos_;
};
