/*
 * Looks up a country's national package text by its international one through a single query
 * object, which the constructor also uses to create the table and its two indexes when the probe
 * does not find it.
 */
#include "printing/crt_bultos.h"

#include "core/dbconn.h"
#include "core/tabla_maestra.h"
#include "core/vlx_query.h"

Crt_Bultos_t *Crt_Bultos = nullptr;

void creo_Crt_Bultos(DBConn *dbDNA) { Crt_Bultos = new Crt_Bultos_t(dbDNA); }

Crt_Bultos_t::Crt_Bultos_t(DBConn *db) : cons(std::make_unique<TVlxQuery>(db))
{
    // The table's presence alone: the probe reads no row of it.
    if (existe_sql(*cons, "select codigo from TRAsocCrtBultos where 1=0"))
        return;
    se_creo_tabla = true;
    try {
        DBConn::Transaction tx(*db);
        cons->ExecSQL(
            {"create table TRAsocCrtBultos (codigo integer, codPais integer, TextoInternacional "
             "varchar(240), TextoNacional varchar(3), ValidoDesde varchar(8))"});
        cons->ExecSQL({"create index TRAsocCrtBultosPX on TRAsocCrtBultos (codigo)"});
        cons->ExecSQL({"create index TRAsocCrtBultosX01 on TRAsocCrtBultos (codpais, textointernacional)"});
        tx.commit();
    } catch (const DbError &) {
    }
}

// Defaulted here because the header only forward-declares TVlxQuery, and unique_ptr needs the
// complete type to delete it.
Crt_Bultos_t::~Crt_Bultos_t() = default;

QString Crt_Bultos_t::DoyCodigoNacional(const QString &textoInternacional, int Pais)
{
    cons->Open({"select TextoNacional from TRAsocCrtBultos", "where codPais = " + QString::number(Pais),
                "and TextoInternacional = " + cons->StrQuoted(textoInternacional)});
    // When several rows match, the first one answers; its text is taken before Close ends the
    // result.
    const QString r = cons->Eof() ? QString() : cons->Field(0).AsString();
    cons->Close();
    return r;
}
