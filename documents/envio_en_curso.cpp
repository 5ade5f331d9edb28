#include "documents/envio_en_curso.h"

const QString EnvioEnCurso::kMensaje = QStringLiteral("El manifiesto se está enviando desde otro puesto.");

const QString EnvioEnCurso::kMensajeConsolidado = QStringLiteral(
    "El consolidado se está enviando desde otro puesto. Espere a que termine el envío y vuelva a abrirlo para "
    "hacer los cambios.");

EnvioEnCurso::EnvioEnCurso() : AppError(kMensaje) {}

EnvioEnCurso::EnvioEnCurso(const QString &mensaje) : AppError(mensaje) {}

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

void verifico_consolidado_sin_envio(DBConn *db, int codigo)
{
    if (registrado() && registrado()(db, QString::number(clave_reclamo_consolidado(codigo))))
        throw EnvioEnCurso(EnvioEnCurso::kMensajeConsolidado);
}
