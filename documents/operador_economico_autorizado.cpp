/*
 * Fills the role catalogue through construyo_copia; `cod` selects how names are shown.
 */
#include "documents/operador_economico_autorizado.h"

TOperadorEconomicoAutorizadoRol *operador_economico_autorizado = nullptr;

TOperadorEconomicoAutorizadoRol::TOperadorEconomicoAutorizadoRol(DBConn *db, bool cod) : CatalogoCache(db)
{
    construyo_copia("opecoautoriz", {}, {}, cod);
}
