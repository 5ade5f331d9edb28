#pragma once
#include <QByteArray>
#include <QDate>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

#include "core/trabajo_en_hilo.h"
#include "messaging/intermediario_dna.h"
#include "messaging/rutas_gateway.h"

class ClienteCurl;

// The gateway's answer to one request.
struct RespuestaGateway {
    int status = 0;     // HTTP status
    QByteArray cuerpo;  // the raw body
    QString texto;      // the body as UTF-8 text lines, each followed by CR LF
};

// The client of the customs gateway: carries one signed document of an
// exchange type ("MANIF", "CONSOLIDA", ...) to the gateway and gives back its
// answer. The document travels as UTF-8 with byte-order mark and CR LF line
// ends, zipped in memory as the one entry TYPE.xml, in Base64, form-encoded;
// the credential in the User-Agent ("BASIC " + Base64 of user:password).
//
//     const RespuestaGateway r = soap_dna->RequestSoapDna("MANIF", lineas, usuario, clave, false, true);
//     // r.cuerpo: the raw answer; r.status its status; r.texto its lines
//
// The gateway's address is the setting GATEWAY_DNA. A redirect to another
// host is not followed (the credential would go with it), nor an answer
// above PedidoHttp::kLimiteRespuesta read. Failures throw ErrorHttp
// (no answer, an HTTP error status, no address configured); AppError, before
// anything is sent, when the exchange copies are on and their folder cannot
// be made.
//
// The same object holds the intermediary's side of the exchange
// (IntermediarioDNA): its constructor opens the data source "WS", which only
// those operations use.
class TSoapDNA : public IntermediarioDNA {
public:
    TSoapDNA();
    ~TSoapDNA() override;
    TSoapDNA(const TSoapDNA &) = delete;
    TSoapDNA &operator=(const TSoapDNA &) = delete;

    // The gateway's path of an exchange type (messaging/rutas_gateway.h).
    static QString ruta_de(const QString &tipo) { return ruta_gateway(tipo); }
    // The User-Agent of a request without the user's own credential.
    static constexpr const char *kAgenteProvisional = "Velantrix";
    // The request body of a document: steps from the lines to the
    // form-encoded Base64 of the one-entry ZIP.
    static QByteArray cuerpo_de(const QString &tipo, const QStringList &Dae);
    // The lines joined, each followed by CR LF, in UTF-8 after a byte-order mark.
    static QByteArray documento_utf8(const QStringList &Dae);

    // Sends the lines of `Dae` as one message of type `tipo`. `Desa` forces
    // the test environment (else the setting DESA); `Noti` allows the warning
    // about missing customs credentials (once per run). Without a user or a
    // password the request carries the system provider's provisional
    // credential (kAgenteProvisional), as that warning announces.
    // `cancelado` is asked while the request runs (from the sending thread):
    // true cancels it, and it throws with "Envío cancelado por el usuario.".
    RespuestaGateway RequestSoapDna(const QString &tipo, const QStringList &Dae, const QString &username,
                                    const QString &password, bool Desa, bool Noti,
                                    const std::function<bool()> &cancelado = {});

    // The last answer's status and body, as RequestSoapDna returned them
    // (for callers that read them afterwards).
    int httpRes = 0;
    QByteArray ResponseStream;
    bool notificado = false;

    // Shows the warning about missing customs credentials (the start-up
    // sets it to the warning window; tests count the calls).
    std::function<void()> aviso_usuario;
    // When set, the request itself runs on a thread of its own through it
    // (a window's progress with "Cancelar", which cancels as above), while
    // the calling thread keeps handling its events.
    EsperaTrabajo espero;

private:
    // The folder of the exchange copies, made before anything is sent;
    // AppError when it cannot be made.
    void preparo_copias() const;
    void guardo_copia(const QString &nombre, const QByteArray &bytes) const;
    std::unique_ptr<ClienteCurl> pag_;
};

// The folder of the exchange copies: "Intercambio" in the program's per-user
// data folder (~/.local/share/carvant/Intercambio).
QString doy_dir_intercambio();

extern TSoapDNA *soap_dna;
