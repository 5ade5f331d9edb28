/*
 * Finds the print type that applies to a document type, operation and customs office on a given
 * date. The constructor prepares IMPTE010 with its seed rows, and doy_tipo then queries it through
 * cons at each call. Each row holds for a span of days, both ends included.
 */
#include "masterdata/tipos_impresion.h"

#include "core/consultas_sql.h"
#include "core/descripcion_tabla.h"
#include "core/fechas.h"
#include "core/tabla_maestra.h"

TiposImpresion_t *TiposImpresion = nullptr;

namespace {

// The office column is `aduana` in this table and in every statement on it.
const DescripcionTabla &tabla_tipos()
{
    static const DescripcionTabla d{"IMPTE010",
                                    "tipoDocumento",
                                    {{"tipoDocumento", TipoColumna::Entero},
                                     {"tipoOperacion", TipoColumna::Entero},
                                     {"aduana", TipoColumna::Entero},
                                     {"desde", TipoColumna::Fecha},
                                     {"hasta", TipoColumna::Fecha},
                                     {"tipoImpresion", TipoColumna::Entero}},
                                    {{"IMPTE010PX", "tipoDocumento,tipoOperacion,aduana,desde,hasta,tipoImpresion",
                                      true}},
                                    {},
                                    "nombre",
                                    "SELECT tipoDocumento\r\nFROM IMPTE010"};
    return d;
}

}  // namespace

QStringList TiposImpresion_t::sql_semillas()
{
    // One multi-row INSERT, one row per customs office.
    QStringList filas;
    // Office 6 gives (1,1,6,20151005,20500101,1), in the column order named below. An office
    // without rows gets 0 from doy_tipo.
    for (int aduana : {6, 7, 12, 13})
        filas << "(1,1," + QString::number(aduana) + ",20151005,20500101,1)";
    return {"INSERT INTO IMPTE010\r\n(tipoDocumento, tipoOperacion, aduana, desde, hasta, tipoImpresion)\r\nVALUES " +
            filas.join(',')};
}

TiposImpresion_t::TiposImpresion_t(DBConn *db) : cons(std::make_unique<TVlxQuery>(db, true))
{
    TablaMaestra tabla(db, tabla_tipos());
    tabla.preparo(sql_semillas());
}

int TiposImpresion_t::doy_tipo(int tipoDocumento, int tipoOperacion, double fecha, int aduana)
{
    // Only the day is kept: 15 March 2024 at any hour becomes 20240315, so the time of day cannot
    // push a date past the last day of a span.
    const QString f = cons->StrQuoted(formato_fecha(fecha, "yyyyMMdd"));
    // The unique index includes the dates and tipoImpresion, so it does not stop spans from
    // overlapping. No order is asked for, so the spans of one combination must be kept apart for a
    // definite answer.
    return primer_valor(*cons, {"SELECT tipoImpresion", "FROM IMPTE010",
                                "WHERE tipoDocumento = " + QString::number(tipoDocumento),
                                "AND tipoOperacion = " + QString::number(tipoOperacion),
                                "AND aduana = " + QString::number(aduana), "AND desde <= " + f, "AND hasta >= " + f})
        .AsInteger();
}
