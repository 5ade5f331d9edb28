#include "core/ui/ventana_registro.h"

#include <QDialog>

#include "core/dberror.h"
#include "core/errores_motor.h"
#include "core/mensajes.h"

namespace {

// The reason of a failure as the user reads it: the driver's text of a
// database error, the text of any other; a failure of the database the user
// can act on (a busy or lost server, a repeated key) told in Spanish first.
QString motivo(const std::exception &e)
{
    if (auto *d = dynamic_cast<const DbError *>(&e))
        return explico_error_motor(*d);
    if (auto *a = dynamic_cast<const AppError *>(&e))
        return explico_texto_motor(a->message());
    return texto_excepcion(e);
}

}  // namespace

void exijo(bool ok, const QString &motivo)
{
    if (!ok)
        throw AppError(motivo);
}

void muestro_fallo(const QString &que, const std::exception &e)
{
    muestro_error(que.isEmpty() ? motivo(e) : que + "\r" + motivo(e));
}

bool acepto(QDialog *ventana, const FlujoAceptar &flujo)
{
    if (!verifico(flujo.chequeos))
        return false;
    if (flujo.copio)
        flujo.copio();
    if (flujo.guardo) {
        try {
            flujo.guardo();
        } catch (const std::exception &e) {
            // Nothing was written; the window keeps what was typed.
            muestro_fallo(flujo.si_falla, e);
            if (flujo.foco_si_falla)
                flujo.foco_si_falla->setFocus();
            return false;
        }
    }
    if (flujo.cierro)
        ventana->accept();
    return true;
}
