/*
 * Answers questions about the operative places in TR600099 with one query per call, through the
 * single query object cons; no rows are kept. Searches by office take their column name from
 * columna_aduana(), while searches by the place's own code do not need it.
 */
#include "masterdata/lugar_operativo.h"

#include "core/consultas_sql.h"
#include "core/tabla_maestra.h"

lugar_operativo_t *lugar_operativo = nullptr;

lugar_operativo_t::lugar_operativo_t(DBConn *dna) : cons(std::make_unique<TVlxQuery>(dna, true)) {}

lugar_operativo_t::~lugar_operativo_t() = default;

// The probes use "where 1=0" so that they fetch no rows and only test whether the column can be
// selected. "zezezi" wins only when it exists and "aduana" does not; with both or neither the
// answer is "aduana".
QString lugar_operativo_t::columna_aduana()
{
    // Reference databases name the office column "aduana"; some carry it as
    // "zezezi". Whichever the table has is used for the whole run.
    if (columna_.isEmpty())
        columna_ = existe_sql(*cons, "select zezezi from TR600099 where 1=0") &&
                           !existe_sql(*cons, "select aduana from TR600099 where 1=0")
                       ? "zezezi"
                       : "aduana";
    return columna_;
}

QStringList lugar_operativo_t::nombres(int aduana)
{
    return textos_sql(*cons,
                      {"select * from TR600099", "where " + columna_aduana() + "=" + QString::number(aduana),
                       "order by nombre"},
                      "nombre");
}

int lugar_operativo_t::doy_codigo(int aduana, const QString &nombre)
{
    return primer_valor(*cons,
                        {"select codigo from TR600099", "where " + columna_aduana() + "=" + QString::number(aduana),
                         "and nombre=" + cons->StrQuoted(nombre)})
        .AsInteger();
}

QString lugar_operativo_t::doy_nombre(int codigo)
{
    return primer_valor(*cons, {"select nombre from TR600099", "where codigo=" + QString::number(codigo)}).AsString();
}

QString lugar_operativo_t::doy_codigo_dna(int codigo)
{
    return primer_valor(*cons, {"select codigo_dna from TR600099", "where codigo=" + QString::number(codigo)})
        .AsString();
}
