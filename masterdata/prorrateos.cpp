/*
 * Answers names and codes of the proration kinds with one select on TR000015 per call, quoting
 * names through literal before they enter it.
 */
#include "masterdata/prorrateos.h"

prorrateos_t *prorrateos = nullptr;

QStringList prorrateos_t::nombres()
{
    return textos_sql(cons(), {"select nombre from TR000015", "order by codigo"}, "nombre");
}

QString prorrateos_t::doy_nombre(int codigo)
{
    return texto({"select nombre from TR000015", "where codigo=" + QString::number(codigo)});
}

int prorrateos_t::doy_codigo(const QString &nombre)
{
    return entero({"select codigo from TR000015", "where nombre=" + literal(nombre)});
}
