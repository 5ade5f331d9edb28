#include "masterdata/ui/pais_elegido.h"

#include "core/ui/controles.h"
#include "masterdata/paises.h"

int codigo_pais_elegido(const QComboBox *combo)
{
    const QString t = texto_elegido(combo);
    return t.isEmpty() || !paises ? 0 : paises->doy_codigo(t);
}
