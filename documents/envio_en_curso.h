#pragma once
// A manifest on its way to customs: while another workstation sends it, the
// manifest's save and deletion and the save or deletion of a CRT it carries
// are refused, so that what is stored never differs from what customs was
// told. The claims are messaging's; it registers at start-up how they are
// read (registro_reclamo_ajeno). With nothing registered nothing is claimed.
#include <QDateTime>
#include <QString>
#include <functional>
#include <optional>

#include "core/dberror.h"

class DBConn;

// A live claim of another program's send: the key it claims (a manifest's,
// or a consolidation's negated), the workstation and when it runs out (UTC).
struct ReclamoVivo {
    int codigo = 0;
    QString puesto;
    QDateTime hasta;
};

// The refusal. Its text is a sentence that starts from the cause, in lower
// case, for the caller to put after what was not done ("No se guardó el CRT
// 123: el manifiesto M-0001 se está enviando desde el puesto PC-2; ...").
class EnvioEnCurso : public AppError {
public:
    // `que`: what is being sent, as the user knows it ("el manifiesto M-0001").
    EnvioEnCurso(const QString &que, const QString &puesto, const QDateTime &hasta);
    const QString &que() const { return que_; }
    const QString &puesto() const { return puesto_; }
    const QDateTime &hasta() const { return hasta_; }  // UTC; invalid when not known
    static QString frase(const QString &que, const QString &puesto, const QDateTime &hasta);
    // The whole message: what was not done (`no_hecho`), then why.
    QString tras(const QString &no_hecho) const { return no_hecho + ": " + message(); }

private:
    QString que_, puesto_;
    QDateTime hasta_;
};

// The live claim of another program's send on one of `manifiestos` (a
// manifest key, or a select of manifest keys), if any.
using ReclamoAjeno = std::function<std::optional<ReclamoVivo>(DBConn *db, const QString &manifiestos)>;
void registro_reclamo_ajeno(ReclamoAjeno reclamo);

// Throws EnvioEnCurso when one of `manifiestos` is being sent from elsewhere.
// Run inside the save's unit, after the save has locked its header.
void verifico_sin_envio(DBConn *db, const QString &manifiestos);

// A consolidation is claimed as a manifest is, under its key negated
// (manifests' keys are positive).
inline int clave_reclamo_consolidado(int codigo) { return -codigo; }

// Throws EnvioEnCurso when consolidation `codigo` is
// being sent from elsewhere. Run inside the save's unit, after the save has
// locked its header.
void verifico_consolidado_sin_envio(DBConn *db, int codigo);

// Locks the headers of `manifiestos` (a select of manifest keys) by moving
// their versions on, then verifico_sin_envio. For a write that changes what
// those manifests carry without their own save (a CRT's save, a master
// record's deletion or merge, an import's rewrite of a CRT line): a manifest
// window loaded before it refuses its save, and the answer to a send built
// before it leaves the manifest pending instead of storing it as sent.
// Each move is noted (anoto_version_movida).
void tomo_manifiestos(DBConn *db, const QString &manifiestos);

// The moves of a manifest's version made by this program's own writes of
// the kind above, each from `antes` to `antes` + 1 (forgotten when the unit
// rolls back). A manifest window that opened the window that wrote (a CRT
// edited from the manifest's window) follows them from the version it
// loaded: version_tras_movidas gives the version that follows from
// `cargada`, or `cargada` when no noted move starts there.
void anoto_version_movida(DBConn *db, int codigo, int antes);
int version_tras_movidas(DBConn *db, int codigo, int cargada);
