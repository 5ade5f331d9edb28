#pragma once
// A manifest on its way to customs: while another workstation sends it, the
// manifest's save and deletion and the save or deletion of a CRT it carries
// are refused, so that what is stored never differs from what customs was
// told. The claims are messaging's; it registers at start-up how they are
// read (registro_reclamo_ajeno). With nothing registered nothing is claimed.
#include <QString>
#include <functional>

#include "core/dberror.h"

class DBConn;

// The refusal: its text is the whole message for the user.
class EnvioEnCurso : public AppError {
public:
    EnvioEnCurso();
    explicit EnvioEnCurso(const QString &mensaje);
    static const QString kMensaje;
    // The refusal of a consolidation's save or deletion.
    static const QString kMensajeConsolidado;
};

// True when one of `manifiestos` (a manifest key, or a select of manifest
// keys) is claimed by a live send that is not this connection's own.
using ReclamoAjeno = std::function<bool(DBConn *db, const QString &manifiestos)>;
void registro_reclamo_ajeno(ReclamoAjeno reclamo);

// Throws EnvioEnCurso when one of `manifiestos` is being sent from elsewhere.
// Run inside the save's unit, after the save has locked its header.
void verifico_sin_envio(DBConn *db, const QString &manifiestos);

// A consolidation is claimed as a manifest is, under its key negated
// (manifests' keys are positive).
inline int clave_reclamo_consolidado(int codigo) { return -codigo; }

// Throws EnvioEnCurso (kMensajeConsolidado) when consolidation `codigo` is
// being sent from elsewhere. Run inside the save's unit, after the save has
// locked its header.
void verifico_consolidado_sin_envio(DBConn *db, int codigo);
