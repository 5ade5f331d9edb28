#pragma once
// The claim of a manifest while one program sends it: two workstations must
// never send the same manifest at once (customs would hold two
// registrations). The claim is a row of "envios_en_curso" in the operational
// database, keyed by the manifest, naming the workstation, the process and
// the moment (UTC, yyyyMMddHHmmss) the claim runs out; its key decides
// between two programs claiming at the same moment.
// Every moment of a claim is the database server's, written and judged in
// the statement itself: no workstation's clock enters, so two workstations
// whose clocks differ judge a claim alike.
// A claim left by a program that died is released by itself: when its time
// has run out, or at once when its process is gone from this workstation.
//
//     reclamo_envio_t r(mic->db());
//     ... every question to the user first ...
//     if (!r.reclamo(codigo, duracion_reclamo_envio_s())) ... r.mensaje_rechazo()
//     ... build ...
//     if (!r.sigo_reclamando(codigo, duracion_reclamo_envio_s())) ... r.mensaje_perdido(); nothing posted
//     ... post ...
//     r.libero(codigo);
#include <QDateTime>
#include <QList>
#include <QString>
#include <functional>
#include <optional>

#include "documents/envio_en_curso.h"

class DBConn;

class reclamo_envio_t {
public:
    // Creates the table when missing.
    explicit reclamo_envio_t(DBConn *db);

    // A consolidation is claimed as a manifest is, under its key negated
    // (manifests' keys are positive).
    static int clave_consolidado(int codigo) { return clave_reclamo_consolidado(codigo); }

    // Claims manifest `codigo` for `segundos`; false when another program
    // holds a live claim on it (its workstation and its end are then in
    // `ajeno`).
    bool reclamo(int codigo, int segundos);
    // Just before the post: extends this program's claim on `codigo` by
    // `segundos` from now, in one statement, where it is still this
    // program's and still live. False when it was lost (it ran out, and
    // maybe another program holds it now: then in `ajeno`); nothing may be
    // posted then.
    bool sigo_reclamando(int codigo, int segundos);
    // Releases this program's claim on `codigo`; another's stays.
    void libero(int codigo);

    // The database server's clock, `segundos` on, as the claims store it
    // (UTC, yyyyMMddHHmmss): a SQL expression the server evaluates.
    static QString reloj_sql(const DBConn *db, int segundos = 0);

    // Who claims: the workstation and the process.
    QString puesto;
    qint64 proceso = 0;
    // Whether a process of this workstation still runs.
    std::function<bool(qint64)> proceso_vivo;

    // The live claim that refused the last `reclamo`, or holds what
    // `sigo_reclamando` lost.
    struct ajeno_t {
        QString puesto;
        QDateTime hasta;  // UTC
    } ajeno;
    // What the user reads when `reclamo` refused: that another workstation
    // sends the manifest, and until when its claim holds (local time).
    QString mensaje_rechazo() const;
    // What the user reads when `sigo_reclamando` lost the claim on `que`
    // (what was being sent, as the user knows it).
    QString mensaje_perdido(const QString &que = QStringLiteral("el manifiesto")) const;

    // The live claim on one of `manifiestos` (a key, or a select of keys) of
    // a send that is not one of `db`'s own: a claim this connection holds is
    // its own send's, which writes the manifest as the answer comes. Reads
    // nothing when `manifiestos` is a key `db` holds.
    static std::optional<ReclamoVivo> reclamado_por_otro(DBConn *db, const QString &manifiestos);
    // The keys of `manifiestos` that such sends claim, in one read.
    static QList<int> reclamados_por_otro(DBConn *db, const QString &manifiestos);
    // Makes the manifest's and the CRT's saves and deletions honour the
    // claims (documents/envio_en_curso.h). Run once at start-up.
    static void registro();

private:
    // The live claims on `manifiestos` of others' sends; only the first one
    // found when `primero`.
    static QList<ReclamoVivo> reclamados(DBConn *db, const QString &manifiestos, bool primero);
    void inserto(class TVlxQuery &q, int codigo, int segundos) const;
    bool vivo(const QString &puesto_, qint64 proceso_, const QString &hasta, const QString &ahora) const;
    void anoto_ajeno(const QString &puesto_, const QString &hasta);
    // Inside the claim's unit: false when a live claim holds it (noted);
    // a dead program's claim is deleted.
    bool quito_reclamo_muerto(class TVlxQuery &q, int codigo);
    // The INSERT under a savepoint: false when another program took it at
    // the same moment (noted); any other failure throws.
    bool inserto_disputado(class TVlxQuery &q, int codigo, int segundos);
    DBConn *db_;
};

// The total time limit of one request to the gateway, in seconds (the
// user's setting HTTP_LIMITE_TOTAL, or its default).
int limite_pedido_s();
// How long a send claims what it sends: the request's limit and two minutes
// for building it and storing its answer.
int duracion_reclamo_envio_s();

// Releases a claim on every way out; a release that fails leaves the claim
// to run out by itself. `hecha` when the claim went otherwise (with the
// unit that stored the answer).
struct liberacion_reclamo_t {
    reclamo_envio_t &reclamo;
    int codigo;
    bool hecha = false;
    ~liberacion_reclamo_t();
};
