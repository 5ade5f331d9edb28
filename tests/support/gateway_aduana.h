#pragma once
#include <QByteArray>
#include <QList>
#include <QMutex>
#include <QString>
#include <QThread>
#include <functional>
#include <memory>

#include "support/base_prueba.h"
#include "support/servidor_http.h"

class BaseWs;
class IntermediarioDNA;

// A local stand-in for the customs gateway on 127.0.0.1. It takes a POST as
// the gateway does: the body is one form-encoded text, which decodes to
// Base64, which decodes to a ZIP holding one entry (TYPE.xml) whose content is
// the message in UTF-8 with a byte-order mark; the credential travels in the
// User-Agent ("BASIC " + Base64 of user:password). It checks the message's
// signature against the trusted certificates it is given. Then, as the
// intermediary does, it checks the declaration against its own "WS" database
// (ws(): by default one declarant, one client that signs for it and the
// authorization; a test may change them): a refusal is answered with the
// intermediary's XmlError; an accepted declaration is signed again with the
// declarant's certificate when a client signed it, registered in mensajes and
// archived (IN and OU files), and answered with the DAERespuesta chosen by the
// test.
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
        // What the intermediary made of it (checked only with a valid signature):
        bool controlado = false;
        int estado = 0;            // GetXmlStatus
        QString firmado;           // SignDae: the declaration as it goes on
        int id_mensaje = 0;        // its row in mensajes
        QString archivo_in, archivo_out;
        // clang-format on
    };

    // `confiables`: the certificates (PEM) a signature must chain to; `ws`:
    // the engine of the intermediary's database.
    explicit GatewayAduana(const QList<QByteArray> &confiables, Motor ws = Motor::SQLite);
    ~GatewayAduana();
    GatewayAduana(const GatewayAduana &) = delete;
    GatewayAduana &operator=(const GatewayAduana &) = delete;

    // The intermediary's database and folders.
    BaseWs &ws() { return *ws_; }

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
    // Runs `f` on the intermediary, in the thread that owns its connection;
    // false once the stand-in is closing.
    bool en_intermediario(const std::function<void(IntermediarioDNA &)> &f);

    // The intermediary lives in a thread of its own (its database connection
    // belongs to that thread); `mi_` keeps it alive while a request uses it.
    std::unique_ptr<BaseWs> ws_;
    QThread hilo_ws_;
    QObject *contexto_ws_ = nullptr;
    std::unique_ptr<IntermediarioDNA> intermediario_;
    QMutex mi_;
    bool cerrando_ = false;

    ServidorHttp srv_;
    QList<QByteArray> confiables_;
    mutable QMutex m_;
    Modo modo_ = Modo::Aceptado;
    int estado_ = 0;
    QList<Recibido> recibidos_;
};
