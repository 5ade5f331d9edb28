#pragma once
// One send of manifests to the customs gateway: the representative of the
// company and its certificate, the batch of the checked manifests, the
// checks, and then, per manifest, build, sign, send and apply the answer.
// The send window drives it; it shows nothing by itself (its messages are
// returned for the window to show).
#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QString>
#include <functional>
#include <memory>

class DBConn;
class mic_t;
class Mics_a_Enviar_t;
struct registros_envio_t;
class ResultadosEnvio;
class TrabajoEnHilo;
class TX509Certificate;
class TX509Signer;

class envio_dna_t {
public:
    // Each manifest of the send is loaded into a manifest object of the
    // send's own, on `db`, and the records it names (company, representative,
    // CRTs, vehicles, owners, drivers) into objects of the send's own too; the
    // document types they name come from the customs reference database `dna`.
    // The representative's certificate is loaded into `cert` and the messages
    // are signed by `firmador` (neither owned).
    envio_dna_t(ResultadosEnvio &resultados, DBConn *db, DBConn *dna, TX509Certificate &cert, TX509Signer &firmador);
    ~envio_dna_t();
    envio_dna_t(const envio_dna_t &) = delete;
    envio_dna_t &operator=(const envio_dna_t &) = delete;

    // Representative, certificate, signer and the send's own batch of the
    // checked manifest keys, then the checks. Empty when everything is ready to send;
    // otherwise the message for the user. When the checks failed, `texto_log`
    // holds their lines and `ruta_log` is "errores.log" in the temporary
    // folder, already written (empty when it could not be).
    QString preparo(int empresa, const QList<int> &marcados);
    QString ruta_log, texto_log;

    // Builds, signs, sends and applies each manifest of the batch in order.
    // Whatever the user is asked (the warning about missing customs
    // credentials, the certificate's password) is asked before anything is
    // claimed. Each manifest is claimed in the database while it is sent
    // (another workstation sending it gets "El manifiesto ya se está
    // enviando desde otro puesto."), and it is posted only while the claim
    // still holds, as the database says just before the post; a claim lost
    // meanwhile posts nothing. Only the request runs on a thread of its own, within
    // the total time limit (HTTP_LIMITE_TOTAL) and until cancelled; the
    // database is read and written on the calling thread. A gateway failure
    // (down, HTTP error, time-out, cancel) is put on that manifest's row as
    // "No enviado" and ends the send: the manifests answered before stay
    // applied, the rest stay pending. Empty when every manifest got its
    // answer; otherwise the message for the user.
    QString envio(const QString &nombre_empresa);

    // Runs one request while the window shows what is being sent (`texto`)
    // and offers "Cancelar" (TProgresoPedido::corro). Without it the request
    // runs with nothing shown.
    std::function<void(TrabajoEnHilo &, const QString &texto, const std::function<void()> &trabajo)> espero;

    // What the installation must set before anything is sent (the gateway's
    // address and the messages' namespace), and where; empty when set.
    static QString falta_configurar();

    // The diagnostic switch: when the file "ws.dat" exists in the per-user
    // data folder, each message, signed message and answer is also saved in
    // its folder "temp".
    static QString archivo_diagnostico();
    static QString carpeta_diagnostico();

    // The ballast-manifest officialisation after an accepted registration
    // or modification: by default oficializo_web; tests and benchmarks
    // replace it.
    std::function<void(const class mic_t &)> oficializo = [this](const class mic_t &m) { oficializo_web(m); };
    // Posts a manifest marked "Oficializar Via Web" to the maker's web
    // service, reading its driver, company, representative and vehicles into
    // the send's records, through `espero`. A post that fails, or whose
    // answer names an error, is a warning on the manifest's row with the
    // reason; the registration stays as customs accepted it.
    void oficializo_web(const class mic_t &m);

    // The moment of each message's header; replaced by tests.
    std::function<QDateTime()> reloj = [] { return QDateTime::currentDateTime(); };

private:
    void guardo_diagnostico(const QString &nombre, const QByteArray &bytes) const;
    // The request of one manifest, off this thread; the gateway's answer.
    // Throws on failure.
    QByteArray pido(const QString &numero, const QString &firmado);
    // What the user is asked before the first claim: the warning about
    // missing customs credentials, and the certificate's password (the key
    // is read). Empty when the send may go on; otherwise why it stops.
    QString pregunto_antes();
    // The representative of the company, or the message saying what to set.
    QString busco_representante();
    // The send's manifest object, made at its first use.
    mic_t &manifiesto();
    // The send's records, made at their first use.
    registros_envio_t &registros();
    ResultadosEnvio &res_;
    DBConn *db_, *dna_;
    std::unique_ptr<mic_t> mic_;
    std::unique_ptr<registros_envio_t> registros_;
    TX509Certificate &cert_;
    TX509Signer &firmador_;
    // The representative's customs credential, as the preparation found it.
    QString usuario_, clave_;
    bool diagnostico_ = false;
    // The batch of the manifests the preparation was given.
    std::unique_ptr<Mics_a_Enviar_t> lote_;
};
