#pragma once
// The gateway's answer to one manifest message (DAERespuesta) applied to the
// manifest and its CRTs, lines, images, containers and line-container
// associations, its errors stored (TR600012) and new customs error codes
// added to the catalogue; every item reported on the manifest's row.
//
// Each answer is applied in one transaction: a bad answer (not XML, empty,
// not a DAERespuesta, without answer items, with no result for this manifest,
// another manifest's, an unknown object letter or error code, a customs
// number stored for another manifest, a value longer than its column) or a
// failed statement leaves the manifest as it was, still pending, with the
// reason on its row and among its answer lines.
#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <functional>

class DbError;
class mic_t;
class XmlDoc;
class errores_dna_t;
class ResultadosEnvio;

class respuesta_dna_t {
public:
    respuesta_dna_t(mic_t &m, errores_dna_t &errores, ResultadosEnvio &resultados);

    // `codigo` the manifest key, `stream` the raw answer bytes. True when the
    // answer was applied; false when it was refused (see `error`).
    bool proceso_respuesta(int codigo, const QByteArray &stream);

    // Why the last answer was not applied; empty when it was.
    QString error;
    // The version of the manifest's header the message was built from (-1:
    // not known). An answer finding another stored version is applied, and
    // the manifest stays pending: it changed while customs answered. Finding
    // that version, with the manifest in memory as the build left it, the
    // answer is applied to it without reading it again.
    int version_enviada = -1;
    // The customs number an answer for a manifest gone from the database
    // carries, for its row; empty otherwise.
    QString numero_dna;
    // The clock of the officialisation date.
    std::function<QDateTime()> reloj = [] { return QDateTime::currentDateTime(); };
    // The ballast-manifest officialisation after an accepted registration or
    // modification; runs after the answer is stored.
    std::function<void(const mic_t &)> oficializo;
    // Runs in the answer's unit on its connection, after the answer is
    // applied and before the unit is committed: what must be stored with the
    // answer or not at all.
    std::function<void()> al_guardar;

private:
    mic_t &mic_;
    errores_dna_t &errores_;
    ResultadosEnvio &res_;
};

// What keeps a parsed document from being a customs answer: its root is not
// DAERespuesta, or it holds no answer item under Respuestas. Empty when it
// is one.
QString falta_en_respuesta(const XmlDoc &doc);

// A database failure of a send, for the user: a failure the user can meet
// in daily work in its Spanish sentence, any other as `si_otra`. The
// driver's text and the statement go to the program's diagnostic output
// only, for support.
QString frase_falla_base_envio(const DbError &e, const QString &si_otra);

// `texto` ended as a sentence: a full stop added unless it ends with one.
QString cierro_frase(const QString &texto);
