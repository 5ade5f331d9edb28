// The statements the send, the customs answers and the restore run on a
// manifest, pinned text by text on both engines: a change of how these
// paths load and store the manifest must keep exactly these.
#include <gtest/gtest.h>

#include <QDate>

#include "core/fechas.h"

#include "documents/mic.h"
#include "masterdata/empresas.h"
#include "masterdata/errores_dna.h"
#include "mensaje_dae_prueba.h"
#include "messaging/respuesta_dna.h"
#include "messaging/restauro_mic.h"
#include "messaging/resultados_envio.h"
#include "messaging/validacion_envio.h"
#include "support/gateway_aduana.h"
#include "support/sentencias_grabadas.h"

namespace {

// A manifest waiting for its first registration (key 1), stored and loaded.
class SentenciasEnvio : public MensajeDaeEnMotor {
protected:
    // Stores one manifest that customs has not registered yet, so each test starts from known
    // rows. The order counts: first the reference catalogue and the CRT's stored number, then the
    // changes to the manifest in memory, then the save, and last the key. Values set here, such as
    // estado and fecha_emision, are written out in the expected statements below, so a change here
    // means a change of those texts.
    void SetUp() override
    {
        // The base may skip the test from its own SetUp, and a skip there returns only from that
        // function. Without the check after this call the rest would go on and use what the base
        // had not prepared.
        MensajeDaeEnMotor::SetUp();
        if (IsSkipped())
            return;
        // The catalogue starts with error 2101 alone, and the tests of the refusing answers count
        // on it. A code found here costs one select, while a code that is missing, such as 2205 or
        // -1, costs a select and then an insert. Adding either of those rows here would remove the
        // insert that a test expects.
        creo_tabla(db_dna(), "DUA00047 (codigo integer primary key, nombre varchar(250), tranca char(1))",
                   {"2101, 'Peso bruto', 'N'"});
        // The catalogue of errors works on the reference connection, not on the one that holds the
        // manifest. That is why the tests with errors give compruebo two lists of statements, one
        // for each connection.
        errores = std::make_unique<errores_dna_t>(db_dna());
        // Gives the stored CRT the same number that the CRT in memory gets below. The queries that
        // load a manifest join TR600004 to read numero_crt, so a manifest read back from the
        // database and the one in memory agree on it. The row with codigo 10 must exist by now,
        // since an update of a missing row changes nothing and gives no error.
        ejecuto(db, "update TR600004 set numero='UY123456' where codigo=10");
        lleno_base();
        // CRT 10 must already be in the manifest at this point, because the result of the search
        // is used without a test for null. The same holds for the operacion set further down.
        mic->crts.get_cod_crt(10)->numero_crt = "UY123456";
        // An empty customs number, numerado false and estado 0 together make this a manifest
        // before its first registration. They are set after lleno_base so that its values cannot
        // replace them, and before the save so that the database holds them too. The accepted
        // answer then has to write all three: estado=1, numero_dna='2026000123' and numerado=1.
        mic->numero_dna.clear();
        mic->numerado = false;
        mic->estado = 0;
        // A fixed day, so the text of the header update does not depend on when the test runs.
        // QDate(2026, 12, 1) shows up there as fecha_emision='20261201'.
        mic->fecha_emision = dias_de_fecha(QDate(2026, 12, 1));
        // Marks the CRT as one to be added. The mark is seen again as the 'A' in the insert into
        // TR600008 on a restore, and the answer that accepts every part clears it with
        // operacion=''.
        mic->crts.get_cod_crt(10)->operacion = "A";
        // This save leaves the header at version 0, the number that the first guarded update of
        // each test expects in its where clause. One more save here would move the version on and
        // break those texts.
        mic->salvo(false);
        // The key is read after the save, when the manifest has its row. The expected statements
        // have it written in them as codigo=1, so they hold only while this is the first manifest
        // of a new database.
        codigo = mic->id();
        // The handler of an answer also gets a list of results. It holds one row for this
        // manifest, with its number and key, as if a send had just taken it.
        FilaEnvio f;
        f.numero = mic->numero;
        f.codigo = codigo;
        resultados.filas.append(f);
    }
    // GoogleTest calls TearDown even when SetUp skipped the test. In that case errores is still
    // null, and resetting a null unique_ptr does nothing.
    void TearDown() override
    {
        // The catalogue goes before the base tears down, because it was built on a connection that
        // comes from the base. Left to the destructor of the fixture, it would outlive the base's
        // TearDown.
        errores.reset();
        MensajeDaeEnMotor::TearDown();
    }
    // Hands one answer of customs to a new respuesta_dna_t that works on the manifest in memory,
    // so no state of the handler passes from one call to the next. The tests call it inside
    // compruebo, which makes the statements of the answer the ones that are compared.
    void respondo(const QByteArray &respuesta)
    {
        respuesta_dna_t r(*mic, *errores, resultados);
        // The handler takes its time from the fixture's clock and not from the system, so the test
        // decides what day it is while the answer is processed. The lambda keeps a pointer to the
        // fixture, which outlives r.
        r.reloj = [this] { return reloj; };
        // As a send gives it: the version of the manifest in memory, built
        // (or saved) just before.
        r.version_enviada = mic->version();
        // True means that the answer was processed, not that customs accepted the manifest: the
        // tests with errors and with a general refusal expect true as well. ASSERT_TRUE needs a
        // function that returns void and leaves only this one, so after a failure the caller still
        // goes on to compare the statements.
        ASSERT_TRUE(r.proceso_respuesta(codigo, respuesta)) << r.error.toStdString();
    }

    // Held by pointer because it can be built only in SetUp, once the reference connection exists,
    // and has to be released in TearDown at a chosen moment.
    std::unique_ptr<errores_dna_t> errores;
    ResultadosEnvio resultados;
    // Key of the stored manifest, 0 until SetUp has saved it. The tests pass it to the build, to
    // the checks and to the answer handler.
    int codigo = 0;
};
// Gives the TEST_P cases below their parameter, the engine, so each one runs against both. A
// parameterised fixture that is never instantiated runs none of its cases.
EN_AMBOS_MOTORES(SentenciasEnvio);

// An answer's unit first locks the manifest's header, as each engine does it.
QStringList con_bloqueo(DBConn *db, const QStringList &resto)
{
    // Puts the locking select in front of the given statements, so a list of four becomes five and
    // the lock has to be the first thing the answer runs on this connection. PostgreSQL needs "for
    // update" to hold the row until the transaction ends, and the other engine runs the same
    // select without it. The double backslash is meant: the expected text has a backslash and an n
    // where the statement breaks its line.
    return QStringList{db->isPostgres() ? "select version from TR600007\\nwhere codigo=1\\nfor update\\n"
                                        : "select version from TR600007\\nwhere codigo=1\\n"} +
           resto;
}

}  // namespace

// clang-format off

TEST_P(SentenciasEnvio, TheBuildOfAFirstRegistration)
{
    // The build only reads until it reaches two updates. The first marks the header as modified
    // and raises its version from 0 to 1, and its where clause holds only if the stored version is
    // still 0. The second sets the numero_dna of the CRT's row to 0. The company's name has < and
    // & in it and must reach the query as it is, not escaped as in XML. The lists of the two
    // engines hold the same statements here, so a change common to both belongs in both.
    QStringList l;
    // The catalogues (document types, offices, operative places) on the reference connection.
    compruebo(db, db_dna(), [&] { envio->armo_mensaje_ws(*mic, *empresa, "Transportes <Sur> del Litora& Asociados", codigo, l); },
        db->isPostgres() ? QStringList{
        "select e.codigo from TR600110 e\\nleft join TR600111 c on c.id_empresa=e.codigo and c.id_categoria=3\\nwhere "
        "e.nombre='Transportes <Sur> del Litora& Asociados'\\norder by case when c.id_empresa is null then 1 else 0 "
        "end, e.codigo\\n",
        "select * from TR600110\\nwhere codigo=1\\n",
        "select * from TR600010\\nwhere codigo=1\\n",
        "select * from TR600018\\nwhere codigo=1\\n",
        "select * from TR600007\\nwhere codigo=1\\n",
        "select a.*, c.numero as numero_crt\\nfrom TR600008 a left join TR600004 c on c.codigo=a.cod_crt\\nwhere a.codigo = 1\\norder by a.orden\\n",
        "select *\\nfrom TR600009\\nwhere codigo=1\\norder by orden\\n",
        "select * from TR600019\\nwhere codigo=1\\norder by contenedor\\n",
        "SELECT *\\nFROM TR600128\\nWHERE mic = 1\\nORDER BY crt, orden\\n",
        "select * from TR600013 where codigo=1\\norder by orden\\n",
        "select * from TR600016 where codigo=1\\norder by orden\\n",
        "select * from TR600015 where codigo=1\\norder by orden\\n",
        "select * from DUA00207\\nwhere cod=1\\norder by orden\\n",
        "select * from TR600004\\nwhere codigo=10\\n",
        "select * from TR600003 where numero=10\\norder by linea\\n",
        "select linea, texto from TR600127\\nwhere cod_crt = 10\\norder by linea, orden\\n",
        "select * from TR600126\\nwhere codcrt = 10\\norder by linea, orden\\n",
        "select codigo, nombre, direccion, numerodocumento, pais, tipodocumento from iclientes\\nwhere codigo in (2,3,1)\\n",
        "update TR600007 set modificado=1, version=version+1\\nwhere codigo=1 and version=0\\n",
        "update TR600008 set numero_dna=0\\nwhere (codigo=1 and orden in (0))\\n",
        "select * from TR600098\\nwhere codigo=100\\n",
        "select * from TR600098\\nwhere codigo=200\\n",
        "select * from TR600005\\nwhere codigo=1\\n",
        "select * from TR600011\\nwhere codigo=1\\n",
        "select * from TR600006\\nwhere codigo=2\\n",
        "select * from TR600006\\nwhere codigo=1\\n",
        "select * from TR600028\\nwhere codigo=1\\n",
        "SELECT codigo_dna\\nFROM TR600118\\nWHERE codigo = -1\\n",
        "select c.codigo, (select count(*) from TR600008 a where a.cod_crt=c.codigo),\\n(select sum(l.bultos) from TR600009 l where l.cod_crt=c.codigo),\\n(select sum(t.bultos) from TR600003 t where t.numero=c.codigo)\\nfrom TR600004 c where c.codigo in (10)\\n",
        } : QStringList{
        "select e.codigo from TR600110 e\\nleft join TR600111 c on c.id_empresa=e.codigo and c.id_categoria=3\\nwhere "
        "e.nombre='Transportes <Sur> del Litora& Asociados'\\norder by case when c.id_empresa is null then 1 else 0 "
        "end, e.codigo\\n",
        "select * from TR600110\\nwhere codigo=1\\n",
        "select * from TR600010\\nwhere codigo=1\\n",
        "select * from TR600018\\nwhere codigo=1\\n",
        "select * from TR600007\\nwhere codigo=1\\n",
        "select a.*, c.numero as numero_crt\\nfrom TR600008 a left join TR600004 c on c.codigo=a.cod_crt\\nwhere a.codigo = 1\\norder by a.orden\\n",
        "select *\\nfrom TR600009\\nwhere codigo=1\\norder by orden\\n",
        "select * from TR600019\\nwhere codigo=1\\norder by contenedor\\n",
        "SELECT *\\nFROM TR600128\\nWHERE mic = 1\\nORDER BY crt, orden\\n",
        "select * from TR600013 where codigo=1\\norder by orden\\n",
        "select * from TR600016 where codigo=1\\norder by orden\\n",
        "select * from TR600015 where codigo=1\\norder by orden\\n",
        "select * from DUA00207\\nwhere cod=1\\norder by orden\\n",
        "select * from TR600004\\nwhere codigo=10\\n",
        "select * from TR600003 where numero=10\\norder by linea\\n",
        "select linea, texto from TR600127\\nwhere cod_crt = 10\\norder by linea, orden\\n",
        "select * from TR600126\\nwhere codcrt = 10\\norder by linea, orden\\n",
        "select codigo, nombre, direccion, numerodocumento, pais, tipodocumento from iclientes\\nwhere codigo in (2,3,1)\\n",
        "update TR600007 set modificado=1, version=version+1\\nwhere codigo=1 and version=0\\n",
        "update TR600008 set numero_dna=0\\nwhere (codigo=1 and orden in (0))\\n",
        "select * from TR600098\\nwhere codigo=100\\n",
        "select * from TR600098\\nwhere codigo=200\\n",
        "select * from TR600005\\nwhere codigo=1\\n",
        "select * from TR600011\\nwhere codigo=1\\n",
        "select * from TR600006\\nwhere codigo=2\\n",
        "select * from TR600006\\nwhere codigo=1\\n",
        "select * from TR600028\\nwhere codigo=1\\n",
        "SELECT codigo_dna\\nFROM TR600118\\nWHERE codigo = -1\\n",
        "select c.codigo, (select count(*) from TR600008 a where a.cod_crt=c.codigo),\\n(select sum(l.bultos) from TR600009 l where l.cod_crt=c.codigo),\\n(select sum(t.bultos) from TR600003 t where t.numero=c.codigo)\\nfrom TR600004 c where c.codigo in (10)\\n",
        }, QStringList{
        "select cod_doc from TR600112\\nwhere codigo=2\\n",
        "select cod_doc from TR600112\\nwhere codigo=1\\n",
        "select cod_doc from TR600112\\nwhere codigo=3\\n",
        "select * from TR600112\\nwhere codigo = 2\\n",
        "select Codigo_DNA from DUA00002\\nwhere codigo = 6\\n",
        "select codigo_dna from TR600099\\nwhere codigo=7\\n",
        "select Codigo_DNA from DUA00002\\nwhere codigo = 5\\n",
        });
}

// The checks before a send of two manifests (here the same one twice: the
// same truck, company, driver, CRT and cities).
TEST_P(SentenciasEnvio, TheChecksBeforeASend)
{
    // Twenty statements are expected for the two entries. The first entry takes sixteen, which
    // load the header, CRTs, cargo lines, truck, driver, company, the CRT's own tables, the
    // container sums and the two cities. The second takes four: header, CRTs, cargo lines and
    // container sums. The other records must come from what the first pass loaded, so a lost reuse
    // shows up as repeated selects. There is no write in the list, as the checks leave the
    // database alone.
    Mics_a_Enviar_t lista;
    for (int i = 0; i < 2; ++i) {
        Mic_a_Enviar_t *it = lista.add();
        it->codigo = codigo;
        // The same company that the stored header names, empresa=1, so the entry and the manifest
        // agree.
        it->empresa = 1;
    }
    // A manifest of its own and not the fixture's, so what is checked comes from the stored rows.
    // It serves both entries in turn, which is why the select of the header appears twice. The
    // list that follows has no branch for the engine, since both must run the same text.
    mic_t m(db);
    compruebo(db, [&] { valido_mics(lista, m, *registros); },
        QStringList{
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
        "select * from TR600007\\nwhere codigo=1\\n",
        "select a.*, c.numero as numero_crt\\nfrom TR600008 a left join TR600004 c on c.codigo=a.cod_crt\\nwhere a.codigo = 1\\norder by a.orden\\n",
        "select *\\nfrom TR600009\\nwhere codigo=1\\norder by orden\\n",
        "select conocimiento, linea, sum(bultos) as bultos from TR600019\\nwhere codigo=1 and (operacion is null or operacion <> 'B')\\ngroup by conocimiento, linea\\norder by conocimiento, linea\\n",
        });
}

// An acceptance that comes without a build before it, so the header is still at version 0. The
// update names five columns besides the version instead of rewriting the whole header, and
// fecha_manif moves from 20261210 to 20261212. The errors of earlier answers are deleted first.
// The search for manifests that hold the new customs number runs before the update, because after
// it the search would find this manifest too.
TEST_P(SentenciasEnvio, AnAcceptedRegistration)
{
    compruebo(db, [&] { respondo(GatewayAduana::respuesta_aceptada("2026000123")); },
        con_bloqueo(db, QStringList{
        "delete from TR600012\\nwhere codigo=1\\n",
        "select codigo from TR600007\\nwhere numero_dna = '2026000123'\\n",
        "update TR600007 set estado=1, numero_dna='2026000123', fecha_manif='20261212', tipo_reg='', numerado=1, version=version+1\\nwhere codigo=1 and version=0\\n",
        "update TR600016 set operacion='', numerado=1\\nwhere (codigo=1 and orden in (0))\\n",
        }));
}

// The whole first registration answered item by item (the manifest, its
// CRT, lines, line-container association and container), as a send applies it.
TEST_P(SentenciasEnvio, AnAcceptedRegistrationOfEveryPart)
{
    // The message is built outside compruebo, so the statements of the build are not compared
    // here, but their effect counts. The build leaves the header with modificado=1 and version 1.
    // The answer must therefore write modificado=0, a column missing from the plain acceptance
    // above, and look for version=1 in place of 0.
    QStringList l;
    envio->armo_mensaje_ws(*mic, *empresa, "Transportes <Sur> del Litora& Asociados", codigo, l);
    // The gateway gets the built message itself, its lines joined again, so that it can answer the
    // items really sent. Each part is then updated in its own table, with its rows gathered in one
    // statement: the two cargo lines go together as orden in (0,1). The CRT's numero_dna, which
    // the build had set to 0, becomes 1.
    const QByteArray respuesta = GatewayAduana::respuesta_aceptando(l.join("\n"), "2026000123", "MCLRIK");
    compruebo(db, [&] { respondo(respuesta); },
        con_bloqueo(db, QStringList{
        "delete from TR600012\\nwhere codigo=1\\n",
        "select codigo from TR600007\\nwhere numero_dna = '2026000123'\\n",
        "update TR600007 set estado=1, numero_dna='2026000123', fecha_manif='20261212', tipo_reg='', modificado=0, numerado=1, version=version+1\\nwhere codigo=1 and version=1\\n",
        "update TR600008 set numero_dna=1, operacion=''\\nwhere (codigo=1 and orden in (0))\\n",
        "update TR600009 set operacion='', numerado=1\\nwhere (codigo=1 and cod_crt=10 and orden in (0,1))\\n",
        "update TR600019 set operacion='', numerado=1\\nwhere (codigo=1 and conocimiento=10 and linea=1 and contenedor in ('ABCU1234567'))\\n",
        "update TR600016 set operacion='', numerado=1\\nwhere (codigo=1 and orden in (0))\\n",
        "update TR600015 set operacion=''\\nwhere (codigo=1 and orden in (1))\\n",
        }));
}

// Each error takes three steps: set estado=3, read the highest orden, insert the error with the
// next one. The old errors were deleted before, so 2101 gets orden 1 and 2205 gets orden 2.
// Setting estado does not touch the version, so the full update of the header that follows still
// finds version 0. The customs number stays empty. On the reference connection 2101 is found,
// while 2205 is missing and is inserted with its text.
TEST_P(SentenciasEnvio, AnAnswerWithErrors)
{
    // The customs error catalogue is read and completed on the reference connection.
    compruebo(db, db_dna(), [&] { respondo(GatewayAduana::respuesta_con_errores()); },
        con_bloqueo(db, QStringList{
        "delete from TR600012\\nwhere codigo=1\\n",
        "update TR600007\\nset estado=3\\nwhere codigo=1\\n",
        "select max(orden) from TR600012\\nwhere codigo=1\\n",
        "insert into TR600012 (codigo,orden,error,tipo,texto) values (1,1,2101,'C','')\\n",
        "update TR600007\\nset estado=3\\nwhere codigo=1\\n",
        "select max(orden) from TR600012\\nwhere codigo=1\\n",
        "insert into TR600012 (codigo,orden,error,tipo,texto) values (1,2,2205,'L','')\\n",
        "update TR600007 set numero='M-0001', tipo=1, tipo_transp=7, estado=3, empresa=1, numero_dna='', deposito='0001', fecha_manif='20261210', fecha_cruce='20261211', fecha_llegada='20261214', fecha_emision='20261201', dias=3, tipo_reg='A', observaciones='', camion=1, semi=1, transito=1, modificado=1, oficializaweb=0, ciudad_partida=100, ciudad_destino=200, ciudad_salida=100, ciudad_entrada=200, zezezi_ingreso=0, zezezi_partida=5, zezezi_entrada=6, zezezi_destino=-1, lugar_op_entrada=7, lugar_op_destino=0, pais_origen=858, pais_destino=32, oficializacion='', mic_aut=0, lastre_aut=0, lastre=0, ruta1='Montevideo  -', ruta2=' Paysandu#10;', ruta3='Colon', celular='099 <1>', tipo_doc_pre='0', tipo_transp_doc_pre='0', tipo_mic_doc_pre='0', nro_mic_doc_pre='', depo_mic_doc_pre='', fecha_mic_doc_pre='18991230', gex_doc_pre='', chofer=1, segundoChofer=0, cantidadPasajeros=0, version=version+1\\nwhere codigo=1 and version=0\\n",
        "delete from DUA00207\\nwhere cod=1\\n",
        "insert into DUA00207 (cod,pais,idfiscal,rol,operacion,numerado,orden)\\nvalues (1,858,'A&B','EXP','',0,0)\\n",
        }), QStringList{
        "select codigo from DUA00047 where codigo=2101\\n",
        "select codigo from DUA00047 where codigo=2205\\n",
        "insert into DUA00047 (codigo,nombre) values (2205,'Linea sin descripcion de mercaderia')\\n",
        });
}

// A refusal of the whole message has no error code of an item, so it is stored once, with code -1,
// type 'S' and the text 'Mensaje rechazado'. The catalogue does not have -1, so it is looked up
// and then inserted. The rest goes as with errors: estado=3, and a full update of the header that
// keeps numero_dna empty.
TEST_P(SentenciasEnvio, AGeneralRefusal)
{
    // The customs error catalogue is read and completed on the reference connection.
    compruebo(db, db_dna(), [&] { respondo(GatewayAduana::rechazo_general("Usuario sin permiso")); },
        con_bloqueo(db, QStringList{
        "delete from TR600012\\nwhere codigo=1\\n",
        "update TR600007\\nset estado=3\\nwhere codigo=1\\n",
        "select max(orden) from TR600012\\nwhere codigo=1\\n",
        "insert into TR600012 (codigo,orden,error,tipo,texto) values (1,1,-1,'S','Mensaje rechazado')\\n",
        "update TR600007 set numero='M-0001', tipo=1, tipo_transp=7, estado=3, empresa=1, numero_dna='', deposito='0001', fecha_manif='20261210', fecha_cruce='20261211', fecha_llegada='20261214', fecha_emision='20261201', dias=3, tipo_reg='A', observaciones='', camion=1, semi=1, transito=1, modificado=1, oficializaweb=0, ciudad_partida=100, ciudad_destino=200, ciudad_salida=100, ciudad_entrada=200, zezezi_ingreso=0, zezezi_partida=5, zezezi_entrada=6, zezezi_destino=-1, lugar_op_entrada=7, lugar_op_destino=0, pais_origen=858, pais_destino=32, oficializacion='', mic_aut=0, lastre_aut=0, lastre=0, ruta1='Montevideo  -', ruta2=' Paysandu#10;', ruta3='Colon', celular='099 <1>', tipo_doc_pre='0', tipo_transp_doc_pre='0', tipo_mic_doc_pre='0', nro_mic_doc_pre='', depo_mic_doc_pre='', fecha_mic_doc_pre='18991230', gex_doc_pre='', chofer=1, segundoChofer=0, cantidadPasajeros=0, version=version+1\\nwhere codigo=1 and version=0\\n",
        "delete from DUA00207\\nwhere cod=1\\n",
        "insert into DUA00207 (cod,pais,idfiscal,rol,operacion,numerado,orden)\\nvalues (1,858,'A&B','EXP','',0,0)\\n",
        }), QStringList{
        "select codigo from DUA00047 where codigo=-1\\n",
        "insert into DUA00047 (codigo,nombre) values (-1,'Mensaje rechazado')\\n",
        });
}

// Both operations store the whole manifest, deleting and inserting the rows of its parts. The
// engines differ in how they read the CRT's balances. PostgreSQL locks the CRT and its lines in a
// fixed order, then sums the packages in a separate query; the other engine does it in one select.
// The saldo of the lines comes after the new TR600009 rows, which it sums, and before the saldo of
// the CRT, which reads it. A line of 10 packages with 10 assigned leaves 0, not above 1e-09, and
// gets saldo 0.
TEST_P(SentenciasEnvio, ARestoreAndAResetWithoutCustomsNumber)
{
    // The restore is given a manifest that has a customs number, and the number must reach the
    // header update as numero_dna='26UY000123'. That update also sets modificado=1 and keeps
    // tipo_reg='A'.
    mic->numero_dna = "26UY000123";
    compruebo(db, [&] { guardo_restaurado(*mic); },
        db->isPostgres() ? QStringList{
        "select codigo,imagen from TR600004\\nwhere codigo in (10)\\n",
        "delete from TR600126\\nwhere codcrt = 10\\nand imagen <> 0\\n",
        "UPDATE TR600126 SET\\nestado = 0,\\noperacion = 'A',\\nnumerado = 0\\nWHERE codcrt = 10\\nAND imagen = 0\\n",
        "update TR600007 set numero='M-0001', tipo=1, tipo_transp=7, estado=0, empresa=1, numero_dna='26UY000123', deposito='0001', fecha_manif='20261210', fecha_cruce='20261211', fecha_llegada='20261214', fecha_emision='20261201', dias=3, tipo_reg='A', observaciones='', camion=1, semi=1, transito=1, modificado=1, oficializaweb=0, ciudad_partida=100, ciudad_destino=200, ciudad_salida=100, ciudad_entrada=200, zezezi_ingreso=0, zezezi_partida=5, zezezi_entrada=6, zezezi_destino=-1, lugar_op_entrada=7, lugar_op_destino=0, pais_origen=858, pais_destino=32, oficializacion='', mic_aut=0, lastre_aut=0, lastre=0, ruta1='Montevideo  -', ruta2=' Paysandu#10;', ruta3='Colon', celular='099 <1>', tipo_doc_pre='0', tipo_transp_doc_pre='0', tipo_mic_doc_pre='0', nro_mic_doc_pre='', depo_mic_doc_pre='', fecha_mic_doc_pre='18991230', gex_doc_pre='', chofer=1, segundoChofer=0, cantidadPasajeros=0, version=version+1\\nwhere codigo=1 and version=0\\n",
        "delete from DUA00207\\nwhere cod=1\\n",
        "insert into DUA00207 (cod,pais,idfiscal,rol,operacion,numerado,orden)\\nvalues (1,858,'A&B','EXP','',0,0)\\n",
        "select cod_crt,linea\\nfrom TR600009\\nwhere codigo=1\\n",
        "select codigo from TR600004\\nwhere codigo in (10)\\norder by codigo\\nfor update\\n",
        "select numero,linea,bultos from TR600003\\nwhere (numero=10 and linea between 1 and 2)\\norder by numero,linea\\nfor update\\n",
        "select cod_crt,linea,sum(bultos),sum(case when codigo=1 then bultos else 0 end) from TR600009\\nwhere (cod_crt=10 and linea between 1 and 2)\\ngroup by cod_crt,linea\\n",
        "delete from TR600008\\nwhere codigo=1\\n",
        "insert into TR600008 (codigo,cod_crt,numero_dna,imagen,sec_imagen,imagen_num,sec_imagen_num,operacion,orden)\\nvalues (1,10,1,0,0,0,0,'A',0)\\n",
        "delete from TR600009\\nwhere codigo=1\\n",
        "insert into TR600009 (codigo,orden,cod_crt,linea,valor,bultos,pesobruto,monto_flete,monto_seguro,operacion,numerado,tipobulto)\\nvalues (1,0,10,1,1500.500000,10.000000,250.125000,100.000000,0.000000,'A',0,'')\\n",
        "insert into TR600009 (codigo,orden,cod_crt,linea,valor,bultos,pesobruto,monto_flete,monto_seguro,operacion,numerado,tipobulto)\\nvalues (1,1,10,2,0.000000,3.000000,0.000000,100.000000,0.000000,'A',0,'')\\n",
        "delete from TR600019\\nwhere codigo=1\\n",
        "insert into TR600019 (codigo,conocimiento,linea,contenedor,operacion,bultos,numerado)\\nvalues (1,10,1,'ABCU1234567','A',10.000000,0)\\n",
        "delete from TR600128\\nwhere mic=1\\n",
        "update TR600003 set saldo=case when bultos-coalesce((select sum(a.bultos) from TR600009 a where a.cod_crt=TR600003.numero and a.linea=TR600003.linea),0)>1e-09 then 1 else 0 end\\nwhere (numero=10 and linea between 1 and 2)\\n",
        "update TR600004 set saldo=case when exists (select 1 from TR600003 l where l.numero=TR600004.codigo and l.saldo=1) then 1 else 0 end\\nwhere codigo in (10)\\n",
        "delete from TR600013\\nwhere codigo=1\\n",
        "insert into TR600013 (codigo,precinto,operacion,orden)\\nvalues (1,'P-0001','',1)\\n",
        "delete from TR600016\\nwhere codigo=1\\n",
        "insert into TR600016 (codigo,ciudad_entrada,zezezi_entrada,lugar_entrada,ciudad_salida,zezezi_salida,lugar_salida,operacion,numerado,pais,orden)\\nvalues (1,200,5,7,0,0,0,'A',0,32,0)\\n",
        "delete from TR600015\\nwhere codigo=1\\n",
        "insert into TR600015 (codigo,numero,calificador,peso,tamano,lleno,precinto1,precinto2,precinto3,precinto4,precinto5,precinto6,precinto7,precinto8,precinto9,operacion,orden)\\nvalues (1,'ABCU1234567','DV',12000.500000,'40',1,' S-123 ','','','','','','','','','A',1)\\n",
        } : QStringList{
        "select codigo,imagen from TR600004\\nwhere codigo in (10)\\n",
        "delete from TR600126\\nwhere codcrt = 10\\nand imagen <> 0\\n",
        "UPDATE TR600126 SET\\nestado = 0,\\noperacion = 'A',\\nnumerado = 0\\nWHERE codcrt = 10\\nAND imagen = 0\\n",
        "update TR600007 set numero='M-0001', tipo=1, tipo_transp=7, estado=0, empresa=1, numero_dna='26UY000123', deposito='0001', fecha_manif='20261210', fecha_cruce='20261211', fecha_llegada='20261214', fecha_emision='20261201', dias=3, tipo_reg='A', observaciones='', camion=1, semi=1, transito=1, modificado=1, oficializaweb=0, ciudad_partida=100, ciudad_destino=200, ciudad_salida=100, ciudad_entrada=200, zezezi_ingreso=0, zezezi_partida=5, zezezi_entrada=6, zezezi_destino=-1, lugar_op_entrada=7, lugar_op_destino=0, pais_origen=858, pais_destino=32, oficializacion='', mic_aut=0, lastre_aut=0, lastre=0, ruta1='Montevideo  -', ruta2=' Paysandu#10;', ruta3='Colon', celular='099 <1>', tipo_doc_pre='0', tipo_transp_doc_pre='0', tipo_mic_doc_pre='0', nro_mic_doc_pre='', depo_mic_doc_pre='', fecha_mic_doc_pre='18991230', gex_doc_pre='', chofer=1, segundoChofer=0, cantidadPasajeros=0, version=version+1\\nwhere codigo=1 and version=0\\n",
        "delete from DUA00207\\nwhere cod=1\\n",
        "insert into DUA00207 (cod,pais,idfiscal,rol,operacion,numerado,orden)\\nvalues (1,858,'A&B','EXP','',0,0)\\n",
        "select cod_crt,linea\\nfrom TR600009\\nwhere codigo=1\\n",
        "select numero,linea,bultos,(select sum(a.bultos) from TR600009 a where a.cod_crt=TR600003.numero and a.linea=TR600003.linea),(select sum(a.bultos) from TR600009 a where a.cod_crt=TR600003.numero and a.linea=TR600003.linea and a.codigo=1) from TR600003\\nwhere (numero=10 and linea between 1 and 2)\\norder by numero,linea\\n",
        "delete from TR600008\\nwhere codigo=1\\n",
        "insert into TR600008 (codigo,cod_crt,numero_dna,imagen,sec_imagen,imagen_num,sec_imagen_num,operacion,orden)\\nvalues (1,10,1,0,0,0,0,'A',0)\\n",
        "delete from TR600009\\nwhere codigo=1\\n",
        "insert into TR600009 (codigo,orden,cod_crt,linea,valor,bultos,pesobruto,monto_flete,monto_seguro,operacion,numerado,tipobulto)\\nvalues (1,0,10,1,1500.500000,10.000000,250.125000,100.000000,0.000000,'A',0,'')\\n",
        "insert into TR600009 (codigo,orden,cod_crt,linea,valor,bultos,pesobruto,monto_flete,monto_seguro,operacion,numerado,tipobulto)\\nvalues (1,1,10,2,0.000000,3.000000,0.000000,100.000000,0.000000,'A',0,'')\\n",
        "delete from TR600019\\nwhere codigo=1\\n",
        "insert into TR600019 (codigo,conocimiento,linea,contenedor,operacion,bultos,numerado)\\nvalues (1,10,1,'ABCU1234567','A',10.000000,0)\\n",
        "delete from TR600128\\nwhere mic=1\\n",
        "update TR600003 set saldo=case when bultos-coalesce((select sum(a.bultos) from TR600009 a where a.cod_crt=TR600003.numero and a.linea=TR600003.linea),0)>1e-09 then 1 else 0 end\\nwhere (numero=10 and linea between 1 and 2)\\n",
        "update TR600004 set saldo=case when exists (select 1 from TR600003 l where l.numero=TR600004.codigo and l.saldo=1) then 1 else 0 end\\nwhere codigo in (10)\\n",
        "delete from TR600013\\nwhere codigo=1\\n",
        "insert into TR600013 (codigo,precinto,operacion,orden)\\nvalues (1,'P-0001','',1)\\n",
        "delete from TR600016\\nwhere codigo=1\\n",
        "insert into TR600016 (codigo,ciudad_entrada,zezezi_entrada,lugar_entrada,ciudad_salida,zezezi_salida,lugar_salida,operacion,numerado,pais,orden)\\nvalues (1,200,5,7,0,0,0,'A',0,32,0)\\n",
        "delete from TR600015\\nwhere codigo=1\\n",
        "insert into TR600015 (codigo,numero,calificador,peso,tamano,lleno,precinto1,precinto2,precinto3,precinto4,precinto5,precinto6,precinto7,precinto8,precinto9,operacion,orden)\\nvalues (1,'ABCU1234567','DV',12000.500000,'40',1,' S-123 ','','','','','','','','','A',1)\\n",
        });
    // The reset is for a manifest without a customs number, so the one given for the restore is
    // taken away again, in memory only. The stored row keeps it until the reset writes
    // numero_dna=''.
    mic->numero_dna.clear();
    // This half depends on the one before: the restore raised the version from 0 to 1, so the
    // reset must look for version=1. It differs from the restore in a few values. The header gets
    // an empty tipo_reg and modificado=0, the CRT's row changes numero_dna from 1 to 0 and
    // sec_imagen_num from 0 to 1, and a last update sets numerado=0, which the update of the
    // header does not include.
    compruebo(db, [&] { reseteo_sin_dna(*mic); },
        db->isPostgres() ? QStringList{
        "select codigo,imagen from TR600004\\nwhere codigo in (10)\\n",
        "delete from TR600126\\nwhere codcrt = 10\\nand imagen <> 0\\n",
        "UPDATE TR600126 SET\\nestado = 0,\\noperacion = 'A',\\nnumerado = 0\\nWHERE codcrt = 10\\nAND imagen = 0\\n",
        "update TR600007 set numero='M-0001', tipo=1, tipo_transp=7, estado=0, empresa=1, numero_dna='', deposito='0001', fecha_manif='20261210', fecha_cruce='20261211', fecha_llegada='20261214', fecha_emision='20261201', dias=3, tipo_reg='', observaciones='', camion=1, semi=1, transito=1, modificado=0, oficializaweb=0, ciudad_partida=100, ciudad_destino=200, ciudad_salida=100, ciudad_entrada=200, zezezi_ingreso=0, zezezi_partida=5, zezezi_entrada=6, zezezi_destino=-1, lugar_op_entrada=7, lugar_op_destino=0, pais_origen=858, pais_destino=32, oficializacion='', mic_aut=0, lastre_aut=0, lastre=0, ruta1='Montevideo  -', ruta2=' Paysandu#10;', ruta3='Colon', celular='099 <1>', tipo_doc_pre='0', tipo_transp_doc_pre='0', tipo_mic_doc_pre='0', nro_mic_doc_pre='', depo_mic_doc_pre='', fecha_mic_doc_pre='18991230', gex_doc_pre='', chofer=1, segundoChofer=0, cantidadPasajeros=0, version=version+1\\nwhere codigo=1 and version=1\\n",
        "delete from DUA00207\\nwhere cod=1\\n",
        "insert into DUA00207 (cod,pais,idfiscal,rol,operacion,numerado,orden)\\nvalues (1,858,'A&B','EXP','',0,0)\\n",
        "select cod_crt,linea\\nfrom TR600009\\nwhere codigo=1\\n",
        "select codigo from TR600004\\nwhere codigo in (10)\\norder by codigo\\nfor update\\n",
        "select numero,linea,bultos from TR600003\\nwhere (numero=10 and linea between 1 and 2)\\norder by numero,linea\\nfor update\\n",
        "select cod_crt,linea,sum(bultos),sum(case when codigo=1 then bultos else 0 end) from TR600009\\nwhere (cod_crt=10 and linea between 1 and 2)\\ngroup by cod_crt,linea\\n",
        "delete from TR600008\\nwhere codigo=1\\n",
        "insert into TR600008 (codigo,cod_crt,numero_dna,imagen,sec_imagen,imagen_num,sec_imagen_num,operacion,orden)\\nvalues (1,10,0,0,0,0,1,'A',0)\\n",
        "delete from TR600009\\nwhere codigo=1\\n",
        "insert into TR600009 (codigo,orden,cod_crt,linea,valor,bultos,pesobruto,monto_flete,monto_seguro,operacion,numerado,tipobulto)\\nvalues (1,0,10,1,1500.500000,10.000000,250.125000,100.000000,0.000000,'A',0,'')\\n",
        "insert into TR600009 (codigo,orden,cod_crt,linea,valor,bultos,pesobruto,monto_flete,monto_seguro,operacion,numerado,tipobulto)\\nvalues (1,1,10,2,0.000000,3.000000,0.000000,100.000000,0.000000,'A',0,'')\\n",
        "delete from TR600019\\nwhere codigo=1\\n",
        "insert into TR600019 (codigo,conocimiento,linea,contenedor,operacion,bultos,numerado)\\nvalues (1,10,1,'ABCU1234567','A',10.000000,0)\\n",
        "delete from TR600128\\nwhere mic=1\\n",
        "update TR600003 set saldo=case when bultos-coalesce((select sum(a.bultos) from TR600009 a where a.cod_crt=TR600003.numero and a.linea=TR600003.linea),0)>1e-09 then 1 else 0 end\\nwhere (numero=10 and linea between 1 and 2)\\n",
        "update TR600004 set saldo=case when exists (select 1 from TR600003 l where l.numero=TR600004.codigo and l.saldo=1) then 1 else 0 end\\nwhere codigo in (10)\\n",
        "delete from TR600013\\nwhere codigo=1\\n",
        "insert into TR600013 (codigo,precinto,operacion,orden)\\nvalues (1,'P-0001','',1)\\n",
        "delete from TR600016\\nwhere codigo=1\\n",
        "insert into TR600016 (codigo,ciudad_entrada,zezezi_entrada,lugar_entrada,ciudad_salida,zezezi_salida,lugar_salida,operacion,numerado,pais,orden)\\nvalues (1,200,5,7,0,0,0,'A',0,32,0)\\n",
        "delete from TR600015\\nwhere codigo=1\\n",
        "insert into TR600015 (codigo,numero,calificador,peso,tamano,lleno,precinto1,precinto2,precinto3,precinto4,precinto5,precinto6,precinto7,precinto8,precinto9,operacion,orden)\\nvalues (1,'ABCU1234567','DV',12000.500000,'40',1,' S-123 ','','','','','','','','','A',1)\\n",
        "update TR600007\\nset numerado=0\\nwhere codigo=1\\n",
        } : QStringList{
        "select codigo,imagen from TR600004\\nwhere codigo in (10)\\n",
        "delete from TR600126\\nwhere codcrt = 10\\nand imagen <> 0\\n",
        "UPDATE TR600126 SET\\nestado = 0,\\noperacion = 'A',\\nnumerado = 0\\nWHERE codcrt = 10\\nAND imagen = 0\\n",
        "update TR600007 set numero='M-0001', tipo=1, tipo_transp=7, estado=0, empresa=1, numero_dna='', deposito='0001', fecha_manif='20261210', fecha_cruce='20261211', fecha_llegada='20261214', fecha_emision='20261201', dias=3, tipo_reg='', observaciones='', camion=1, semi=1, transito=1, modificado=0, oficializaweb=0, ciudad_partida=100, ciudad_destino=200, ciudad_salida=100, ciudad_entrada=200, zezezi_ingreso=0, zezezi_partida=5, zezezi_entrada=6, zezezi_destino=-1, lugar_op_entrada=7, lugar_op_destino=0, pais_origen=858, pais_destino=32, oficializacion='', mic_aut=0, lastre_aut=0, lastre=0, ruta1='Montevideo  -', ruta2=' Paysandu#10;', ruta3='Colon', celular='099 <1>', tipo_doc_pre='0', tipo_transp_doc_pre='0', tipo_mic_doc_pre='0', nro_mic_doc_pre='', depo_mic_doc_pre='', fecha_mic_doc_pre='18991230', gex_doc_pre='', chofer=1, segundoChofer=0, cantidadPasajeros=0, version=version+1\\nwhere codigo=1 and version=1\\n",
        "delete from DUA00207\\nwhere cod=1\\n",
        "insert into DUA00207 (cod,pais,idfiscal,rol,operacion,numerado,orden)\\nvalues (1,858,'A&B','EXP','',0,0)\\n",
        "select cod_crt,linea\\nfrom TR600009\\nwhere codigo=1\\n",
        "select numero,linea,bultos,(select sum(a.bultos) from TR600009 a where a.cod_crt=TR600003.numero and a.linea=TR600003.linea),(select sum(a.bultos) from TR600009 a where a.cod_crt=TR600003.numero and a.linea=TR600003.linea and a.codigo=1) from TR600003\\nwhere (numero=10 and linea between 1 and 2)\\norder by numero,linea\\n",
        "delete from TR600008\\nwhere codigo=1\\n",
        "insert into TR600008 (codigo,cod_crt,numero_dna,imagen,sec_imagen,imagen_num,sec_imagen_num,operacion,orden)\\nvalues (1,10,0,0,0,0,1,'A',0)\\n",
        "delete from TR600009\\nwhere codigo=1\\n",
        "insert into TR600009 (codigo,orden,cod_crt,linea,valor,bultos,pesobruto,monto_flete,monto_seguro,operacion,numerado,tipobulto)\\nvalues (1,0,10,1,1500.500000,10.000000,250.125000,100.000000,0.000000,'A',0,'')\\n",
        "insert into TR600009 (codigo,orden,cod_crt,linea,valor,bultos,pesobruto,monto_flete,monto_seguro,operacion,numerado,tipobulto)\\nvalues (1,1,10,2,0.000000,3.000000,0.000000,100.000000,0.000000,'A',0,'')\\n",
        "delete from TR600019\\nwhere codigo=1\\n",
        "insert into TR600019 (codigo,conocimiento,linea,contenedor,operacion,bultos,numerado)\\nvalues (1,10,1,'ABCU1234567','A',10.000000,0)\\n",
        "delete from TR600128\\nwhere mic=1\\n",
        "update TR600003 set saldo=case when bultos-coalesce((select sum(a.bultos) from TR600009 a where a.cod_crt=TR600003.numero and a.linea=TR600003.linea),0)>1e-09 then 1 else 0 end\\nwhere (numero=10 and linea between 1 and 2)\\n",
        "update TR600004 set saldo=case when exists (select 1 from TR600003 l where l.numero=TR600004.codigo and l.saldo=1) then 1 else 0 end\\nwhere codigo in (10)\\n",
        "delete from TR600013\\nwhere codigo=1\\n",
        "insert into TR600013 (codigo,precinto,operacion,orden)\\nvalues (1,'P-0001','',1)\\n",
        "delete from TR600016\\nwhere codigo=1\\n",
        "insert into TR600016 (codigo,ciudad_entrada,zezezi_entrada,lugar_entrada,ciudad_salida,zezezi_salida,lugar_salida,operacion,numerado,pais,orden)\\nvalues (1,200,5,7,0,0,0,'A',0,32,0)\\n",
        "delete from TR600015\\nwhere codigo=1\\n",
        "insert into TR600015 (codigo,numero,calificador,peso,tamano,lleno,precinto1,precinto2,precinto3,precinto4,precinto5,precinto6,precinto7,precinto8,precinto9,operacion,orden)\\nvalues (1,'ABCU1234567','DV',12000.500000,'40',1,' S-123 ','','','','','','','','','A',1)\\n",
        "update TR600007\\nset numerado=0\\nwhere codigo=1\\n",
        });
}
