#pragma once
// The claim of a manifest while one program sends it: two workstations must
// never send the same manifest at once (customs would hold two
// registrations). The claim is a row of "envios_en_curso" in the operational
// database, keyed by the manifest, naming the workstation, the process and
// the moment (UTC) the claim runs out; its key decides between two programs
// claiming at the same moment.
// A claim left by a program that died is released by itself: when its time
// has run out, or at once when its process is gone from this workstation.
//
//     reclamo_envio_t r(mic->db());
//     if (!r.reclamo(codigo, 660)) ... r.mensaje_rechazo()
//     ... send ...
//     r.libero(codigo);
#include <QDateTime>
#include <QList>
#include <QString>
#include <functional>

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
    // Releases this program's claim on `codigo`; another's stays.
    void libero(int codigo);

    // Who claims: the workstation and the process; and the clock.
    QString puesto;
    qint64 proceso = 0;
    std::function<QDateTime()> ahora = [] { return QDateTime::currentDateTimeUtc(); };
    // Whether a process of this workstation still runs.
    std::function<bool(qint64)> proceso_vivo;

    // The live claim that refused the last `reclamo`.
    struct ajeno_t {
        QString puesto;
        QDateTime hasta;  // UTC
    } ajeno;
    // What the user reads when `reclamo` refused: that another workstation
    // sends the manifest, and until when its claim holds (local time).
    QString mensaje_rechazo() const;

    // Whether one of `manifiestos` (a key, or a select of keys) is claimed by
    // a live send that is not one of `db`'s own: a claim this connection
    // holds is its own send's, which writes the manifest as the answer
    // comes. Reads nothing when `manifiestos` is a key `db` holds.
    static bool reclamado_por_otro(DBConn *db, const QString &manifiestos);
    // The keys of `manifiestos` that such sends claim, in one read.
    static QList<int> reclamados_por_otro(DBConn *db, const QString &manifiestos);
    // Makes the manifest's and the CRT's saves and deletions honour the
    // claims (documents/envio_en_curso.h). Run once at start-up.
    static void registro();

private:
    // The keys of `manifiestos` claimed by others' live sends; only the
    // first one found when `primero`.
    static QList<int> reclamados(DBConn *db, const QString &manifiestos, bool primero);
    void inserto(class TVlxQuery &q, int codigo, int segundos) const;
    bool vivo(const QString &puesto_, qint64 proceso_, const QString &hasta) const;
    void anoto_ajeno(const QString &puesto_, const QString &hasta);
    // Inside the claim's unit: false when a live claim holds it (noted);
    // a dead program's claim is deleted.
    bool quito_reclamo_muerto(class TVlxQuery &q, int codigo);
    // The INSERT under a savepoint: false when another program took it at
    // the same moment (noted); any other failure throws.
    bool inserto_disputado(class TVlxQuery &q, int codigo, int segundos);
    DBConn *db_;
};
