/*
 * Takes the pending notice and shows it unless it is empty.
 */
#include "printing/ui/aviso_faltantes.h"

#include "core/mensajes.h"
#include "printing/impresion.h"

void aviso_faltantes()
{
    const QString texto = tomo_aviso_faltantes();
    if (!texto.isEmpty())
        muestro_error(texto);
}
