/*
 * Turns the country name chosen in a list into its code.
 */
#include "masterdata/ui/pais_elegido.h"

#include "core/ui/controles.h"
#include "masterdata/paises.h"

int codigo_pais_elegido(const QComboBox *combo)
{
    const QString t = texto_elegido(combo);
    return codigo_pais(t);
}
