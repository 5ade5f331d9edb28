#include "documents/envio_en_curso.h"

const QString EnvioEnCurso::kMensaje = QStringLiteral("El manifiesto se está enviando desde otro puesto.");

EnvioEnCurso::EnvioEnCurso() : AppError(kMensaje) {}

namespace {
ReclamoAjeno &registrado()
{
    static ReclamoAjeno r;
    return r;
}
}  // namespace

void registro_reclamo_ajeno(ReclamoAjeno reclamo) { registrado() = std::move(reclamo); }

void verifico_sin_envio(DBConn *db, const QString &manifiestos)
{
    if (registrado() && registrado()(db, manifiestos))
        throw EnvioEnCurso();
}
