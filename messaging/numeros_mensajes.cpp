/*
 * Draws message numbers by trying to insert them: the highest stored number plus one is the first
 * candidate, and the table's unique key decides between programs that pick the same one. A refused
 * insert is checked against the table to tell a taken number from another failure.
 */
#include "messaging/numeros_mensajes.h"

#include <QDateTime>

#include "core/campos.h"
#include "core/consultas_sql.h"
#include "core/dberror.h"
#include "core/fechas.h"
#include "core/tabla_maestra.h"
#include "core/vlx_query.h"
#include "messaging/descripciones_mensajeria.h"

numeros_mensajes_t *numeros_mensajes = nullptr;

namespace {

// One number drawn: by whom and when.
struct numero_mensaje_t {
    int numero = 0;
    QString fecha;  // yyyyMMdd
    QString hora;   // hh:nn:ss
    int empresa = 0;
};

const Campos<numero_mensaje_t> &campos_numero()
{
    static const Campos<numero_mensaje_t> c{tabla_numeros_mensajes(),
                                            {{"numero", &numero_mensaje_t::numero},
                                             {"fecha", &numero_mensaje_t::fecha},
                                             {"hora", &numero_mensaje_t::hora},
                                             {"empresa", &numero_mensaje_t::empresa}}};
    return c;
}

}  // namespace

numeros_mensajes_t::numeros_mensajes_t(DBConn *db) : cons_(std::make_unique<TVlxQuery>(db, true))
{
    TablaMaestra(db, tabla_numeros_mensajes()).preparo();
}

numeros_mensajes_t::~numeros_mensajes_t() = default;

int numeros_mensajes_t::doy_numero(int empresa)
{
    // An empty table has no maximum, which reads as 0, so the first number is 1. With 41 as the
    // highest, 42 is tried, then 43 if another program stored 42 in between.
    int n = primer_valor(*cons_, {"select max(numero) from TR600002"}).AsInteger() + 1;
    for (;;) {
        // Taken again on each try, so the stored moment belongs to the insert that succeeds.
        const QDateTime ahora_ = QDateTime::currentDateTime();
        const numero_mensaje_t m{n, formato_fecha(ahora_.date(), "yyyyMMdd"), formato_fecha(ahora_, "hh:nn:ss"),
                                 empresa};
        const RegistroMaestro r = campos_numero().valores(m);
        // After a refusal, company 0 can mean no row or a row stored with company 0, so the count
        // settles it.
        try {
            cons_->ExecSQL({"insert into " + campos_numero().tabla() + " (" + sql_columnas(r) + ") values (" +
                            sql_valores(r, *cons_, campos_numero().descripcion()) + ")"});
            return n;
        } catch (const DbError &) {
            // Only a number already taken moves on; any other failure is reported.
            if (doy_empresa_por_nro_mensaje(n) == 0 &&
                primer_valor(*cons_, {"select count(*) from TR600002", "where numero=" + QString::number(n)})
                        .AsInteger() == 0)
                throw;
            ++n;
        }
    }
}

int numeros_mensajes_t::doy_empresa_por_nro_mensaje(int numero)
{
    return primer_valor(*cons_, {"select empresa from TR600002", "where numero=" + QString::number(numero)})
        .AsInteger();
}
