/*
 * Looks seal types up from name to code and from code to name, and fills a combo with the names,
 * querying TR600125 at each call.
 */
#include "masterdata/te_tipo_precinto.h"

te_tipo_precinto_t *te_tipo_precinto = nullptr;

QString te_tipo_precinto_t::doy_codigo(const QString &nombre)
{
    return texto({"select * from TR600125 where nombre=" + literal(nombre)}, "codigo");
}

QString te_tipo_precinto_t::doy_nombre(const QString &codigo)
{
    return texto({"select * from TR600125 where codigo=" + literal(codigo)}, "nombre");
}

void te_tipo_precinto_t::cargo_combo(QComboBox *cb) { combo(cb, {"select * from TR600125 order by nombre"}, "nombre"); }
