/*
 * Tells from the in-memory copy whether a container type is refrigerated and how many TEUs it
 * counts.
 */
#include "masterdata/tamano_cont.h"

TTamano_cont *tamano_cont = nullptr;

bool TTamano_cont::es_frio(const QString &nombre) const
{
    return valor_ultimo("nombre", nombre, "frio").AsString() == "T";
}

int TTamano_cont::doy_teus(const QString &codigo) const { return valor_ultimo("codigo", codigo, "teus").AsInteger(); }
