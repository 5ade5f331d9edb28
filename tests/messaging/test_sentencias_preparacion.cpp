// The statements a send runs while it prepares (its own manifest object and
// records, company, representative, batch and checks), pinned text by text on
// both engines.
#include <gtest/gtest.h>

#include "envio_gateway_prueba.h"
#include "messaging/envio_dna.h"
#include "messaging/resultados_envio.h"
#include "support/sentencias_grabadas.h"

namespace {

// One manifest of company 1 waiting for its first registration.
class SentenciasPreparacion : public EnvioGatewayEnMotor {
protected:
    void SetUp() override
    {
        EnvioGatewayEnMotor::SetUp();
        if (IsSkipped())
            return;
        lleno_base();
        mic->numero_dna.clear();
        mic->numerado = false;
        mic->salvo(false);
        FilaEnvio f;
        f.numero = mic->numero;
        f.codigo = mic->id();
        res.filas.append(f);
    }
    ResultadosEnvio res;
};
EN_AMBOS_MOTORES(SentenciasPreparacion);

}  // namespace

// clang-format off

TEST_P(SentenciasPreparacion, TheSendsPreparation)
{
    envio_dna_t e(res, db, db_dna());
    compruebo(db, [&] { ASSERT_EQ(e.preparo(1, {res.filas[0].codigo}), ""); },
        db->isPostgres() ? QStringList{
        "select codigo from TR600110 where codigo=0\\n",
        "select tipodocumentoDGI from TR600110 where codigo=0\\n",
        "select facturacion from TR600110 where codigo=0\\n",
        "select userdna from TR600110 where codigo=0\\n",
        "select passdna from TR600110 where codigo=0\\n",
        "select version from TR600110 where codigo=0\\n",
        "select codigo from TR600010 where codigo=0\\n",
        "select celular from TR600010 where codigo=0\\n",
        "select oea from TR600010 where codigo=0\\n",
        "select nro_permiso from TR600010 where codigo=0\\n",
        "select nro_seguro from TR600010 where codigo=0\\n",
        "select vencimiento_seguro from TR600010 where codigo=0\\n",
        "select i.relname::text, case when x.indisunique then 'UNIQUE' else '' end from pg_index x join pg_class i on i.oid = x.indexrelid join pg_class t on t.oid = x.indrelid join pg_namespace n on n.oid = t.relnamespace where n.nspname = current_schema() and t.relname = 'tr600018'\\n",
        "select i.relname::text, case when x.indisunique then 'UNIQUE' else '' end from pg_index x join pg_class i on i.oid = x.indexrelid join pg_class t on t.oid = x.indrelid join pg_namespace n on n.oid = t.relnamespace where n.nspname = current_schema() and t.relname = 'tr600029'\\n",
        "select i.relname::text, case when x.indisunique then 'UNIQUE' else '' end from pg_index x join pg_class i on i.oid = x.indexrelid join pg_class t on t.oid = x.indrelid join pg_namespace n on n.oid = t.relnamespace where n.nspname = current_schema() and t.relname = 'tr600004'\\n",
        "select i.relname::text, case when x.indisunique then 'UNIQUE' else '' end from pg_index x join pg_class i on i.oid = x.indexrelid join pg_class t on t.oid = x.indrelid join pg_namespace n on n.oid = t.relnamespace where n.nspname = current_schema() and t.relname = 'tr600003'\\n",
        "select i.relname::text, case when x.indisunique then 'UNIQUE' else '' end from pg_index x join pg_class i on i.oid = x.indexrelid join pg_class t on t.oid = x.indrelid join pg_namespace n on n.oid = t.relnamespace where n.nspname = current_schema() and t.relname = 'tr600127'\\n",
        "select i.relname::text, case when x.indisunique then 'UNIQUE' else '' end from pg_index x join pg_class i on i.oid = x.indexrelid join pg_class t on t.oid = x.indrelid join pg_namespace n on n.oid = t.relnamespace where n.nspname = current_schema() and t.relname = 'tr600004'\\n",
        "select i.relname::text, case when x.indisunique then 'UNIQUE' else '' end from pg_index x join pg_class i on i.oid = x.indexrelid join pg_class t on t.oid = x.indrelid join pg_namespace n on n.oid = t.relnamespace where n.nspname = current_schema() and t.relname = 'tr600126'\\n",
        "select i.relname::text, case when x.indisunique then 'UNIQUE' else '' end from pg_index x join pg_class i on i.oid = x.indexrelid join pg_class t on t.oid = x.indrelid join pg_namespace n on n.oid = t.relnamespace where n.nspname = current_schema() and t.relname = 'tr600028'\\n",
        "select i.relname::text, case when x.indisunique then 'UNIQUE' else '' end from pg_index x join pg_class i on i.oid = x.indexrelid join pg_class t on t.oid = x.indrelid join pg_namespace n on n.oid = t.relnamespace where n.nspname = current_schema() and t.relname = 'tr600098'\\n",
        "select * from TR600110\\nwhere codigo=1\\n",
        "select * from TR600010\\nwhere codigo=1\\n",
        "select * from TR600018\\nwhere codigo=1\\n",
        "select codigo from TR600029\\nwhere tipo_doc=2 and \\nnro_doc='12345678' and \\ncodigo<>0\\n",
        "select * from TR600029\\nwhere codigo=1\\n",
        "select codigo from TR600007 where codigo=0\\n",
        "select lastre from TR600007 where codigo=0\\n",
        "select mic_aut from TR600007 where codigo=0\\n",
        "select lastre_aut from TR600007 where codigo=0\\n",
        "select fecha_emision from TR600007 where codigo=0\\n",
        "select celular from TR600007 where codigo=0\\n",
        "select tipo_doc_pre from TR600007 where codigo=0\\n",
        "select tipo_transp_doc_pre from TR600007 where codigo=0\\n",
        "select tipo_mic_doc_pre from TR600007 where codigo=0\\n",
        "select nro_mic_doc_pre from TR600007 where codigo=0\\n",
        "select depo_mic_doc_pre from TR600007 where codigo=0\\n",
        "select fecha_mic_doc_pre from TR600007 where codigo=0\\n",
        "select gex_doc_pre from TR600007 where codigo=0\\n",
        "select segundoChofer from TR600007 where codigo=0\\n",
        "select cantidadPasajeros from TR600007 where codigo=0\\n",
        "select oficializacion from TR600007 where codigo=0\\n",
        "select oficializaweb from TR600007 where codigo=0\\n",
        "select version from TR600007 where codigo=0\\n",
        "select cod from DUA00207 where cod=0\\n",
        "select codigo from TR600008 where codigo=0\\n",
        "select linea from TR600008 where codigo=0\\n",
        "select valor from TR600008 where codigo=0\\n",
        "select pesobruto from TR600008 where codigo=0\\n",
        "select codigo from TR600009 where codigo=0\\n",
        "select tipobulto from TR600009 where codigo=0\\n",
        "select codigo from TR600013 where codigo=0\\n",
        "select codigo from TR600012 where codigo=0\\n",
        "select codigo from TR600016 where codigo=0\\n",
        "select mic from TR600128 where mic=0\\n",
        "select codigo from TR600015 where codigo=0\\n",
        "select codigo from TR600019 where codigo=0\\n",
        "select i.relname::text, case when x.indisunique then 'UNIQUE' else '' end from pg_index x join pg_class i on i.oid = x.indexrelid join pg_class t on t.oid = x.indrelid join pg_namespace n on n.oid = t.relnamespace where n.nspname = current_schema() and t.relname = 'tr600128'\\n",
        "select t.typname::text, a.atttypmod + 0 from pg_attribute a join pg_class c on c.oid = a.attrelid join pg_namespace n on n.oid = c.relnamespace join pg_type t on t.oid = a.atttypid where n.nspname = current_schema() and c.relname = 'tr600007' and a.attname = 'ruta1' and a.attnum > 0 and not a.attisdropped\\n",
        "select t.typname::text, a.atttypmod + 0 from pg_attribute a join pg_class c on c.oid = a.attrelid join pg_namespace n on n.oid = c.relnamespace join pg_type t on t.oid = a.atttypid where n.nspname = current_schema() and c.relname = 'tr600007' and a.attname = 'ruta2' and a.attnum > 0 and not a.attisdropped\\n",
        "select t.typname::text, a.atttypmod + 0 from pg_attribute a join pg_class c on c.oid = a.attrelid join pg_namespace n on n.oid = c.relnamespace join pg_type t on t.oid = a.atttypid where n.nspname = current_schema() and c.relname = 'tr600007' and a.attname = 'ruta3' and a.attnum > 0 and not a.attisdropped\\n",
        "select i.relname::text, case when x.indisunique then 'UNIQUE' else '' end from pg_index x join pg_class i on i.oid = x.indexrelid join pg_class t on t.oid = x.indrelid join pg_namespace n on n.oid = t.relnamespace where n.nspname = current_schema() and t.relname = 'tr600007'\\n",
        "select * from TR600007\\nwhere codigo=1\\n",
        "select a.*, c.numero as numero_crt\\nfrom TR600008 a left join TR600004 c on c.codigo=a.cod_crt\\nwhere a.codigo = 1\\norder by a.orden\\n",
        "select *\\nfrom TR600009\\nwhere codigo=1\\norder by orden\\n",
        "select * from TR600005\\nwhere codigo=1\\n",
        "select * from TR600006\\nwhere codigo=1\\n",
        "select * from TR600110\\nwhere codigo=1\\n",
        "select * from TR600010\\nwhere codigo=1\\n",
        "select * from TR600018\\nwhere codigo=1\\n",
        "select * from TR600028\\nwhere codigo=1\\n",
        "select * from TR600004\\nwhere codigo=10\\n",
        "select * from TR600003 where numero=10\\norder by linea\\n",
        "select linea, texto from TR600127\\nwhere cod_crt = 10\\norder by linea, orden\\n",
        "select * from TR600126\\nwhere codcrt = 10\\norder by linea, orden\\n",
        "select conocimiento, linea, sum(bultos) as bultos from TR600019\\nwhere codigo=1 and (operacion is null or operacion <> 'B')\\ngroup by conocimiento, linea\\norder by conocimiento, linea\\n",
        "select codigo_iso from TR600098\\nwhere codigo = 100\\n",
        "select codigo_iso from TR600098\\nwhere codigo = 200\\n",
        } : QStringList{
        "select codigo from TR600110 where codigo=0\\n",
        "select tipodocumentoDGI from TR600110 where codigo=0\\n",
        "select facturacion from TR600110 where codigo=0\\n",
        "select userdna from TR600110 where codigo=0\\n",
        "select passdna from TR600110 where codigo=0\\n",
        "select version from TR600110 where codigo=0\\n",
        "select codigo from TR600010 where codigo=0\\n",
        "select celular from TR600010 where codigo=0\\n",
        "select oea from TR600010 where codigo=0\\n",
        "select nro_permiso from TR600010 where codigo=0\\n",
        "select nro_seguro from TR600010 where codigo=0\\n",
        "select vencimiento_seguro from TR600010 where codigo=0\\n",
        "select name, sql from sqlite_master where type = 'index' and lower(tbl_name) = 'tr600018'\\n",
        "select name, sql from sqlite_master where type = 'index' and lower(tbl_name) = 'tr600029'\\n",
        "select name, sql from sqlite_master where type = 'index' and lower(tbl_name) = 'tr600004'\\n",
        "select name, sql from sqlite_master where type = 'index' and lower(tbl_name) = 'tr600003'\\n",
        "select name, sql from sqlite_master where type = 'index' and lower(tbl_name) = 'tr600127'\\n",
        "select name, sql from sqlite_master where type = 'index' and lower(tbl_name) = 'tr600004'\\n",
        "select name, sql from sqlite_master where type = 'index' and lower(tbl_name) = 'tr600126'\\n",
        "select name, sql from sqlite_master where type = 'index' and lower(tbl_name) = 'tr600028'\\n",
        "select name, sql from sqlite_master where type = 'index' and lower(tbl_name) = 'tr600098'\\n",
        "select * from TR600110\\nwhere codigo=1\\n",
        "select * from TR600010\\nwhere codigo=1\\n",
        "select * from TR600018\\nwhere codigo=1\\n",
        "select codigo from TR600029\\nwhere tipo_doc=2 and \\nnro_doc='12345678' and \\ncodigo<>0\\n",
        "select * from TR600029\\nwhere codigo=1\\n",
        "select codigo from TR600007 where codigo=0\\n",
        "select lastre from TR600007 where codigo=0\\n",
        "select mic_aut from TR600007 where codigo=0\\n",
        "select lastre_aut from TR600007 where codigo=0\\n",
        "select fecha_emision from TR600007 where codigo=0\\n",
        "select celular from TR600007 where codigo=0\\n",
        "select tipo_doc_pre from TR600007 where codigo=0\\n",
        "select tipo_transp_doc_pre from TR600007 where codigo=0\\n",
        "select tipo_mic_doc_pre from TR600007 where codigo=0\\n",
        "select nro_mic_doc_pre from TR600007 where codigo=0\\n",
        "select depo_mic_doc_pre from TR600007 where codigo=0\\n",
        "select fecha_mic_doc_pre from TR600007 where codigo=0\\n",
        "select gex_doc_pre from TR600007 where codigo=0\\n",
        "select segundoChofer from TR600007 where codigo=0\\n",
        "select cantidadPasajeros from TR600007 where codigo=0\\n",
        "select oficializacion from TR600007 where codigo=0\\n",
        "select oficializaweb from TR600007 where codigo=0\\n",
        "select version from TR600007 where codigo=0\\n",
        "select cod from DUA00207 where cod=0\\n",
        "select codigo from TR600008 where codigo=0\\n",
        "select linea from TR600008 where codigo=0\\n",
        "select valor from TR600008 where codigo=0\\n",
        "select pesobruto from TR600008 where codigo=0\\n",
        "select codigo from TR600009 where codigo=0\\n",
        "select tipobulto from TR600009 where codigo=0\\n",
        "select codigo from TR600013 where codigo=0\\n",
        "select codigo from TR600012 where codigo=0\\n",
        "select codigo from TR600016 where codigo=0\\n",
        "select mic from TR600128 where mic=0\\n",
        "select codigo from TR600015 where codigo=0\\n",
        "select codigo from TR600019 where codigo=0\\n",
        "select name, sql from sqlite_master where type = 'index' and lower(tbl_name) = 'tr600128'\\n",
        "select name, sql from sqlite_master where type = 'index' and lower(tbl_name) = 'tr600007'\\n",
        "select * from TR600007\\nwhere codigo=1\\n",
        "select a.*, c.numero as numero_crt\\nfrom TR600008 a left join TR600004 c on c.codigo=a.cod_crt\\nwhere a.codigo = 1\\norder by a.orden\\n",
        "select *\\nfrom TR600009\\nwhere codigo=1\\norder by orden\\n",
        "select * from TR600005\\nwhere codigo=1\\n",
        "select * from TR600006\\nwhere codigo=1\\n",
        "select * from TR600110\\nwhere codigo=1\\n",
        "select * from TR600010\\nwhere codigo=1\\n",
        "select * from TR600018\\nwhere codigo=1\\n",
        "select * from TR600028\\nwhere codigo=1\\n",
        "select * from TR600004\\nwhere codigo=10\\n",
        "select * from TR600003 where numero=10\\norder by linea\\n",
        "select linea, texto from TR600127\\nwhere cod_crt = 10\\norder by linea, orden\\n",
        "select * from TR600126\\nwhere codcrt = 10\\norder by linea, orden\\n",
        "select conocimiento, linea, sum(bultos) as bultos from TR600019\\nwhere codigo=1 and (operacion is null or operacion <> 'B')\\ngroup by conocimiento, linea\\norder by conocimiento, linea\\n",
        "select codigo_iso from TR600098\\nwhere codigo = 100\\n",
        "select codigo_iso from TR600098\\nwhere codigo = 200\\n",
        });
}

// clang-format on
