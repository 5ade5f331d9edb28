// The statements a send runs while it prepares (its own manifest object and
// records, company, representative, batch and checks), pinned text by text on
// both engines.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QRegularExpression>
#include <QSysInfo>

#include "envio_gateway_prueba.h"
#include "messaging/envio_dna.h"
#include "messaging/reclamo_envio.h"
#include "messaging/resultados_envio.h"
#include "support/sentencias_grabadas.h"

namespace {

// One manifest of company 1 waiting for its first registration.
class SentenciasPreparacion : public EnvioGatewayEnMotor {
protected:
    // Leaves manifest 1 saved without number or numbered mark, then queues one row for it in res.
    // Both tests start from that state: preparo gets the row's code, and the send writes its
    // answer back into the same row.
    void SetUp() override
    {
        EnvioGatewayEnMotor::SetUp();
        // A skip raised in the base SetUp only returns from that function, so this one would run
        // on. The check stops it before it uses the database and the manifest, which a skipped
        // engine does not need.
        if (IsSkipped())
            return;
        lleno_base();
        // Number and mark are both emptied because the send test pins the update that fills them:
        // numero_dna='2026000123' and numerado=1 are written by the answer, not carried over from
        // the base data.
        mic->numero_dna.clear();
        mic->numerado = false;
        // The saved row stands at version 0, which the send test relies on: its first update of
        // TR600007 is pinned with "version=0" in the where clause. A further save here that moved
        // the version would change the pinned texts.
        mic->salvo(false);
        FilaEnvio f;
        f.numero = mic->numero;
        // The code is the manifest's key and comes out as codigo=1 in the pinned statements. It is
        // what preparo is asked for, while numero only travels along in the row.
        f.codigo = mic->id();
        res.filas.append(f);
    }
    // Handed to envio_dna_t when each test builds it, and read again after the send for the answer
    // in filas[0].respuesta. As a member of the fixture it outlives the sender, which is a local
    // of the test.
    ResultadosEnvio res;
};
EN_AMBOS_MOTORES(SentenciasPreparacion);

// The statements of `paso` on `db` as Grabador shows them, the claim's
// workstation, process and time written as <puesto>, <proceso> and <hasta>;
// `sueltas` gets those that wrote outside a unit of work, `unidades` the
// units committed.
QStringList grabo_envio(DBConn *db, const std::function<void()> &paso, QStringList &sueltas, int &unidades)
{
    QStringList l;
    // The counter belongs to the connection and already includes whatever the fixture committed,
    // so it is read before and after the step and only the difference is reported.
    const int antes = db->unidades_confirmadas();
    {
        // The recorder lives in its own block, so it is gone before the texts are rewritten below.
        // It is created before the second observer is set, since both listen to the same
        // statements.
        Grabador g(db);
        // Grabador observes every statement; this observer runs after it is
        // given the same ones, to see whether each runs inside a unit.
        observo_sql([&, previo = QStringList()](const DBConn *c, const QString &sql) mutable {
            // Statements of other connections are dropped, so reads of the reference tables
            // through db_dna do not enter the list. Savepoint commands and the bare "select 1" are
            // dropped as well. That last test is for the exact text: a longer select that begins
            // the same way is still recorded.
            if (c != db || sql.startsWith("SAVEPOINT ") || sql.startsWith("RELEASE SAVEPOINT ") ||
                sql.startsWith("ROLLBACK TO SAVEPOINT ") || sql == "select 1")
                return;
            // Each CR LF becomes a backslash and an n, two visible characters, so a statement of
            // several lines stays one line in the lists. "where codigo=1", CR LF, "for update", CR
            // LF is kept as "where codigo=1\nfor update\n", and the expected literals spell that
            // mark with a doubled backslash. A lone LF is left as it is.
            l << QString(sql).replace("\r\n", "\\n");
            // Anything that is not a select counts as a write. The test trims and ignores case
            // because some pinned reads are written "SELECT". The copy kept in sueltas is the one
            // already escaped, so the same expected text serves for both lists.
            if (!c->inTransaction() && !sql.trimmed().startsWith("select", Qt::CaseInsensitive))
                sueltas << l.last();
        });
        paso();
        // The observer holds references to l and sueltas and the pointer db, so it is taken off
        // before this function returns. Left in place, the next statement would write into a list
        // that no longer exists.
        observo_sql({});
    }
    // Counts the units committed while the step ran. A statement that runs alone, outside a unit,
    // is meant to show up in sueltas instead, so the caller checks the two results together.
    unidades = db->unidades_confirmadas() - antes;
    // The workstation is searched with its SQL quotes, so only the whole literal is replaced and
    // not the same letters inside a longer word.
    const QString puesto = "'" + QSysInfo::machineHostName() + "'";
    const QString proceso = QString::number(QCoreApplication::applicationPid());
    // Both lists are rewritten because sueltas holds copies of its own. Only statements that name
    // envios_en_curso are touched: the process number is replaced as bare digits, so with process
    // 10 a text such as "where codigo=10" on another table would otherwise turn into "where
    // codigo=<proceso>". The clock texts are built again here for this engine, and they match only
    // because reloj_sql gives the same text for the same arguments. With the marks in place one
    // expected list serves both engines, any machine and any run.
    for (QStringList *lista : {&l, &sueltas})
        for (QString &s : *lista)
            if (s.contains("envios_en_curso"))
                s.replace(puesto, "<puesto>")
                    .replace(proceso, "<proceso>")
                    .replace(reclamo_envio_t::reloj_sql(db, duracion_reclamo_envio_s()), "<hasta>")
                    .replace(reclamo_envio_t::reloj_sql(db), "<ahora>");
    return l;
}

// Writes a recorded list as the C++ literals of the expected lists, with the same indentation,
// quotes and final comma. When the send test fails, its message can be compared with the source
// line by line, or pasted over it once the change is known to be wanted.
QString listado(const QStringList &l)
{
    QString t;
    // Backslashes are doubled before the quotes are escaped. The other way round, the backslash
    // put before each quote would be doubled too and the literal would end early. A recorded
    // "codigo=1\n" comes out as "codigo=1\\n", the form the lists use.
    for (const QString &s : l)
        t += "        \"" + QString(s).replace("\\", "\\\\").replace("\"", "\\\"") + "\",\n";
    return t;
}

}  // namespace

// clang-format off

TEST_P(SentenciasPreparacion, TheSendsPreparation)
{
    // The sender is built before the observed step, so compruebo is given the preparo call alone.
    envio_dna_t e(res, db, db_dna(), *certificado_x509, *firmador_x509);
    // An empty text from preparo means it found nothing to object to. The selects with codigo=0
    // ask for one column at a time and come before the first read of the manifest's own row;
    // adding a column to such a group adds a line to both lists. After them come manifest 1 with
    // its detail, the company records again, consignment note 10 and the country codes 100 and
    // 200. No statement here writes. The two engines have the same texts in the same order, but
    // each keeps its own list, so a change must be made in both.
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

// A send of one manifest: its claim taken alone, the manifest checked
// pending, its message built (storing its first registration), and the
// answer applied in one unit that releases the claim too. Two units beside
// the claim's own statement, and no catalogue read. The operational
// connection's statements; the reference tables are read through their own.
TEST_P(SentenciasPreparacion, ASendCommitsItsClaimOnceAndItsAnswerWithTheReleaseOnce)
{
    // Not the first send of this database: the claims' table is there.
    reclamo_envio_t{db};
    envio_dna_t e(res, db, db_dna(), *certificado_x509, *firmador_x509);
    // Preparation is run outside grabo_envio, so its statements and units are not counted in what
    // follows. An assertion here stops the test before a send that was not prepared.
    ASSERT_EQ(e.preparo(1, {res.filas[0].codigo}), "");
    QStringList sueltas;
    int unidades = 0;
    // The name carries <, > and & on purpose: the pinned lookup has it as typed, so it must reach
    // the SQL without XML escapes. The lookup puts a company of category 3 first and then the
    // lowest code, and the reads after it use company 1. The <Sur> in the name cannot be confused
    // with the marks of grabo_envio, which rewrites only statements on envios_en_curso.
    const QStringList l = grabo_envio(db, [&] { ASSERT_EQ(e.envio("Transportes <Sur> del Litora& Asociados"), ""); },
                                      sueltas, unidades);
    // The number inside this text is the one that the pinned updates then store in numero_dna, so
    // the row shown to the user and the saved manifest agree.
    EXPECT_EQ(res.filas[0].respuesta, "Numerado OK - Nro Dna: 2026000123");
    // The update moves hasta forward only where the claim still belongs to this workstation and
    // process and has not run out, so a lost or expired claim leaves no row changed. Check and
    // renewal are one statement, with no gap between them. Unlike most texts of the list it has no
    // line end.
    const QString kSigoReclamando = "update envios_en_curso set hasta=<hasta> where codigo=1 and puesto=<puesto> and "
                                    "proceso=<proceso> and hasta>=<ahora>";
    // The claim, and the check just before the post that it still holds.
    EXPECT_EQ(sueltas, (QStringList{"insert into envios_en_curso (codigo, puesto, proceso, hasta) values "
                                    "(1,<puesto>,<proceso>,<hasta>)\\n",
                                    kSigoReclamando}));
    // The first unit marks the manifest modified and takes its version from 0 to 1. The second
    // finds version 1, applies the answer and takes it to 2. The claim's insert and its renewal
    // belong to neither, which is why they are the two entries of sueltas.
    EXPECT_EQ(unidades, 2);
    // The order matters as much as the texts. The claim is inserted before modificado is read, so
    // the state checked is that of a manifest already claimed. The renewal stands between building
    // the message and applying the answer. Then the version is read again, locked with "for
    // update" on PostgreSQL only, as SQLite has no such clause, and the number is searched in
    // TR600007 before it is stored. The claim's delete comes last and names workstation and
    // process, so it removes only its own claim.
    EXPECT_EQ(l, (QStringList{
        "select count(*) from envios_en_curso\\n",
        "select numero from TR600007 where codigo = 1\\n",
        "insert into envios_en_curso (codigo, puesto, proceso, hasta) values (1,<puesto>,<proceso>,<hasta>)\\n",
        "select modificado from TR600007 where codigo=1\\n",
        "select e.codigo from TR600110 e\\nleft join TR600111 c on c.id_empresa=e.codigo and c.id_categoria=3\\nwhere e.nombre='Transportes <Sur> del Litora& Asociados'\\norder by case when c.id_empresa is null then 1 else 0 end, e.codigo\\n",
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
        kSigoReclamando,
        db->isPostgres() ? "select version from TR600007\\nwhere codigo=1\\nfor update\\n"
                         : "select version from TR600007\\nwhere codigo=1\\n",
        "delete from TR600012\\nwhere codigo=1\\n",
        "select codigo from TR600007\\nwhere numero_dna = '2026000123'\\n",
        "update TR600007 set estado=1, numero_dna='2026000123', fecha_manif='20261212', tipo_reg='', modificado=0, numerado=1, version=version+1\\nwhere codigo=1 and version=1\\n",
        "update TR600008 set numero_dna=1, operacion=''\\nwhere (codigo=1 and orden in (0))\\n",
        "update TR600009 set operacion='', numerado=1\\nwhere (codigo=1 and cod_crt=10 and orden in (0,1))\\n",
        "update TR600019 set operacion='', numerado=1\\nwhere (codigo=1 and conocimiento=10 and linea=1 and contenedor in ('ABCU1234567'))\\n",
        "update TR600016 set operacion='', numerado=1\\nwhere (codigo=1 and orden in (0))\\n",
        "update TR600015 set operacion=''\\nwhere (codigo=1 and orden in (1))\\n",
        "delete from envios_en_curso where codigo=1\\nand puesto=<puesto>\\nand proceso=<proceso>\\n",
        })) << listado(l).toStdString();
}

// clang-format on
