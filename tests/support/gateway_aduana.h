#pragma once
#include <QByteArray>
#include <QList>
#include <QMutex>
#include <QString>
#include <functional>
#include <memory>

#include "support/servidor_http.h"

// A local stand-in for the customs gateway on 127.0.0.1. It takes a POST as
// the gateway does: the body is one form-encoded text, which decodes to
// Base64, which decodes to a ZIP holding one entry (TYPE.xml) whose content is
// the message in UTF-8 with a byte-order mark; the credential travels in the
// User-Agent ("BASIC " + Base64 of user:password). It checks the message's
// signature against the trusted certificates it is given and answers with the
// DAERespuesta chosen by the test.
class GatewayAduana {
public:
    enum class Modo {
        Aceptado,         // 1450 for the manifest (with its customs number) and each object the message carries
        ConErrores,       // error items (Tipo S) about a CRT and a line
        RechazoGeneral,   // one error item with Detalle and no references
        Estado,           // XmlError(estado)
        UsuarioInvalido,  // XmlError(-17), code I017
        Error500,         // HTTP 500
        SinRespuesta,     // answers only after `demora_ms`
        NoXml,            // a body that is not XML
        AMedida,          // what `a_medida` returns for the request
    };

    // What one request carried, as decoded.
    struct Recibido {
        QByteArray ruta, agente, tipo_contenido;
        // clang-format off
        QString usuario, clave;    // from a BASIC User-Agent
        QString entrada;           // the ZIP entry's name
        int entradas = 0;          // entries in the ZIP
        QByteArray documento;      // the entry's bytes (BOM included)
        QString texto;             // the document as text, without BOM
        bool con_bom = false;
        bool firma_valida = false;
        QString error;             // what could not be decoded or verified
        // clang-format on
    };

    // `confiables`: the certificates (PEM) a signature must chain to.
    explicit GatewayAduana(const QList<QByteArray> &confiables);

    // The gateway's address for a path, "http://127.0.0.1:<port>" + ruta.
    QString url(const QString &ruta = "/soap/asWsDAE.exe") const { return srv_.url(ruta); }
    quint16 puerto() const { return srv_.puerto(); }

    void respondo(Modo modo, int estado = 0);
    int demora_ms = 5000;
    // The answer of Modo::AMedida, given what the request carried (called on
    // the server's thread; set it before the request).
    std::function<QByteArray(const Recibido &)> a_medida;
    QString numero_manifiesto = "2026000123";

    QList<Recibido> recibidos() const;
    Recibido ultimo() const;

    // The answer documents of the table.
    static QByteArray respuesta_aceptada(const QString &numero);
    // The acceptance of a whole manifest message `mensaje` (the DAE text):
    // one 1450 item for each object the message marks with a RegistroTipo,
    // of the kinds in `letras` (M manifest, C CRT, L line, R line-container,
    // I image, K container). The manifest item carries the message's
    // ManifiestoNumero, else `numero`; a CRT's customs number is its
    // ConocimientoNumeroSecuencial. A message that is no manifest gets
    // respuesta_aceptada(numero).
    static QByteArray respuesta_aceptando(const QString &mensaje, const QString &numero,
                                          const QString &letras = "MCLRIK");
    static QByteArray respuesta_con_errores();
    static QByteArray rechazo_general(const QString &detalle);

    // The request body as the gateway client builds it, for tests that play
    // the client: UTF-8 with BOM, one ZIP entry, Base64, form-encoded.
    static QByteArray cuerpo_de(const QString &tipo, const QByteArray &documento_utf8);

private:
    RespuestaPrueba atiendo(const PedidoRecibido &p);
    Recibido decodifico(const PedidoRecibido &p) const;

    ServidorHttp srv_;
    QList<QByteArray> confiables_;
    mutable QMutex m_;
    Modo modo_ = Modo::Aceptado;
    int estado_ = 0;
    QList<Recibido> recibidos_;
};
