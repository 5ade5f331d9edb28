/*
 * Translates transport modes between code and name, and fills a combo with those whose carv is 1,
 * querying DUA00003 at each call.
 */
#include "masterdata/tipo_transp.h"

tipo_transp_t *tipo_transp = nullptr;

QString tipo_transp_t::doy_nombre(int codigo)
{
    return texto({"select nombre from DUA00003 where codigo=" + QString::number(codigo)});
}

int tipo_transp_t::doy_codigo(const QString &nombre)
{
    return entero({"select codigo from DUA00003 where nombre=" + literal(nombre)});
}

void tipo_transp_t::cargo_combo_doveziruv(QComboBox *cb)
{
    OpcionesCombo op;
    op.seleccionar_unico = true;
    combo(cb, {"select nombre from DUA00003", "where carv=1"}, "nombre", op);
}
