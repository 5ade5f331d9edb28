#include "messaging/numeros_mensajes.h"

#include <QDateTime>

#include "core/dberror.h"
#include "core/fechas.h"
#include "core/consultas_sql.h"
#include "core/tabla_maestra.h"
#include "core/vlx_query.h"

numeros_mensajes_t *numeros_mensajes = nullptr;

numeros_mensajes_t::numeros_mensajes_t(DBConn *db) : cons_(std::make_unique<TVlxQuery>(db, true))
{
    if (existe_sql(*cons_, "select max(numero) from TR600002"))
        return;
    cons_->ExecSQL({"create table TR600002 (", "numero integer,", "fecha varchar(8),", "hora varchar(8),",
                    "empresa integer)"});
    cons_->ExecSQL({"create unique index TR600002PX on TR600002 (numero)"});
}

numeros_mensajes_t::~numeros_mensajes_t() = default;

int numeros_mensajes_t::doy_numero(int empresa)
{
    int n = primer_valor(*cons_, {"select max(numero) from TR600002"}).AsInteger() + 1;
    for (;;) {
        const QDateTime ahora_ = QDateTime::currentDateTime();
        try {
            cons_->ExecSQL({"insert into TR600002 (numero,fecha,hora,empresa) values (" + QString::number(n) + "," +
                            cons_->StrQuoted(formato_fecha(ahora_.date(), "yyyyMMdd")) + "," +
                            cons_->StrQuoted(formato_fecha(ahora_, "hh:nn:ss")) + "," + QString::number(empresa) +
                            ")"});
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
