// The statements the CRT and the manifest run to load, save (new and
// existing) and delete, pinned text by text on both engines: the shared
// routines that build them must give exactly these.
#include <gtest/gtest.h>

#include <QDate>
#include <QTreeWidget>

#include "core/fechas.h"
#include "crt_prueba.h"
#include "mic_prueba.h"
#include "support/sentencias_grabadas.h"
#include "support/tablas_prueba.h"

namespace {

// Statements PostgreSQL alone runs (the row locks a save or a delete takes).
QStringList solo_pg(DBConn *db, const QStringList &l) { return db->isPostgres() ? l : QStringList(); }

// A new header in one INSERT under the next key (1 in these tests):
// PostgreSQL takes the maximum inside the INSERT, SQLite reads it first.
QStringList alta(DBConn *db, const QString &tabla, const QString &columnas, const QString &valores)
{
    // The "\\n" in these texts is two characters, a backslash and an n, not a line break. An
    // expected statement has to spell its breaks the same way, since the comparison is with the
    // recorded text. The key column codigo is put in front here, so callers pass the other columns
    // and their values in matching order.
    const QString insert = "insert into " + tabla + " (codigo, " + columnas + ")\\n";
    // One statement both picks the key and writes the row. On an empty table max(codigo) is null,
    // coalesce makes it 0 and the row gets key 1. If another session takes the same key first, "on
    // conflict do nothing" inserts nothing and "returning codigo" gives back no row, which is how
    // the caller can tell that the key was lost.
    if (db->isPostgres())
        return {insert + "select coalesce(max(codigo), 0) + 1, " + valores + " from " + tabla +
                "\\non conflict do nothing returning codigo\\n"};
    // Two statements in this order: the maximum is read, then the row is written with the key as a
    // literal. The literal is fixed at 1, so this expectation holds only while the table is empty,
    // when the maximum is null. A test that saved a second header of the same table would need
    // another key here.
    return {"select max(codigo) from " + tabla + "\\n", insert + "values (1, " + valores + ")\\n"};
}

// Fixture for the CRT tests. Its one method fills a CRT with values chosen so that a column
// written in the wrong place changes the text: most neighbouring numbers differ, the three dates
// are different days, and the flags alternate. The expected INSERT and UPDATE below repeat these
// values, so a change here has to be carried into both engines' lists.
class SentenciasCrt : public CrtEnMotor {
protected:
    // A CRT with every header column set, a line with a long description of
    // two pieces and a line with two image records.
    void lleno(crt_t &c)
    {
        // This goes before the assignments, so nothing it resets can undo a value set below.
        // Fields left unset afterwards show up in the statements with whatever this call and the
        // constructors gave them.
        c.inicializo();
        // The quote is there to pin the escaping: it must be doubled in the SQL, as 'UY''0001'.
        // Left single, it would end the literal early and break the statement.
        c.Numero = "UY'0001";
        c.empresa = 1;
        // The parties are set in a different order from the one the columns are written in. The
        // INSERT lists remitente before consignatario, so these values appear there as 3, 2, 4.
        c.consignatario = 2, c.remitente = 3, c.destinatario = 4;
        c.PaisOrigen = 858, c.PaisDestino = 32;
        c.numero_dna = 5;
        c.peligrosa = true;
        c.destinatario_transito = 6;
        c.operacion = "EXP";
        c.transito = true;
        c.destino = 7;
        c.imagen = 8, c.imagen_numerada = 9;
        c.origen_mercaderia = 10, c.zezezi_destino = 11, c.zezezi_origen = 12, c.notificar = 13;
        c.lugar_emision = "MONTEVIDEO", c.lugar_carga = "CANELONES", c.lugar_flete = "SALTO";
        // The fields hold day counts, while the statements hold text as yyyymmdd, so 5 March 2024
        // has to come out as '20240305'. Loading, emission and creation fall on the 5th, 6th and
        // 4th, which makes a swap of any two columns visible.
        c.fecha_carga = dias_de_fecha(QDate(2024, 3, 5));
        c.fecha_emision = dias_de_fecha(QDate(2024, 3, 6));
        c.fecha_creado = dias_de_fecha(QDate(2024, 3, 4));
        // Field and column names differ in places: porc_internacional is written to porc_lim, as
        // 80.000000. Real numbers are pinned with six decimals, so 10.5 reads 10.500000 in the
        // text even when the field was given a short or whole value.
        c.porc_nacional = 10.5, c.porc_internacional = 80, c.porc_cruce = 9.5;
        c.condicion = "FOB";
        c.decl_valor = 1234.56;
        c.decl_condicion = "CIF";
        c.incl_flete = 1, c.flete_externo = 2.25, c.reembolso = 3;
        c.factura = "F-1";
        // The flags alternate so that the six columns read 1, 0, 1, 0, 1, 0. The two fields ending
        // in "int" go to the columns pagorigenlim and pagdestinolim. Two neighbours exchanged by
        // mistake would break the pattern.
        c.pagorigennac = true, c.pagorigenint = false, c.pagorigencru = true;
        c.pagdestinonac = false, c.pagdestinoint = true, c.pagdestinocru = false;
        // The values count up in the order in which their columns are written, nac, cru and int,
        // origin before destination. They therefore appear as 1.000000 to 6.000000 in a row,
        // followed by destino, which was given 7 above to continue the count.
        c.val_nac_or = 1, c.val_nac_dest = 2, c.val_cru_or = 3, c.val_cru_dest = 4, c.val_int_or = 5,
        c.val_int_dest = 6;
        c.monedaFlete = 2, c.monedaSeguro = 3;
        c.Monto_Flete = 500.75, c.Monto_Seguro = 20;
        // The enumerators reach the database as numbers: ProrrateoPeso is pinned as 1 and
        // ProrrateoBultos as 2. Reordering that enumeration would change the meaning of rows
        // already stored, and this test would show it.
        c.Prorrateo_Flete = ProrrateoPeso, c.Prorrateo_Seguro = ProrrateoBultos;

        // The CRT keeps the line that add() returns, and the pointer is only used to fill it in.
        // It is reused for the second line below, so everything for the first must be set before
        // that. The number in linea is given by hand; it is the one get_linea(2) looks up later in
        // the test.
        crt_lin_t *l = c.add();
        l->linea = 1;
        l->tipobulto = "CJ";
        l->bultos = 10, l->valor = 1000.5, l->valorDeclarado = 900, l->pesobruto = 250.25, l->pesoneto = 240;
        l->moneda = 2, l->volumen = 1.5;
        // This text exercises two ways of storing a description. In the line's own row the
        // ampersand becomes &amp; and the line break disappears. In TR600127 the ampersand stays
        // as typed, the break becomes &amp10; and the text is cut into numbered pieces, here 0 and
        // 1. The 260 letters are what pushes it past a single piece; the quotes are doubled in
        // both places.
        l->setDescripcion("CAJAS DE 'VINO' & COPAS\n" + QString(260, 'x'));
        // A nearly empty line, to pin what unset fields look like: moneda 0, and value, weights
        // and volume 0.000000. Its short description still gets a row in TR600127, as piece 0.
        l = c.add();
        l->linea = 2;
        l->tipobulto = "BO";
        l->bultos = 4;
        l->setDescripcion("BOLSAS");
        l->imagenes.add_img_por_ult_alta(501);
        // The call returns the new record, so its estado can be changed on the spot. The first
        // image keeps its initial state, which makes the two rows differ in more than the image
        // number and their position.
        l->imagenes.add_img_por_ult_alta(502)->estado = 1;
    }
};
// GoogleTest runs a TEST_P only for a suite that has been instantiated, so this line is needed for
// each fixture. The tests themselves ask db->isPostgres() wherever the two engines are expected to
// run different statements.
EN_AMBOS_MOTORES(SentenciasCrt);

// Nothing is added to the base. The empty class gives these tests a suite name of their own, which
// the instantiation below and the TEST_P further down both refer to.
class SentenciasMic : public PruebaMic {};
EN_AMBOS_MOTORES(SentenciasMic);

}  // namespace

// clang-format off

TEST_P(SentenciasCrt, NewLoadedExistingAndDeleted)
{
    // The steps of this test build on each other: the CRT saved here is the one loaded, changed,
    // refused for deletion and finally deleted. The literal key 1 in all the texts relies on the
    // CRT table being empty at this point.
    lleno(*crt);
    // A new CRT: the header, each line, each piece of description and each
    // image in one INSERT; no child rows to delete, no allocation to read.
    compruebo(db, [&] { crt->salvo(); },
        alta(db, "TR600004",
            "Numero, empresa, remitente, consignatario, destinatario, peligrosa, PaisOrigen, PaisDestino, Monto_Flete, Monto_Seguro, Prorrateo_Flete, Prorrateo_Seguro, destinatario_transito, Numero_dna, operacion, imagen, imagen_numerada, transito, notificar, lugar_emision, lugar_carga, lugar_flete, fechacarga, fechaemision, fecha_creado, porc_nacional, porc_lim, porc_cruce, condicion, decl_valor, decl_condicion, incl_flete, flete_externo, reembolso, factura, origen_mercaderia, zezezi_destino, zezezi_origen, pagorigennac, pagorigenlim, pagorigencru, pagdestinonac, pagdestinolim, pagdestinocru, val_nac_or, val_nac_dest, val_cru_or, val_cru_dest, val_int_or, val_int_dest, destino, monedaFlete, monedaSeguro, saldo",
            "'UY''0001', 1, 3, 2, 4, 1, 858, 32, 500.750000, 20.000000, 1, 2, 6, 5, 'EXP', 8, 9, 1, 13, 'MONTEVIDEO', 'CANELONES', 'SALTO', '20240305', '20240306', '20240304', 10.500000, 80.000000, 9.500000, 'FOB', 1234.560000, 'CIF', 1.000000, 2.250000, 3.000000, 'F-1', 10, 11, 12, 1, 0, 1, 0, 1, 0, 1.000000, 2.000000, 3.000000, 4.000000, 5.000000, 6.000000, 7, 2, 3, 1") +
        QStringList{
            "insert into TR600003 (numero,linea,tipobulto,moneda,valor,bultos,descripcion,pesobruto,volumen,pesoneto,valorDeclarado,saldo)\\nvalues (1,1,'CJ',2,1000.500000,10.000000,'CAJAS DE ''VINO'' &amp; COPASxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx',250.250000,1.500000,240.000000,900.000000,1)\\n",
            "insert into TR600127\\nvalues (1, 1, 0, 'CAJAS DE ''VINO'' & COPAS&amp10;xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx')\\n",
            "insert into TR600127\\nvalues (1, 1, 1, 'xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx')\\n",
            "insert into TR600003 (numero,linea,tipobulto,moneda,valor,bultos,descripcion,pesobruto,volumen,pesoneto,valorDeclarado,saldo)\\nvalues (1,2,'BO',0,0.000000,4.000000,'BOLSAS',0.000000,0.000000,0.000000,0.000000,1)\\n",
            "insert into TR600127\\nvalues (1, 2, 0, 'BOLSAS')\\n",
            "insert into TR600126 values(2, 0, 501, 1, 0, 'A', 1, 0)\\n",
            "insert into TR600126 values(2, 1, 502, 2, 1, 'A', 1, 0)\\n",
        });
    // Taken after the save, because that is when the CRT gets its key. The copy also keeps the
    // later calls independent of what loading or deleting does to the object's own field.
    const int cod = crt->Codigo;
    // The load makes four reads however many lines there are: header, lines, description pieces
    // and images. The last two fetch the rows of the whole CRT at once and are ordered by line and
    // position, so they can be handed out to the lines in one pass. A failed ASSERT_TRUE leaves
    // only the lambda, not the test.
    compruebo(db, [&] { ASSERT_TRUE(crt->cargo(cod)); },
        QStringList{
            "select * from TR600004\\nwhere codigo=1\\n",
            "select * from TR600003 where numero=1\\norder by linea\\n",
            "select linea, texto from TR600127\\nwhere cod_crt = 1\\norder by linea, orden\\n",
            "select * from TR600126\\nwhere codcrt = 1\\norder by linea, orden\\n",
        });
    asigno(db, 1, cod, 1, 10);
    crt->Numero = "UY0002";
    crt->get_linea(2)->bultos = 5;
    // The manifests carrying the CRT come first: their versions are raised, so one loaded earlier
    // by someone else no longer matches its own "version=" condition when saved. The header then
    // updates only if its version is still 0. Allocated packages are summed before the lines are
    // rewritten, and the header's balance comes last, once the lines' are known. PostgreSQL adds
    // row locks in key order, and a second look for manifests not in the first list, which would
    // have joined in between.
    compruebo(db, [&] { crt->salvo(); },
        db->isPostgres() ? QStringList{
            "select distinct codigo from TR600008 where cod_crt=1\\norder by codigo\\n",
            "select codigo, version from TR600007\\nwhere codigo in (1)\\norder by codigo\\nfor update\\n",
            "update TR600007 set version=version+1\\nwhere codigo in (1)\\n",
            "update TR600004 set Numero='UY0002', empresa=1, remitente=3, consignatario=2, destinatario=4, peligrosa=1, PaisOrigen=858, PaisDestino=32, Monto_Flete=500.750000, Monto_Seguro=20.000000, Prorrateo_Flete=1, Prorrateo_Seguro=2, destinatario_transito=6, Numero_dna=5, operacion='EXP', imagen=8, imagen_numerada=9, transito=1, notificar=13, lugar_emision='MONTEVIDEO', lugar_carga='CANELONES', lugar_flete='SALTO', fechacarga='20240305', fechaemision='20240306', fecha_creado='20240304', porc_nacional=10.500000, porc_lim=80.000000, porc_cruce=9.500000, condicion='FOB', decl_valor=1234.560000, decl_condicion='CIF', incl_flete=1.000000, flete_externo=2.250000, reembolso=3.000000, factura='F-1', origen_mercaderia=10, zezezi_destino=11, zezezi_origen=12, pagorigennac=1, pagorigenlim=0, pagorigencru=1, pagdestinonac=0, pagdestinolim=1, pagdestinocru=0, val_nac_or=1.000000, val_nac_dest=2.000000, val_cru_or=3.000000, val_cru_dest=4.000000, val_int_or=5.000000, val_int_dest=6.000000, destino=7, monedaFlete=2, monedaSeguro=3, version=version+1\\nwhere codigo=1 and version=0\\n",
            "select distinct codigo from TR600008 where cod_crt=1\\nand codigo not in (1)\\n",
            "select linea,bultos from TR600003\\nwhere numero=1\\norder by linea\\nfor update\\n",
            "select linea, sum(bultos) as bultos from TR600009\\nwhere cod_crt=1\\ngroup by linea\\n",
            "delete from TR600003 where numero=1\\n",
            "insert into TR600003 (numero,linea) values (1,1)\\n",
            "update TR600003 set tipobulto='CJ', moneda=2, valor=1000.500000, bultos=10.000000, descripcion='CAJAS DE ''VINO'' &amp; COPASxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx', pesobruto=250.250000, volumen=1.500000, pesoneto=240.000000, valorDeclarado=900.000000, saldo=0\\nwhere numero = 1\\nand linea=1\\n",
            "delete from TR600127\\nwhere cod_crt = 1 and linea = 1\\n",
            "insert into TR600127\\nvalues (1, 1, 0, 'CAJAS DE ''VINO'' & COPAS&amp10;xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx')\\n",
            "insert into TR600127\\nvalues (1, 1, 1, 'xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx')\\n",
            "delete\\nfrom TR600126\\nwhere linea=1\\nand codcrt=1\\n",
            "insert into TR600003 (numero,linea) values (1,2)\\n",
            "update TR600003 set tipobulto='BO', moneda=0, valor=0.000000, bultos=5.000000, descripcion='BOLSAS', pesobruto=0.000000, volumen=0.000000, pesoneto=0.000000, valorDeclarado=0.000000, saldo=1\\nwhere numero = 1\\nand linea=2\\n",
            "delete from TR600127\\nwhere cod_crt = 1 and linea = 2\\n",
            "insert into TR600127\\nvalues (1, 2, 0, 'BOLSAS')\\n",
            "delete\\nfrom TR600126\\nwhere linea=2\\nand codcrt=1\\n",
            "insert into TR600126 values(2, 0, 501, 1, 0, 'A', 1, 0)\\n",
            "insert into TR600126 values(2, 1, 502, 2, 1, 'A', 1, 0)\\n",
            "update TR600004 set saldo=1\\nwhere codigo=1\\n",
        } : QStringList{
            "select distinct codigo from TR600008 where cod_crt=1\\norder by codigo\\n",
            "select codigo, version from TR600007\\nwhere codigo in (1)\\n",
            "update TR600007 set version=version+1\\nwhere codigo in (1)\\n",
            "update TR600004 set Numero='UY0002', empresa=1, remitente=3, consignatario=2, destinatario=4, peligrosa=1, PaisOrigen=858, PaisDestino=32, Monto_Flete=500.750000, Monto_Seguro=20.000000, Prorrateo_Flete=1, Prorrateo_Seguro=2, destinatario_transito=6, Numero_dna=5, operacion='EXP', imagen=8, imagen_numerada=9, transito=1, notificar=13, lugar_emision='MONTEVIDEO', lugar_carga='CANELONES', lugar_flete='SALTO', fechacarga='20240305', fechaemision='20240306', fecha_creado='20240304', porc_nacional=10.500000, porc_lim=80.000000, porc_cruce=9.500000, condicion='FOB', decl_valor=1234.560000, decl_condicion='CIF', incl_flete=1.000000, flete_externo=2.250000, reembolso=3.000000, factura='F-1', origen_mercaderia=10, zezezi_destino=11, zezezi_origen=12, pagorigennac=1, pagorigenlim=0, pagorigencru=1, pagdestinonac=0, pagdestinolim=1, pagdestinocru=0, val_nac_or=1.000000, val_nac_dest=2.000000, val_cru_or=3.000000, val_cru_dest=4.000000, val_int_or=5.000000, val_int_dest=6.000000, destino=7, monedaFlete=2, monedaSeguro=3, version=version+1\\nwhere codigo=1 and version=0\\n",
            "select linea,bultos from TR600003\\nwhere numero=1\\norder by linea\\n",
            "select linea, sum(bultos) as bultos from TR600009\\nwhere cod_crt=1\\ngroup by linea\\n",
            "delete from TR600003 where numero=1\\n",
            "insert into TR600003 (numero,linea) values (1,1)\\n",
            "update TR600003 set tipobulto='CJ', moneda=2, valor=1000.500000, bultos=10.000000, descripcion='CAJAS DE ''VINO'' &amp; COPASxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx', pesobruto=250.250000, volumen=1.500000, pesoneto=240.000000, valorDeclarado=900.000000, saldo=0\\nwhere numero = 1\\nand linea=1\\n",
            "delete from TR600127\\nwhere cod_crt = 1 and linea = 1\\n",
            "insert into TR600127\\nvalues (1, 1, 0, 'CAJAS DE ''VINO'' & COPAS&amp10;xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx')\\n",
            "insert into TR600127\\nvalues (1, 1, 1, 'xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx')\\n",
            "delete\\nfrom TR600126\\nwhere linea=1\\nand codcrt=1\\n",
            "insert into TR600003 (numero,linea) values (1,2)\\n",
            "update TR600003 set tipobulto='BO', moneda=0, valor=0.000000, bultos=5.000000, descripcion='BOLSAS', pesobruto=0.000000, volumen=0.000000, pesoneto=0.000000, valorDeclarado=0.000000, saldo=1\\nwhere numero = 1\\nand linea=2\\n",
            "delete from TR600127\\nwhere cod_crt = 1 and linea = 2\\n",
            "insert into TR600127\\nvalues (1, 2, 0, 'BOLSAS')\\n",
            "delete\\nfrom TR600126\\nwhere linea=2\\nand codcrt=1\\n",
            "insert into TR600126 values(2, 0, 501, 1, 0, 'A', 1, 0)\\n",
            "insert into TR600126 values(2, 1, 502, 2, 1, 'A', 1, 0)\\n",
            "update TR600004 set saldo=1\\nwhere codigo=1\\n",
        });
    // A CRT that a manifest carries stays; once free it goes with its rows.
    compruebo(db, [&] { EXPECT_THROW(crt->elimino(cod), AppError); },
        solo_pg(db, QStringList{
            "select codigo from TR600004\\nwhere codigo in (1)\\norder by codigo\\nfor update\\n",
            "select numero,linea from TR600003\\nwhere numero in (1)\\norder by numero,linea\\nfor update\\n",
        }) +
        QStringList{
            "SELECT COUNT(codigo)\\nFROM TR600008\\nWHERE cod_crt = 1\\n",
            "select numero\\nfrom TR600004\\nwhere codigo = 1\\n",
        });
    // The refusal above came from the count of rows in TR600008, so emptying that table is what
    // frees the CRT. The allocations in TR600009 go as well, so that no line remains assigned to a
    // manifest that no longer lists the CRT. Plain SQL is used here, outside compruebo, so these
    // two statements are not part of any expected list.
    ejecuto(db, "delete from TR600009 where 1=1");
    ejecuto(db, "delete from TR600008 where 1=1");
    // The same locks and the same count as in the refused attempt, but the count is now 0 and the
    // deletes follow. On PostgreSQL the locks come before the count. A manifest's save locks the
    // same rows, TR600004 and then TR600003, each in key order, so one waits for the other instead
    // of each holding what the other needs.
    compruebo(db, [&] { crt->elimino(cod); },
        solo_pg(db, QStringList{
            "select codigo from TR600004\\nwhere codigo in (1)\\norder by codigo\\nfor update\\n",
            "select numero,linea from TR600003\\nwhere numero in (1)\\norder by numero,linea\\nfor update\\n",
        }) +
        QStringList{
            "SELECT COUNT(codigo)\\nFROM TR600008\\nWHERE cod_crt = 1\\n",
            "delete from TR600004 where codigo=1\\n",
            "delete from TR600003 where numero=1\\n",
            "delete from TR600127\\nwhere cod_crt = 1\\n",
            "delete from TR600126\\nwhere codcrt = 1\\n",
        });
}

// The CRT chooser: one statement whose first rows come from an index newest
// first, with no sort of every CRT before the limit. With balance, the
// index on the header's flag: a company whose only open CRTs are its oldest
// reads no other.
TEST_P(SentenciasCrt, TheChoosersFirstRowsComeByIndex)
{
    // The chooser reads both names from this table, so it has to exist for the statement to run at
    // all. The names come from subselects in the column list: a CRT whose client is not found
    // still appears, with a null name, where an inner join would drop it.
    creo_tabla(db, "iclientes (codigo integer, nombre varchar(100))", {});
    // The part both forms of the chooser share. They differ only in the condition that follows, so
    // a change to the columns is made once here.
    const QString columnas = "select c.codigo, c.numero, c.remitente, c.destinatario, (select nombre from iclientes where codigo = c.remitente) as nom_remitente, (select nombre from iclientes where codigo = c.destinatario) as nom_destinatario\\nfrom TR600004 c\\n";
    // The 20 becomes the limit and the last 1 the company; the empty search text adds no
    // condition. With balance, the test is the header's own flag, which the saves keep at 1 while
    // some line has packages left, so no line has to be read to choose a CRT.
    compruebo(db, [&] { crt->elegibles("", true, 20, 1); },
        {columnas + "where c.saldo = 1\\nand c.empresa=1\\norder by c.codigo desc\\nlimit 20\\n"});
    // Without the balance, a CRT qualifies as soon as it has one line, whether or not its packages
    // are taken. A header with no lines is left out. The exists stops at the first line it finds
    // and cannot repeat a CRT, as a join with its lines would.
    compruebo(db, [&] { crt->elegibles("", false, 20, 1); },
        {columnas + "where exists (select 1 from TR600003 l where l.numero = c.codigo)\\nand c.empresa=1\\norder by c.codigo desc\\nlimit 20\\n"});

    // The plans: PostgreSQL's with sequential scans ruled out, as on a table
    // of a million rows (on a near-empty one any plan is as good), for the
    // CRTs with balance; SQLite's for both.
    struct Plan {
        // A condition of the chooser and the index its plan must name. The conditions are copies
        // of those pinned above, written on one line, so a change to the chooser's where clause
        // has to be made here too or the plan of an older query would be checked.
        const char *condicion, *indice;
    };
    for (const Plan &p : {Plan{"c.saldo = 1 and c.empresa=1", "TR600004X03"},
                          Plan{"exists (select 1 from TR600003 l where l.numero = c.codigo) and c.empresa=1",
                               "TR600004X02"}}) {
        // Both plans go through the same checks below; this adds the index's name to a failure
        // message, so it is clear which one failed.
        SCOPED_TRACE(p.indice);
        if (db->isPostgres() && QString(p.indice) == "TR600004X02")
            continue;
        // Only the key is selected. The name subselects are left out, so the plan shows just how
        // the CRTs are found and ordered, with no steps for iclientes mixed in. The order and the
        // limit must stay, since they are what the index is there to serve.
        const QString sql = QString("select c.codigo from TR600004 c where ") + p.condicion +
                            " order by c.codigo desc limit 20";
        QStringList plan;
        TVlxQuery q(db, true);
        // The setting belongs to the session, so it has to be made on the same connection that
        // asks for the plan. It makes sequential scans look very expensive rather than forbidding
        // them: if no index fitted the condition, the plan would still show the scan and the check
        // would fail.
        if (db->isPostgres())
            ejecuto(db, "set enable_seqscan = off");
        // Both forms describe the plan as rows and do not run the query, so the result does not
        // depend on there being CRTs in the table. PostgreSQL spells it "explain", SQLite "explain
        // query plan".
        q.Open({(db->isPostgres() ? "explain " : "explain query plan ") + sql});
        // PostgreSQL returns one text column, one row per plan line. SQLite returns four columns,
        // and the readable description is the last, number 3.
        for (; !q.Eof(); q.Next())
            plan << q.Field(db->isPostgres() ? 0 : 3).AsString();
        q.Close();
        // Put back before the checks and once the query is closed, so that the planner setting
        // does not carry over to later statements on this connection, whatever the checks find.
        if (db->isPostgres())
            ejecuto(db, "set enable_seqscan = on");
        const QString texto = plan.join("|");
        // Case is ignored because PostgreSQL folds unquoted names to lower case and would report
        // tr600004x03, while the list has capitals. The whole plan is printed on failure, one step
        // per line.
        EXPECT_TRUE(texto.contains(p.indice, Qt::CaseInsensitive)) << plan.join("\n").toStdString();
        // SQLite reports a sort as "USE TEMP B-TREE FOR ORDER BY" and PostgreSQL as a "Sort" step.
        // Either would mean that every matching CRT is read before the limit applies, even if the
        // right index is named, so the check above is not enough alone.
        EXPECT_FALSE(texto.contains("TEMP B-TREE") || texto.contains("Sort")) << plan.join("\n").toStdString();
    }
}

// One manifest goes through its whole life: saved new, loaded, changed and saved, saved without
// its rows, given an error and deleted. Each step starts from what the one before left in the
// database and in the object, the version number included, so steps cannot be reordered or removed
// without changing the texts after them.
TEST_P(SentenciasMic, NewLoadedExistingAndDeleted)
{
    // The CRTs must exist before the manifest allocates from them. CRT 10 has lines of 10 and 5
    // packages, CRT 20 of 5 and 8. The allocations below take 10, 3 and 5, so there is a line used
    // up, one partly used and, in CRT 20, one not touched.
    agrego_crt(db, 10, "CRT-10", {10, 5});
    agrego_crt(db, 20, "CRT-20", {5, 8});
    mic_t &m = *mic;
    m.inicializo();
    m.numero = "M-'0001";
    m.empresa = 1;
    m.tipo = EGRESO;
    m.camion = 7;
    m.semi = 8;
    m.chofer = 3;
    m.segundoChofer = 4;
    m.ciudad_partida = 100;
    m.ciudad_destino = 101;
    // The manifest's remarks are stored as typed, with & and < unchanged, unlike the description
    // in a CRT line's row, where the ampersand is written as &amp;.
    m.Observaciones = "Carga & <fragil>";
    m.fecha_cruce = dias_de_fecha(QDate(2024, 3, 5));
    m.fecha_llegada = dias_de_fecha(QDate(2024, 3, 7));
    m.fecha_emision = dias_de_fecha(QDate(2024, 3, 4));
    // A number in the object, but written as quoted text, '1'. Its neighbours left unset come out
    // as '0' or '', and the unset date of the previous document as '18991230'.
    m.tipo_doc_pre = 1;
    m.nro_mic_doc_pre = "24UY0001";
    m.OficializaWeb = true;
    asigno(m, 10, 1, 10)->Asoc_Cont.agregar_aso("ABCU1234567", 6);
    asigno(m, 10, 1, 10)->Asoc_Cont.agregar_aso("ABCU7654321", 4);
    // Three of the five packages, so the line keeps 2 and stays open. Within a CRT the allocations
    // are numbered from 0: this one gets orden 1, and the one of CRT 20 below starts again at 0.
    asigno(m, 10, 2, 3);
    asigno(m, 20, 1, 5)->tipoBulto = "CJ";
    m.crts.get_cod_crt(10)->imagenes.add_imagen(501);
    // Seals are numbered from 1 in orden, as are the containers, while the CRTs, the transit
    // countries and the operators start at 0. The expected rows keep that difference.
    m.Precintos.add()->precinto = "P1";
    m.Precintos.add()->precinto = "P2";
    pais_paso_t *pp = m.Paises_Paso.add();
    pp->pais = 32;
    pp->ciudad_entrada = 232;
    pp->ciudad_salida = 332;
    pp->operacion = "A";
    Contenedor_t *c = m.Contenedores.add();
    c->numero = "ABCU1234567";
    c->lleno = true;
    c->Peso_Bruto = 1500.5;
    // The array counts from 0 and the columns from 1, so index 8 is the last one, precinto9. The
    // other eight are written as empty text. This container has the number of one allocated above;
    // the other allocated container has no entry here and still keeps its row in TR600019.
    c->precinto[8] = "S9";
    TOperadorEconomicoAutorizado *o = m.OEA->add();
    // The operators are written straight after the header, before any CRT is looked at, and are
    // also written by the save that leaves out the other rows.
    o->Pais = 858;
    o->IdFiscal = "A'B";
    o->Rol = "EXP";

    // A new manifest: the header in one INSERT, its rows inserted with no
    // deletes and no read of the lines it had, and the balances of the lines
    // it allocates (locked by its checks) in one UPDATE.
    compruebo(db, [&] { m.salvo(); },
        db->isPostgres() ? QStringList{
            "insert into TR600007 (codigo, numero, tipo, tipo_transp, estado, empresa, numero_dna, deposito, fecha_manif, fecha_cruce, fecha_llegada, fecha_emision, dias, tipo_reg, observaciones, camion, semi, transito, modificado, oficializaweb, ciudad_partida, ciudad_destino, ciudad_salida, ciudad_entrada, zezezi_ingreso, zezezi_partida, zezezi_entrada, zezezi_destino, lugar_op_entrada, lugar_op_destino, pais_origen, pais_destino, oficializacion, mic_aut, lastre_aut, lastre, ruta1, ruta2, ruta3, celular, tipo_doc_pre, tipo_transp_doc_pre, tipo_mic_doc_pre, nro_mic_doc_pre, depo_mic_doc_pre, fecha_mic_doc_pre, gex_doc_pre, chofer, segundoChofer, cantidadPasajeros)\\nselect coalesce(max(codigo), 0) + 1, 'M-''0001', 1, 0, 0, 1, '', '', '', '20240305', '20240307', '20240304', 1, '', 'Carga & <fragil>', 7, 8, 0, 1, 1, 100, 101, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, '', 0, 0, 0, '', '', '', '', '1', '0', '0', '24UY0001', '', '18991230', '', 3, 4, 0 from TR600007\\non conflict do nothing returning codigo\\n",
            "insert into DUA00207 (cod,pais,idfiscal,rol,operacion,numerado,orden)\\nvalues (1,858,'A''B','EXP','',0,0)\\n",
            "select codigo from TR600004\\nwhere codigo in (10,20)\\norder by codigo\\nfor update\\n",
            "select numero,linea,bultos from TR600003\\nwhere (numero=10 and linea between 1 and 2) or (numero=20 and linea=1)\\norder by numero,linea\\nfor update\\n",
            "select cod_crt,linea,sum(bultos),sum(case when codigo=0 then bultos else 0 end) from TR600009\\nwhere (cod_crt=10 and linea between 1 and 2) or (cod_crt=20 and linea=1)\\ngroup by cod_crt,linea\\n",
            "insert into TR600008 (codigo,cod_crt,numero_dna,imagen,sec_imagen,imagen_num,sec_imagen_num,operacion,orden)\\nvalues (1,10,0,0,0,0,0,'A',0)\\n",
            "insert into TR600008 (codigo,cod_crt,numero_dna,imagen,sec_imagen,imagen_num,sec_imagen_num,operacion,orden)\\nvalues (1,20,0,0,0,0,0,'A',1)\\n",
            "insert into TR600009 (codigo,orden,cod_crt,linea,valor,bultos,pesobruto,monto_flete,monto_seguro,operacion,numerado,tipobulto)\\nvalues (1,0,10,1,100.000000,10.000000,20.000000,0.000000,0.000000,'A',0,'')\\n",
            "insert into TR600009 (codigo,orden,cod_crt,linea,valor,bultos,pesobruto,monto_flete,monto_seguro,operacion,numerado,tipobulto)\\nvalues (1,1,10,2,30.000000,3.000000,6.000000,0.000000,0.000000,'A',0,'')\\n",
            "insert into TR600009 (codigo,orden,cod_crt,linea,valor,bultos,pesobruto,monto_flete,monto_seguro,operacion,numerado,tipobulto)\\nvalues (1,0,20,1,50.000000,5.000000,10.000000,0.000000,0.000000,'A',0,'CJ')\\n",
            "insert into TR600019 (codigo,conocimiento,linea,contenedor,operacion,bultos,numerado)\\nvalues (1,10,1,'ABCU1234567','A',6.000000,0)\\n",
            "insert into TR600019 (codigo,conocimiento,linea,contenedor,operacion,bultos,numerado)\\nvalues (1,10,1,'ABCU7654321','A',4.000000,0)\\n",
            "insert into TR600128 (mic,crt,orden,imagen,secuencial,operacion)\\nvalues (1,10,0,501,1,'A')\\n",
            "update TR600003 set saldo=case when bultos-coalesce((select sum(a.bultos) from TR600009 a where a.cod_crt=TR600003.numero and a.linea=TR600003.linea),0)>1e-09 then 1 else 0 end\\nwhere (numero=10 and linea between 1 and 2) or (numero=20 and linea=1)\\n",
            "update TR600004 set saldo=case when exists (select 1 from TR600003 l where l.numero=TR600004.codigo and l.saldo=1) then 1 else 0 end\\nwhere codigo in (10,20)\\n",
            "insert into TR600013 (codigo,precinto,operacion,orden)\\nvalues (1,'P1','',1)\\n",
            "insert into TR600013 (codigo,precinto,operacion,orden)\\nvalues (1,'P2','',2)\\n",
            "insert into TR600016 (codigo,ciudad_entrada,zezezi_entrada,lugar_entrada,ciudad_salida,zezezi_salida,lugar_salida,operacion,numerado,pais,orden)\\nvalues (1,232,0,0,332,0,0,'A',0,32,0)\\n",
            "insert into TR600015 (codigo,numero,calificador,peso,tamano,lleno,precinto1,precinto2,precinto3,precinto4,precinto5,precinto6,precinto7,precinto8,precinto9,operacion,orden)\\nvalues (1,'ABCU1234567','',1500.500000,'',1,'','','','','','','','','S9','',1)\\n",
        } : QStringList{
            "select max(codigo) from TR600007\\n",
            "insert into TR600007 (codigo, numero, tipo, tipo_transp, estado, empresa, numero_dna, deposito, fecha_manif, fecha_cruce, fecha_llegada, fecha_emision, dias, tipo_reg, observaciones, camion, semi, transito, modificado, oficializaweb, ciudad_partida, ciudad_destino, ciudad_salida, ciudad_entrada, zezezi_ingreso, zezezi_partida, zezezi_entrada, zezezi_destino, lugar_op_entrada, lugar_op_destino, pais_origen, pais_destino, oficializacion, mic_aut, lastre_aut, lastre, ruta1, ruta2, ruta3, celular, tipo_doc_pre, tipo_transp_doc_pre, tipo_mic_doc_pre, nro_mic_doc_pre, depo_mic_doc_pre, fecha_mic_doc_pre, gex_doc_pre, chofer, segundoChofer, cantidadPasajeros)\\nvalues (1, 'M-''0001', 1, 0, 0, 1, '', '', '', '20240305', '20240307', '20240304', 1, '', 'Carga & <fragil>', 7, 8, 0, 1, 1, 100, 101, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, '', 0, 0, 0, '', '', '', '', '1', '0', '0', '24UY0001', '', '18991230', '', 3, 4, 0)\\n",
            "insert into DUA00207 (cod,pais,idfiscal,rol,operacion,numerado,orden)\\nvalues (1,858,'A''B','EXP','',0,0)\\n",
            "select numero,linea,bultos,(select sum(a.bultos) from TR600009 a where a.cod_crt=TR600003.numero and a.linea=TR600003.linea) from TR600003\\nwhere (numero=10 and linea between 1 and 2) or (numero=20 and linea=1)\\norder by numero,linea\\n",
            "insert into TR600008 (codigo,cod_crt,numero_dna,imagen,sec_imagen,imagen_num,sec_imagen_num,operacion,orden)\\nvalues (1,10,0,0,0,0,0,'A',0)\\n",
            "insert into TR600008 (codigo,cod_crt,numero_dna,imagen,sec_imagen,imagen_num,sec_imagen_num,operacion,orden)\\nvalues (1,20,0,0,0,0,0,'A',1)\\n",
            "insert into TR600009 (codigo,orden,cod_crt,linea,valor,bultos,pesobruto,monto_flete,monto_seguro,operacion,numerado,tipobulto)\\nvalues (1,0,10,1,100.000000,10.000000,20.000000,0.000000,0.000000,'A',0,'')\\n",
            "insert into TR600009 (codigo,orden,cod_crt,linea,valor,bultos,pesobruto,monto_flete,monto_seguro,operacion,numerado,tipobulto)\\nvalues (1,1,10,2,30.000000,3.000000,6.000000,0.000000,0.000000,'A',0,'')\\n",
            "insert into TR600009 (codigo,orden,cod_crt,linea,valor,bultos,pesobruto,monto_flete,monto_seguro,operacion,numerado,tipobulto)\\nvalues (1,0,20,1,50.000000,5.000000,10.000000,0.000000,0.000000,'A',0,'CJ')\\n",
            "insert into TR600019 (codigo,conocimiento,linea,contenedor,operacion,bultos,numerado)\\nvalues (1,10,1,'ABCU1234567','A',6.000000,0)\\n",
            "insert into TR600019 (codigo,conocimiento,linea,contenedor,operacion,bultos,numerado)\\nvalues (1,10,1,'ABCU7654321','A',4.000000,0)\\n",
            "insert into TR600128 (mic,crt,orden,imagen,secuencial,operacion)\\nvalues (1,10,0,501,1,'A')\\n",
            "update TR600003 set saldo=case when bultos-coalesce((select sum(a.bultos) from TR600009 a where a.cod_crt=TR600003.numero and a.linea=TR600003.linea),0)>1e-09 then 1 else 0 end\\nwhere (numero=10 and linea between 1 and 2) or (numero=20 and linea=1)\\n",
            "update TR600004 set saldo=case when exists (select 1 from TR600003 l where l.numero=TR600004.codigo and l.saldo=1) then 1 else 0 end\\nwhere codigo in (10,20)\\n",
            "insert into TR600013 (codigo,precinto,operacion,orden)\\nvalues (1,'P1','',1)\\n",
            "insert into TR600013 (codigo,precinto,operacion,orden)\\nvalues (1,'P2','',2)\\n",
            "insert into TR600016 (codigo,ciudad_entrada,zezezi_entrada,lugar_entrada,ciudad_salida,zezezi_salida,lugar_salida,operacion,numerado,pais,orden)\\nvalues (1,232,0,0,332,0,0,'A',0,32,0)\\n",
            "insert into TR600015 (codigo,numero,calificador,peso,tamano,lleno,precinto1,precinto2,precinto3,precinto4,precinto5,precinto6,precinto7,precinto8,precinto9,operacion,orden)\\nvalues (1,'ABCU1234567','',1500.500000,'',1,'','','','','','','','','S9','',1)\\n",
        });
    EXPECT_EQ(saldos(db, 10), QStringList({"0", "1"}));
    EXPECT_EQ(saldos(db, 20), QStringList({"0", "1"}));
    const int cod = m.id();
    // One read per table, each for the whole manifest, so the number of statements does not grow
    // with its CRTs or lines. The left join brings the CRT's number and still returns the row if
    // the CRT itself is not found. Containers of the allocations are ordered by their number, as
    // their rows carry no orden.
    compruebo(db, [&] { ASSERT_TRUE(m.cargo(cod)); },
        QStringList{
            "select * from TR600007\\nwhere codigo=1\\n",
            "select a.*, c.numero as numero_crt\\nfrom TR600008 a left join TR600004 c on c.codigo=a.cod_crt\\nwhere a.codigo = 1\\norder by a.orden\\n",
            "select *\\nfrom TR600009\\nwhere codigo=1\\norder by orden\\n",
            "select * from TR600019\\nwhere codigo=1\\norder by contenedor\\n",
            "SELECT *\\nFROM TR600128\\nWHERE mic = 1\\nORDER BY crt, orden\\n",
            "select * from TR600013 where codigo=1\\norder by orden\\n",
            "select * from TR600016 where codigo=1\\norder by orden\\n",
            "select * from TR600015 where codigo=1\\norder by orden\\n",
            "select * from DUA00207\\nwhere cod=1\\norder by orden\\n",
        });
    m.Observaciones = "OTRA";
    // Only the packages change. The value and weight of the allocation are not worked out again:
    // the new row has 4.000000 packages with the same 50.000000 and 10.000000 as before. One
    // package of the line becomes free, 5 - 4 = 1.
    m.crts.get_cod_crt(20)->lineas.get_linea(1)->bultos = 4;
    compruebo(db, [&] { m.salvo(); },
        db->isPostgres() ? QStringList{
            "update TR600007 set numero='M-''0001', tipo=1, tipo_transp=0, estado=0, empresa=1, numero_dna='', deposito='', fecha_manif='', fecha_cruce='20240305', fecha_llegada='20240307', fecha_emision='20240304', dias=1, tipo_reg='', observaciones='OTRA', camion=7, semi=8, transito=0, modificado=1, oficializaweb=1, ciudad_partida=100, ciudad_destino=101, ciudad_salida=0, ciudad_entrada=0, zezezi_ingreso=0, zezezi_partida=0, zezezi_entrada=0, zezezi_destino=0, lugar_op_entrada=0, lugar_op_destino=0, pais_origen=0, pais_destino=0, oficializacion='', mic_aut=0, lastre_aut=0, lastre=0, ruta1='', ruta2='', ruta3='', celular='', tipo_doc_pre='1', tipo_transp_doc_pre='0', tipo_mic_doc_pre='0', nro_mic_doc_pre='24UY0001', depo_mic_doc_pre='', fecha_mic_doc_pre='18991230', gex_doc_pre='', chofer=3, segundoChofer=4, cantidadPasajeros=0, version=version+1\\nwhere codigo=1 and version=0\\n",
            "delete from DUA00207\\nwhere cod=1\\n",
            "insert into DUA00207 (cod,pais,idfiscal,rol,operacion,numerado,orden)\\nvalues (1,858,'A''B','EXP','',0,0)\\n",
            "select cod_crt,linea\\nfrom TR600009\\nwhere codigo=1\\n",
            "select codigo from TR600004\\nwhere codigo in (10,20)\\norder by codigo\\nfor update\\n",
            "select numero,linea,bultos from TR600003\\nwhere (numero=10 and linea between 1 and 2) or (numero=20 and linea=1)\\norder by numero,linea\\nfor update\\n",
            "select cod_crt,linea,sum(bultos),sum(case when codigo=1 then bultos else 0 end) from TR600009\\nwhere (cod_crt=10 and linea between 1 and 2) or (cod_crt=20 and linea=1)\\ngroup by cod_crt,linea\\n",
            "delete from TR600008\\nwhere codigo=1\\n",
            "insert into TR600008 (codigo,cod_crt,numero_dna,imagen,sec_imagen,imagen_num,sec_imagen_num,operacion,orden)\\nvalues (1,10,0,0,0,0,0,'A',0)\\n",
            "insert into TR600008 (codigo,cod_crt,numero_dna,imagen,sec_imagen,imagen_num,sec_imagen_num,operacion,orden)\\nvalues (1,20,0,0,0,0,0,'A',1)\\n",
            "delete from TR600009\\nwhere codigo=1\\n",
            "insert into TR600009 (codigo,orden,cod_crt,linea,valor,bultos,pesobruto,monto_flete,monto_seguro,operacion,numerado,tipobulto)\\nvalues (1,0,10,1,100.000000,10.000000,20.000000,0.000000,0.000000,'A',0,'')\\n",
            "insert into TR600009 (codigo,orden,cod_crt,linea,valor,bultos,pesobruto,monto_flete,monto_seguro,operacion,numerado,tipobulto)\\nvalues (1,1,10,2,30.000000,3.000000,6.000000,0.000000,0.000000,'A',0,'')\\n",
            "insert into TR600009 (codigo,orden,cod_crt,linea,valor,bultos,pesobruto,monto_flete,monto_seguro,operacion,numerado,tipobulto)\\nvalues (1,0,20,1,50.000000,4.000000,10.000000,0.000000,0.000000,'A',0,'CJ')\\n",
            "delete from TR600019\\nwhere codigo=1\\n",
            "insert into TR600019 (codigo,conocimiento,linea,contenedor,operacion,bultos,numerado)\\nvalues (1,10,1,'ABCU1234567','A',6.000000,0)\\n",
            "insert into TR600019 (codigo,conocimiento,linea,contenedor,operacion,bultos,numerado)\\nvalues (1,10,1,'ABCU7654321','A',4.000000,0)\\n",
            "delete from TR600128\\nwhere mic=1\\n",
            "insert into TR600128 (mic,crt,orden,imagen,secuencial,operacion)\\nvalues (1,10,0,501,1,'A')\\n",
            "update TR600003 set saldo=case when bultos-coalesce((select sum(a.bultos) from TR600009 a where a.cod_crt=TR600003.numero and a.linea=TR600003.linea),0)>1e-09 then 1 else 0 end\\nwhere (numero=10 and linea between 1 and 2) or (numero=20 and linea=1)\\n",
            "update TR600004 set saldo=case when exists (select 1 from TR600003 l where l.numero=TR600004.codigo and l.saldo=1) then 1 else 0 end\\nwhere codigo in (10,20)\\n",
            "delete from TR600013\\nwhere codigo=1\\n",
            "insert into TR600013 (codigo,precinto,operacion,orden)\\nvalues (1,'P1','',1)\\n",
            "insert into TR600013 (codigo,precinto,operacion,orden)\\nvalues (1,'P2','',2)\\n",
            "delete from TR600016\\nwhere codigo=1\\n",
            "insert into TR600016 (codigo,ciudad_entrada,zezezi_entrada,lugar_entrada,ciudad_salida,zezezi_salida,lugar_salida,operacion,numerado,pais,orden)\\nvalues (1,232,0,0,332,0,0,'A',0,32,0)\\n",
            "delete from TR600015\\nwhere codigo=1\\n",
            "insert into TR600015 (codigo,numero,calificador,peso,tamano,lleno,precinto1,precinto2,precinto3,precinto4,precinto5,precinto6,precinto7,precinto8,precinto9,operacion,orden)\\nvalues (1,'ABCU1234567','',1500.500000,'',1,'','','','','','','','','S9','',1)\\n",
        } : QStringList{
            "update TR600007 set numero='M-''0001', tipo=1, tipo_transp=0, estado=0, empresa=1, numero_dna='', deposito='', fecha_manif='', fecha_cruce='20240305', fecha_llegada='20240307', fecha_emision='20240304', dias=1, tipo_reg='', observaciones='OTRA', camion=7, semi=8, transito=0, modificado=1, oficializaweb=1, ciudad_partida=100, ciudad_destino=101, ciudad_salida=0, ciudad_entrada=0, zezezi_ingreso=0, zezezi_partida=0, zezezi_entrada=0, zezezi_destino=0, lugar_op_entrada=0, lugar_op_destino=0, pais_origen=0, pais_destino=0, oficializacion='', mic_aut=0, lastre_aut=0, lastre=0, ruta1='', ruta2='', ruta3='', celular='', tipo_doc_pre='1', tipo_transp_doc_pre='0', tipo_mic_doc_pre='0', nro_mic_doc_pre='24UY0001', depo_mic_doc_pre='', fecha_mic_doc_pre='18991230', gex_doc_pre='', chofer=3, segundoChofer=4, cantidadPasajeros=0, version=version+1\\nwhere codigo=1 and version=0\\n",
            "delete from DUA00207\\nwhere cod=1\\n",
            "insert into DUA00207 (cod,pais,idfiscal,rol,operacion,numerado,orden)\\nvalues (1,858,'A''B','EXP','',0,0)\\n",
            "select cod_crt,linea\\nfrom TR600009\\nwhere codigo=1\\n",
            "select numero,linea,bultos,(select sum(a.bultos) from TR600009 a where a.cod_crt=TR600003.numero and a.linea=TR600003.linea),(select sum(a.bultos) from TR600009 a where a.cod_crt=TR600003.numero and a.linea=TR600003.linea and a.codigo=1) from TR600003\\nwhere (numero=10 and linea between 1 and 2) or (numero=20 and linea=1)\\norder by numero,linea\\n",
            "delete from TR600008\\nwhere codigo=1\\n",
            "insert into TR600008 (codigo,cod_crt,numero_dna,imagen,sec_imagen,imagen_num,sec_imagen_num,operacion,orden)\\nvalues (1,10,0,0,0,0,0,'A',0)\\n",
            "insert into TR600008 (codigo,cod_crt,numero_dna,imagen,sec_imagen,imagen_num,sec_imagen_num,operacion,orden)\\nvalues (1,20,0,0,0,0,0,'A',1)\\n",
            "delete from TR600009\\nwhere codigo=1\\n",
            "insert into TR600009 (codigo,orden,cod_crt,linea,valor,bultos,pesobruto,monto_flete,monto_seguro,operacion,numerado,tipobulto)\\nvalues (1,0,10,1,100.000000,10.000000,20.000000,0.000000,0.000000,'A',0,'')\\n",
            "insert into TR600009 (codigo,orden,cod_crt,linea,valor,bultos,pesobruto,monto_flete,monto_seguro,operacion,numerado,tipobulto)\\nvalues (1,1,10,2,30.000000,3.000000,6.000000,0.000000,0.000000,'A',0,'')\\n",
            "insert into TR600009 (codigo,orden,cod_crt,linea,valor,bultos,pesobruto,monto_flete,monto_seguro,operacion,numerado,tipobulto)\\nvalues (1,0,20,1,50.000000,4.000000,10.000000,0.000000,0.000000,'A',0,'CJ')\\n",
            "delete from TR600019\\nwhere codigo=1\\n",
            "insert into TR600019 (codigo,conocimiento,linea,contenedor,operacion,bultos,numerado)\\nvalues (1,10,1,'ABCU1234567','A',6.000000,0)\\n",
            "insert into TR600019 (codigo,conocimiento,linea,contenedor,operacion,bultos,numerado)\\nvalues (1,10,1,'ABCU7654321','A',4.000000,0)\\n",
            "delete from TR600128\\nwhere mic=1\\n",
            "insert into TR600128 (mic,crt,orden,imagen,secuencial,operacion)\\nvalues (1,10,0,501,1,'A')\\n",
            "update TR600003 set saldo=case when bultos-coalesce((select sum(a.bultos) from TR600009 a where a.cod_crt=TR600003.numero and a.linea=TR600003.linea),0)>1e-09 then 1 else 0 end\\nwhere (numero=10 and linea between 1 and 2) or (numero=20 and linea=1)\\n",
            "update TR600004 set saldo=case when exists (select 1 from TR600003 l where l.numero=TR600004.codigo and l.saldo=1) then 1 else 0 end\\nwhere codigo in (10,20)\\n",
            "delete from TR600013\\nwhere codigo=1\\n",
            "insert into TR600013 (codigo,precinto,operacion,orden)\\nvalues (1,'P1','',1)\\n",
            "insert into TR600013 (codigo,precinto,operacion,orden)\\nvalues (1,'P2','',2)\\n",
            "delete from TR600016\\nwhere codigo=1\\n",
            "insert into TR600016 (codigo,ciudad_entrada,zezezi_entrada,lugar_entrada,ciudad_salida,zezezi_salida,lugar_salida,operacion,numerado,pais,orden)\\nvalues (1,232,0,0,332,0,0,'A',0,32,0)\\n",
            "delete from TR600015\\nwhere codigo=1\\n",
            "insert into TR600015 (codigo,numero,calificador,peso,tamano,lleno,precinto1,precinto2,precinto3,precinto4,precinto5,precinto6,precinto7,precinto8,precinto9,operacion,orden)\\nvalues (1,'ABCU1234567','',1500.500000,'',1,'','','','','','','','','S9','',1)\\n",
        });
    // With true, only the header and the operators are written; CRTs, allocations, seals,
    // countries and containers are left as they are. No balance can change, so nothing is locked
    // and both engines run the same text. The condition now says version=1: the object followed
    // the increase made by the previous save without being loaded again.
    compruebo(db, [&] { m.salvo(true); },
        QStringList{
            "update TR600007 set numero='M-''0001', tipo=1, tipo_transp=0, estado=0, empresa=1, numero_dna='', deposito='', fecha_manif='', fecha_cruce='20240305', fecha_llegada='20240307', fecha_emision='20240304', dias=1, tipo_reg='', observaciones='OTRA', camion=7, semi=8, transito=0, modificado=1, oficializaweb=1, ciudad_partida=100, ciudad_destino=101, ciudad_salida=0, ciudad_entrada=0, zezezi_ingreso=0, zezezi_partida=0, zezezi_entrada=0, zezezi_destino=0, lugar_op_entrada=0, lugar_op_destino=0, pais_origen=0, pais_destino=0, oficializacion='', mic_aut=0, lastre_aut=0, lastre=0, ruta1='', ruta2='', ruta3='', celular='', tipo_doc_pre='1', tipo_transp_doc_pre='0', tipo_mic_doc_pre='0', nro_mic_doc_pre='24UY0001', depo_mic_doc_pre='', fecha_mic_doc_pre='18991230', gex_doc_pre='', chofer=3, segundoChofer=4, cantidadPasajeros=0, version=version+1\\nwhere codigo=1 and version=1\\n",
            "delete from DUA00207\\nwhere cod=1\\n",
            "insert into DUA00207 (cod,pais,idfiscal,rol,operacion,numerado,orden)\\nvalues (1,858,'A''B','EXP','',0,0)\\n",
        });
    compruebo(db, [&] {
        // The arguments land in codigo, error, tipo and texto. The position is one more than the
        // highest read for this manifest; with no errors yet the maximum is null and the first
        // gets orden 1.
        m.salvo_error(cod, 101, "M", "primero");
        // Removes all the errors of the manifest at once, by its key alone.
        m.borro_errores(cod);
    },
        QStringList{
            "select max(orden) from TR600012\\nwhere codigo=1\\n",
            "insert into TR600012 (codigo,orden,error,tipo,texto) values (1,1,101,'M','primero')\\n",
            "delete from TR600012\\nwhere codigo=1\\n",
        });
    compruebo(db, [&] { m.eliminar(cod); },
        db->isPostgres() ? QStringList{
            "select codigo from TR600007 where codigo=1\\nfor update\\n",
            "select cod_crt,linea\\nfrom TR600009\\nwhere codigo=1\\n",
            "select codigo from TR600004\\nwhere codigo in (10,20)\\norder by codigo\\nfor update\\n",
            "select numero,linea from TR600003\\nwhere (numero=10 and linea between 1 and 2) or (numero=20 and linea=1)\\norder by numero,linea\\nfor update\\n",
            "delete from TR600009 where codigo=1\\n",
            "delete from TR600008 where codigo=1\\n",
            "delete from TR600019 where codigo=1\\n",
            "delete from TR600128 where mic=1\\n",
            "delete from TR600013 where codigo=1\\n",
            "delete from TR600015 where codigo=1\\n",
            "delete from TR600016 where codigo=1\\n",
            "delete from TR600012 where codigo=1\\n",
            "delete from DUA00207 where cod=1\\n",
            "update TR600003 set saldo=case when bultos-coalesce((select sum(a.bultos) from TR600009 a where a.cod_crt=TR600003.numero and a.linea=TR600003.linea),0)>1e-09 then 1 else 0 end\\nwhere (numero=10 and linea between 1 and 2) or (numero=20 and linea=1)\\n",
            "update TR600004 set saldo=case when exists (select 1 from TR600003 l where l.numero=TR600004.codigo and l.saldo=1) then 1 else 0 end\\nwhere codigo in (10,20)\\n",
            "delete from TR600007 where codigo=1\\n",
        } : QStringList{
            "select cod_crt,linea\\nfrom TR600009\\nwhere codigo=1\\n",
            "delete from TR600009 where codigo=1\\n",
            "delete from TR600008 where codigo=1\\n",
            "delete from TR600019 where codigo=1\\n",
            "delete from TR600128 where mic=1\\n",
            "delete from TR600013 where codigo=1\\n",
            "delete from TR600015 where codigo=1\\n",
            "delete from TR600016 where codigo=1\\n",
            "delete from TR600012 where codigo=1\\n",
            "delete from DUA00207 where cod=1\\n",
            "update TR600003 set saldo=case when bultos-coalesce((select sum(a.bultos) from TR600009 a where a.cod_crt=TR600003.numero and a.linea=TR600003.linea),0)>1e-09 then 1 else 0 end\\nwhere (numero=10 and linea between 1 and 2) or (numero=20 and linea=1)\\n",
            "update TR600004 set saldo=case when exists (select 1 from TR600003 l where l.numero=TR600004.codigo and l.saldo=1) then 1 else 0 end\\nwhere codigo in (10,20)\\n",
            "delete from TR600007 where codigo=1\\n",
        });
}
// clang-format on
