#pragma once
// One send of manifests to the customs gateway: the representative of the
// company and its certificate, the batch of the checked manifests, the
// checks, and then, per manifest, build, sign, send and apply the answer.
// The send window drives it; it shows nothing by itself (its messages are
// returned for the window to show).
#include <QList>
#include <QString>
#include <functional>

class ResultadosEnvio;

class envio_dna_t {
public:
    explicit envio_dna_t(ResultadosEnvio &resultados);

    // Representative, certificate, signer and batch of the checked manifest
    // keys, then the checks. Empty when everything is ready to send;
    // otherwise the message for the user. When the checks failed, `ruta_log`
    // is "errores.log", already written.
    QString preparo(int empresa, const QList<int> &marcados);
    QString ruta_log;

    // Builds, signs, sends and applies each manifest of the batch in order.
    // A gateway failure (down, HTTP error, time-out) is put on that
    // manifest's row and ends the send: the manifests answered before stay
    // applied, the rest stay pending. Empty when every manifest got its
    // answer; otherwise the message for the user.
    QString envio(const QString &nombre_empresa);

    // The diagnostic switch: when the file "ws.dat" exists in the per-user
    // data folder, each message, signed message and answer is also saved in
    // its folder "temp".
    static QString archivo_diagnostico();
    static QString carpeta_diagnostico();

    // The ballast-manifest officialisation after an accepted registration
    // or modification (the start-up gives the maker's web service).
    std::function<void(const class mic_t &)> oficializo;

private:
    void guardo_diagnostico(const QString &nombre, const QByteArray &bytes) const;
    ResultadosEnvio &res_;
    bool diagnostico_ = false;
};
