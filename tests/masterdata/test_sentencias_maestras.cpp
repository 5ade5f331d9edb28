// The statements the master-data records run to save, load, delete and look
// up, pinned text by text: the shared routines that build them must give
// exactly these, on both engines.
#include <gtest/gtest.h>

#include <QComboBox>
#include <functional>

#include "core/referencias.h"
#include "documents/referencias_documentos.h"
#include "entorno_empresas.h"
#include "masterdata/bultos.h"
#include "masterdata/clientes.h"
#include "masterdata/representante.h"
#include "support/sentencias_grabadas.h"
#include "support/tablas_prueba.h"
#include "vehiculos_prueba.h"

namespace {

// A new record as each engine writes it, from the UPDATE that wrote it before
// ("update T set a=1, b='x'\\nwhere codigo=1\\n"): SQLite reads the maximum
// and inserts the whole row; PostgreSQL takes the key inside the one INSERT
// that stores the row.
QStringList alta(DBConn *db, const QString &update)
{
    // The texts show a line break as the two characters backslash and n, so the mark before the
    // condition is eight characters long and the one at the end two. In the example above the
    // table is `T`, the assignments are `a=1, b='x'` and the condition is `codigo=1`. The text
    // must hold both marks, since the cuts below are counted from their positions.
    const int set = update.indexOf(" set "), where = update.indexOf("\\nwhere ");
    const QString tabla = update.mid(7, set - 7);
    const QString condicion = update.mid(where + 8, update.size() - where - 8 - 2);
    // Cut at the first equals sign: key column on the left, key value on the right. The condition
    // must name the key alone; from `codigo=1 and version=0` the value would come out as `1 and
    // version=0`. Only the SQLite text uses the value.
    const QString clave = condicion.section('=', 0, 0), codigo = condicion.section('=', 1);
    QStringList columnas, valores;
    QString actual;
    bool comilla = false;
    // The added comma and blank close the last assignment too, so nothing is left over after the
    // loop.
    const QString asignaciones = update.mid(set + 5, where - set - 5) + ", ";
    for (int i = 0; i < asignaciones.size(); ++i) {
        const QChar c = asignaciones[i];
        // A doubled quote inside a literal flips the flag twice and leaves it as it was. In
        // `nombre='CLIENTE ''A''', pais=858` the flag is therefore off again at the comma that
        // ends the value, while a comma inside a literal does not split it.
        if (c == '\'')
            comilla = !comilla;
        if (!comilla && asignaciones.mid(i, 2) == ", ") {
            // Only the first equals sign parts column from value, so a value may hold others. The
            // extra step over the blank keeps it out of the next column name.
            columnas << actual.section('=', 0, 0);
            valores << actual.section('=', 1);
            actual.clear();
            ++i;
            continue;
        }
        actual += c;
    }
    const QString insert = "insert into " + tabla + " (" + clave + ", " + columnas.join(", ") + ")\\n";
    // One statement on PostgreSQL and two on SQLite. The callers append the rest of their list
    // with `+`, so what follows a new record is written once for both engines.
    if (db->isPostgres())
        return {insert + "select coalesce(max(" + clave + "), 0) + 1, " + valores.join(", ") + " from " + tabla +
                "\\non conflict do nothing returning " + clave + "\\n"};
    return {"select max(" + clave + ") from " + tabla + "\\n",
            insert + "values (" + codigo + ", " + valores.join(", ") + ")\\n"};
}

// The document tables whose columns keep master records, registered as the
// documents will register them at start-up.
void creo_documentos(DBConn *db)
{
    // The delete and merge tests expect these columns to be asked for and rewritten, and the
    // company test joins on `empresa` in TR600007. No rows are inserted here, since the tests
    // compare statements and not what they change.
    ejecuto(db,
            "create table TR600004 (codigo integer, remitente integer, destinatario integer, "
            "destinatario_transito integer, Consignatario integer, notificar integer, destino integer, "
            "empresa integer)");
    ejecuto(db,
            "create table TR600007 (codigo integer, camion integer, semi integer, chofer integer, "
            "segundoChofer integer, ciudad_partida integer, ciudad_destino integer, ciudad_salida integer, "
            "ciudad_entrada integer, empresa integer)");
    ejecuto(db, "create table TR600016 (codigo integer, ciudad_entrada integer, ciudad_salida integer)");
    // Called before registering, and again in TearDown, so that the registrations of one test do
    // not reach the next.
    olvido_referencias();
    registro_referencias_documentos();
}

// Sets up what the recorded statements take for granted: a country, a document type, the document
// tables with their registered references, and the environment object. The expected texts hold
// fixed keys, so the tests rely on starting from fresh tables.
class SentenciasMaestras : public PruebaEnMotor {
protected:
    void SetUp() override
    {
        PruebaEnMotor::SetUp();
        // A skip in the base SetUp ends only that function, so it has to be checked here before
        // the connections are used.
        if (IsSkipped())
            return;
        creo_paises(db_dna(), {"858, 'URUGUAY', 1, 'UY', 1"});
        // The type has code 2, which is why the one saved in the last test gets key 3.
        creo_tipos_documento(db_dna(), {"2, 858, '2', 'R.U.T.'"});
        creo_documentos(db);
        entorno = std::make_unique<EntornoEmpresas>(db, db_dna());
    }
    void TearDown() override
    {
        entorno.reset();
        olvido_referencias();
    }
    std::unique_ptr<EntornoEmpresas> entorno;
};

EN_AMBOS_MOTORES(SentenciasMaestras);

}  // namespace

// The blocks run in order on one database and lean on each other: owner, driver and trailer each
// get key 1, and the truck refers to those keys. A block lists its statements in the order of its
// calls. Where a second connection is given there is a second list for the reference database, so
// the order between the two connections is not compared.
TEST_P(SentenciasMaestras, VehiclesDriversAndOwners)
{
    ObjetosVehiculos objetos(db);
    // clang-format off
    compruebo(
        db, db_dna(),
        [&] {
            propietarios->inicializo();
            // The quotes must come out doubled wherever the name is written, in the saves as well
            // as in the look-up.
            propietarios->nombre = "DUEÑO 'UNO'";
            propietarios->direccion = "CALLE 1";
            propietarios->pais = 858;
            propietarios->tipo_doc = 2;
            propietarios->nro_doc = "210";
            propietarios->email = "a@b";
            propietarios->salvo();
            // The first save left key and version in the object, so this one is an update held to
            // `version=0` that also raises the version, with no load in between.
            propietarios->salvo();
            propietarios->cargo(propietarios->id());
            propietarios->existe_nombre("DUEÑO 'UNO'", 0);
            propietarios->doy_codigo("X");
            propietarios->doy_nombre(1);
            propietarios->opciones();
            propietarios->filasParaExportar();
        },
        alta(db, "update TR600006 set direccion='CALLE 1', nombre='DUEÑO ''UNO''', pais=858, tipo_doc=2, nro_doc='210', tipo_doc_rep=0, nro_doc_rep='', telefono1='', telefono2='', fax='', email='a@b', rol='', contacto=''\\nwhere codigo=1\\n") + QStringList{
            "update TR600006 set direccion='CALLE 1', nombre='DUEÑO ''UNO''', pais=858, tipo_doc=2, nro_doc='210', tipo_doc_rep=0, nro_doc_rep='', telefono1='', telefono2='', fax='', email='a@b', rol='', contacto='', version=version+1\\nwhere codigo=1 and version=0\\n",
            "select * from TR600006\\nwhere codigo=1\\n",
            "select codigo from TR600006\\nwhere nombre='DUEÑO ''UNO'''\\nand codigo<>0\\n",
            "select codigo from TR600006 where nombre='X'\\n",
            "select nombre from TR600006 where codigo=1\\n",
            "select nombre,codigo from TR600006\\norder by nombre\\n",
            "select nombre, direccion, pais, tipo_doc, nro_doc, tipo_doc_rep, nro_doc_rep, telefono1, telefono2, fax, contacto, email, rol from TR600006\\norder by nombre\\n",
        }, QStringList{
            "select codigo, nombre from TR600112\\n",
            // The countries' copy, read by the first look-up that needs it.
            "select * from DUA00007\\norder by nombre\\n",
        });

    // The two listings each read the document types from the reference database. The countries are
    // not read again, because the owner block already fetched their copy, so this block has to run
    // after it.
    compruebo(
        db, db_dna(),
        [&] {
            chofer->inicializo();
            chofer->nombre = "JUAN";
            chofer->direccion = "RUTA 5";
            chofer->pais = 858;
            chofer->tipo_doc = 2;
            chofer->nro_doc = "123";
            chofer->telefono1 = "099";
            chofer->salvo();
            chofer->cargo(chofer->id());
            // Loading by name takes two statements, the key for the name and then the row for the
            // key. The next call trims its text and puts it in capitals, so ` juan ` searches for
            // `JUAN`.
            chofer->CargoPorNombre("JUAN");
            chofer->doy_codigo(" juan ");
            chofer->nombres();
            chofer->filasParaExportar();
            // Both filters match anywhere in the column: JU and 12 become `%JU%` and `%12%`.
            chofer->filas_por_nombre_documento("JU", "12");
        },
        alta(db, "update TR600028 set nombre='JUAN', direccion='RUTA 5', tipo_doc=2, nro_doc='123', telefono1='099', pais=858\\nwhere codigo=1\\n") + QStringList{
            "select * from TR600028\\nwhere codigo=1\\n",
            "select codigo from TR600028 where nombre='JUAN'\\n",
            "select * from TR600028\\nwhere codigo=1\\n",
            "select codigo from TR600028 where nombre='JUAN'\\n",
            "select nombre from TR600028\\norder by nombre\\n",
            "select codigo, nombre, direccion, pais, tipo_doc, nro_doc, telefono1 from TR600028\\norder by nombre\\n",
            "select codigo, nombre, direccion, pais, tipo_doc, nro_doc, telefono1 from TR600028\\nwhere 1 = 1\\nand nombre like '%JU%'\\nand nro_doc like '%12%'\\norder by nombre\\n",
        }, QStringList{
            "select codigo, nombre from TR600112\\n",
            "select codigo, nombre from TR600112\\n",
        });

    compruebo(
        db,
        [&] {
            semis->inicializo();
            semis->matricula = "SEM1";
            semis->propietario = 1;
            semis->marca = "M";
            semis->ano = 2020;
            semis->tipo = 1;
            // Decimals are written with six places, so 1.5 becomes `1.500000` and 0.125 below
            // becomes `0.125000`.
            semis->arrastre = 1.5;
            semis->cap_carga = 20;
            semis->vol_carga = 0.125;
            semis->salvo();
            semis->cargo(semis->id());
            semis->cargo_semi("SEM1");
            semis->existe(0, "SEM1");
            semis->doy_matricula(1);
            semis->opciones();
            semis->filasParaExportar();
            // The owner is given by name, so its key is looked up first. The look-up gives 1
            // because the owner block stored that name, and the list is then filtered by
            // `v.propietario =1`.
            semis->filas_por_propietario("DUEÑO 'UNO'", "SEM1");
        },
        alta(db, "update TR600011 set matricula='SEM1', propietario=1, marca='M', modelo='', chassis='', tipo=1, arrastre=1.500000, cap_carga=20.000000, vol_carga=0.125000, ano=2020\\nwhere codigo=1\\n") + QStringList{
            "select * from TR600011\\nwhere codigo=1\\n",
            "select codigo from TR600011 where matricula='SEM1'\\n",
            "select * from TR600011\\nwhere codigo=1\\n",
            "select codigo from TR600011\\nwhere codigo <> 0\\nand matricula = 'SEM1'\\n",
            "select matricula from TR600011 where codigo=1\\n",
            "select codigo,matricula from TR600011\\n",
            "select v.codigo, v.matricula, v.marca, v.modelo, v.ano, v.chassis, v.tipo, v.arrastre, v.cap_carga, v.vol_carga, t1.nombre as nombre_propietario from TR600011 v\\nleft join TR600006 t1 on t1.codigo = v.propietario\\nwhere 1 = 1\\norder by v.matricula\\n",
            "select codigo from TR600006 where nombre='DUEÑO ''UNO'''\\n",
            "select v.codigo, v.matricula, v.marca, v.modelo, v.ano, v.chassis, v.tipo, v.arrastre, v.cap_carga, v.vol_carga, t1.nombre as nombre_propietario from TR600011 v\\nleft join TR600006 t1 on t1.codigo = v.propietario\\nwhere 1 = 1\\nand v.propietario =1\\nand v.matricula='SEM1'\\norder by v.matricula\\n",
        });

    compruebo(
        db,
        [&] {
            camiones->inicializo();
            camiones->matricula = "TRK1";
            camiones->propietario = 1;
            camiones->modelo = "X";
            camiones->chassis = "CH";
            camiones->acoplado = 1;
            camiones->chofer = 1;
            camiones->arrastre = 2.25;
            camiones->nroSeguro = "S1";
            // A day count that starts on 30 December 1899: 45000 is written as 20230315, and the 0
            // saved next as 18991230. Zero is thus stored as a real date and not as null.
            camiones->vencimientoSeguro = 45000;
            camiones->salvo();
            camiones->vencimientoSeguro = 0;
            camiones->salvo();
            camiones->cargo(camiones->id());
            camiones->doy_codigo("TRK1");
            camiones->doy_matricula(1);
            camiones->matricula_existe("TRK1", 0);
            camiones->opciones();
            camiones->filasParaExportar();
            // With no owner name there is neither a look-up nor a condition on the owner, unlike
            // the same call on the trailers. This listing also brings `vencimiento_seguro`, which
            // the export leaves out.
            camiones->filas_por_propietario("", "TRK1");
        },
        alta(db, "update TR600005 set matricula='TRK1', propietario=1, marca='', modelo='X', chassis='CH', acoplado=1, chofer=1, arrastre=2.250000, cap_carga=0.000000, vol_carga=0.000000, ano=0, nro_seguro='S1', vencimiento_seguro='20230315'\\nwhere codigo=1\\n") + QStringList{
            "update TR600005 set matricula='TRK1', propietario=1, marca='', modelo='X', chassis='CH', acoplado=1, chofer=1, arrastre=2.250000, cap_carga=0.000000, vol_carga=0.000000, ano=0, nro_seguro='S1', vencimiento_seguro='18991230', version=version+1\\nwhere codigo=1 and version=0\\n",
            "select * from TR600005\\nwhere codigo=1\\n",
            "select codigo from TR600005 where matricula='TRK1'\\n",
            "select matricula from TR600005 where codigo=1\\n",
            "select codigo from TR600005\\nwhere matricula='TRK1'\\nand codigo<>0\\n",
            "select codigo, matricula from TR600005\\n",
            "select v.codigo, v.matricula, v.marca, v.modelo, v.ano, v.chassis, v.arrastre, v.cap_carga, v.vol_carga, v.nro_seguro, t1.nombre as nombre_propietario, t2.matricula as matricula_acoplado, t3.nombre as nombre_chofer from TR600005 v\\nleft join TR600006 t1 on t1.codigo = v.propietario\\nleft join TR600011 t2 on t2.codigo = v.acoplado\\nleft join TR600028 t3 on t3.codigo = v.chofer\\nwhere 1 = 1\\norder by v.matricula\\n",
            "select v.codigo, v.matricula, v.marca, v.modelo, v.ano, v.chassis, v.arrastre, v.cap_carga, v.vol_carga, v.nro_seguro, v.vencimiento_seguro, t1.nombre as nombre_propietario, t2.matricula as matricula_acoplado, t3.nombre as nombre_chofer from TR600005 v\\nleft join TR600006 t1 on t1.codigo = v.propietario\\nleft join TR600011 t2 on t2.codigo = v.acoplado\\nleft join TR600028 t3 on t3.codigo = v.chofer\\nwhere 1 = 1\\nand v.matricula='TRK1'\\norder by v.matricula\\n",
        });
    // clang-format on

    compruebo(db,
              [&] {
                  // Deleting has three steps: a select on key 0 for each referring column, then an
                  // update that sets the key to 0 in those columns, and last the delete of the
                  // row. For the driver that makes three selects, three updates and one delete.
                  // Were the row deleted first, the columns would point to a missing record in the
                  // meantime.
                  chofer->elimino_con_referencias(1);
                  semis->elimino_con_referencias(1);
                  camiones->elimino_con_referencias(1);
                  // The truck and the trailer are already deleted here, yet both vehicle tables
                  // are still updated: the statements are sent whether or not a row matches.
                  propietarios->elimino_con_vehiculos(1);
              },
              {
                  "select chofer from TR600007 where codigo=0\\n",
                  "select segundoChofer from TR600007 where codigo=0\\n",
                  "select chofer from TR600005 where codigo=0\\n",
                  "update TR600007 set chofer=0\\nwhere chofer=1\\n",
                  "update TR600007 set segundoChofer=0\\nwhere segundoChofer=1\\n",
                  "update TR600005 set chofer=0\\nwhere chofer=1\\n",
                  "delete from TR600028\\nwhere codigo=1\\n",
                  "select semi from TR600007 where codigo=0\\n",
                  "select acoplado from TR600005 where codigo=0\\n",
                  "update TR600007 set semi=0\\nwhere semi=1\\n",
                  "update TR600005 set acoplado=0\\nwhere acoplado=1\\n",
                  "delete from TR600011\\nwhere codigo=1\\n",
                  "select camion from TR600007 where codigo=0\\n",
                  "update TR600007 set camion=0\\nwhere camion=1\\n",
                  "delete from TR600005\\nwhere codigo=1\\n",
                  "select propietario from TR600005 where codigo=0\\n",
                  "select propietario from TR600011 where codigo=0\\n",
                  "update TR600005 set propietario=0\\nwhere propietario=1\\n",
                  "update TR600011 set propietario=0\\nwhere propietario=1\\n",
                  "delete from TR600006\\nwhere codigo=1\\n",
              });
}

// Saves two cities, merges the second into the first and deletes the one that remains. The keys 1
// and 2 in the later calls are the ones these saves give, so the order of the saves matters.
TEST_P(SentenciasMaestras, CitiesAndTheirMerge)
{
    compruebo(
        db,
        [&] {
            Ciudades->inicializo();
            Ciudades->Pais = 858;
            Ciudades->Nombre = "MONTEVIDEO";
            Ciudades->Codigo_ISO = "UY MVD";
            Ciudades->SalvoCiudad();
            Ciudades->SalvoCiudad();
            // Clearing drops the key, so SALTO becomes a new row with key 2. It also drops the
            // first city's ISO code, which is why an empty one is expected.
            Ciudades->inicializo();
            Ciudades->Pais = 858;
            Ciudades->Nombre = "SALTO";
            Ciudades->SalvoCiudad();
            Ciudades->CargoCiudad(1);
            // The last argument is the key left out, here as `codigo<>1`; the country is compared
            // too, so the same name may exist in another one.
            Ciudades->ciudad_existe("SALTO", 858, 1);
            Ciudades->doy_Codigo_Por_Pais_y_Nombre(858, "SALTO");
            Ciudades->doy_Codigo_ISO(1);
            Ciudades->Doy_nombre(2);
            // Merging sets 2 to 1 in the seven columns that hold cities, then deletes row 2.
            // Before that each column is read once with `codigo=0`, a select that would fail if
            // the column were missing.
            Ciudades->fusiono(2, 1);
            // The same seven columns go from 1 to 0, now without the selects, since the merge
            // already asked for them. If this call came first, the selects would move here in the
            // expected list.
            Ciudades->elimino_con_referencias(1);
        },
        alta(db, "update TR600098 set pais=858, codigo_iso='UY MVD', nombre='MONTEVIDEO'\\nwhere codigo=1\\n") +
            QStringList{
                "update TR600098 set pais=858, codigo_iso='UY MVD', nombre='MONTEVIDEO', version=version+1\\nwhere "
                "codigo=1 and version=0\\n",
            } +
            alta(db, "update TR600098 set pais=858, codigo_iso='', nombre='SALTO'\\nwhere codigo=2\\n") +
            QStringList{
                "select * from TR600098\\nwhere codigo=1\\n",
                "select codigo from TR600098\\nwhere nombre='SALTO'\\nand codigo<>1\\nand pais=858\\n",
                "select codigo from TR600098\\nwhere pais = 858\\nand nombre = 'SALTO'\\n",
                "select codigo_iso from TR600098\\nwhere codigo = 1\\n",
                "select nombre from TR600098 where codigo=2\\n",
                "select ciudad_partida from TR600007 where codigo=0\\n",
                "select ciudad_destino from TR600007 where codigo=0\\n",
                "select ciudad_salida from TR600007 where codigo=0\\n",
                "select ciudad_entrada from TR600007 where codigo=0\\n",
                "select destino from TR600004 where codigo=0\\n",
                "select ciudad_entrada from TR600016 where codigo=0\\n",
                "select ciudad_salida from TR600016 where codigo=0\\n",
                "update TR600007 set ciudad_partida=1\\nwhere ciudad_partida=2\\n",
                "update TR600007 set ciudad_destino=1\\nwhere ciudad_destino=2\\n",
                "update TR600007 set ciudad_salida=1\\nwhere ciudad_salida=2\\n",
                "update TR600007 set ciudad_entrada=1\\nwhere ciudad_entrada=2\\n",
                "update TR600004 set destino=1\\nwhere destino=2\\n",
                "update TR600016 set ciudad_entrada=1\\nwhere ciudad_entrada=2\\n",
                "update TR600016 set ciudad_salida=1\\nwhere ciudad_salida=2\\n",
                "delete from TR600098\\nwhere codigo=2\\n",
                "update TR600007 set ciudad_partida=0\\nwhere ciudad_partida=1\\n",
                "update TR600007 set ciudad_destino=0\\nwhere ciudad_destino=1\\n",
                "update TR600007 set ciudad_salida=0\\nwhere ciudad_salida=1\\n",
                "update TR600007 set ciudad_entrada=0\\nwhere ciudad_entrada=1\\n",
                "update TR600004 set destino=0\\nwhere destino=1\\n",
                "update TR600016 set ciudad_entrada=0\\nwhere ciudad_entrada=1\\n",
                "update TR600016 set ciudad_salida=0\\nwhere ciudad_salida=1\\n",
                "delete from TR600098\\nwhere codigo=1\\n",
            });
}

TEST_P(SentenciasMaestras, ClientsWithAddendum)
{
    // Both connections are the same one, so a single list holds the client's statements whichever
    // of the two it uses.
    clientes_t k(db, db);
    // clang-format off
    compruebo(
        db,
        [&] {
            k.inicializo();
            k.Nombre = "CLIENTE 'A'";
            k.Direccion = "RAMBLA 1";
            k.NumeroDocumento = "210";
            k.TipoDocumento = 2;
            k.Pais = 858;
            // Saved as inactive, the client cannot match `existe_nombre`, which asks for `inactivo
            // = 0`. The call to `existe` searches TR600001 and has no such condition.
            k.Inactivo = true;
            k.diasCredito = 30;
            k.razonSocial = "RAZON";
            k.ciudad = "MVD";
            k.email = "c@d";
            k.facturacion = 1;
            // The addendum is kept as one row with order 0 and its line break inside. The expected
            // text shows that break as `<LF>`, while the breaks of the statement itself appear as
            // backslash and n.
            k.setAdenda("LINEA 1\nLINEA 2");
            // A client is written to iclientes and to TR600001 under the same key. With true the
            // addendum is replaced as well, by a delete and an insert between the two; with false
            // it is left alone. On the second save the update of iclientes asks for the version,
            // and the one of TR600001 goes by key alone.
            k.salvo(true);
            k.salvo(false);
            // With true the load reads the addendum and the whole TR600001 row. The next call, by
            // name and with false, finds the key first and takes just `ciunom` from TR600001.
            k.cargo(k.Codigo, true);
            k.cargo("CLIENTE 'A'", false);
            k.existe("CLIENTE 'A'", 0);
            k.existe_nombre(0, "CLIENTE 'A'");
            k.salvo_adenda(k.Codigo);
            // Three tables are asked for `cod_cli` with a condition that matches nothing, and no
            // update of them follows. Then the five client columns of TR600004 are asked for and
            // set to 0, and the rows of iclientes and TR600001 go last.
            k.elimino_con_referencias(k.Codigo);
        },
        alta(db, "update iclientes set nombre='CLIENTE ''A''', numerodocumento='210', numerodocumentoefact='', tipodocumento=2, tipodocumentoDGI=0, pais=858, inactivo=1, telefono='', direccion='RAMBLA 1', diasCredito=30, razonSocial='RAZON', tipoDocumentoPDF=''\\nwhere codigo=1\\n") + QStringList{
            "DELETE\\nFROM iclientesAdendas\\nWHERE codigo = 1\\n",
            "INSERT INTO iclientesAdendas\\n(codigo,orden,texto)\\nVALUES (1,0,'LINEA 1<LF>LINEA 2')\\n",
            "insert into TR600001 (codigo, nombre, domicilio, tipo_doc, nro_doc, telefono, pais, ciunom, telefono2, fax, contacto, contacto2, mail, facturacion, despachante)\\nselect 1, 'CLIENTE ''A''', 'RAMBLA 1', 2, '210', '', 858, 'MVD', '', '', '', '', 'c@d', 1, 0 where not exists (select 1 from TR600001 where codigo=1)\\n",
            "update iclientes set nombre='CLIENTE ''A''', numerodocumento='210', numerodocumentoefact='', tipodocumento=2, tipodocumentoDGI=0, pais=858, inactivo=1, telefono='', direccion='RAMBLA 1', diasCredito=30, razonSocial='RAZON', tipoDocumentoPDF='', version=version+1\\nwhere codigo=1 and version=0\\n",
            "update TR600001 set nombre='CLIENTE ''A''', domicilio='RAMBLA 1', tipo_doc=2, nro_doc='210', telefono='', pais=858, ciunom='MVD', telefono2='', fax='', contacto='', contacto2='', mail='c@d', facturacion=1, despachante=0\\nwhere codigo=1\\n",
            "select * from iclientes\\nwhere codigo=1\\n",
            "SELECT diasCredito, razonSocial,tipoDocumentoPDF\\nFROM iclientes\\nWHERE codigo = 1\\n",
            "SELECT texto\\nFROM iclientesAdendas\\nWHERE codigo = 1\\nORDER BY orden\\n",
            "select * from TR600001 where codigo=1\\n",
            "select codigo from iclientes\\nwhere nombre='CLIENTE ''A'''\\n",
            "select * from iclientes\\nwhere codigo=1\\n",
            "SELECT diasCredito, razonSocial,tipoDocumentoPDF\\nFROM iclientes\\nWHERE codigo = 1\\n",
            "SELECT ciunom\\nFROM TR600001\\nWHERE codigo = 1\\n",
            "select * from TR600001\\nwhere nombre='CLIENTE ''A'''\\nand codigo<>0\\n",
            "select codigo from iclientes\\nwhere nombre='CLIENTE ''A'''\\nand codigo<>0\\nand inactivo = 0 \\n",
            "DELETE\\nFROM iclientesAdendas\\nWHERE codigo = 1\\n",
            "INSERT INTO iclientesAdendas\\n(codigo,orden,texto)\\nVALUES (1,0,'LINEA 1<LF>LINEA 2')\\n",
            "select * from TR600001 where codigo = 1\\n",
            "select cod_cli from TR000043 where 1=0\\n",
            "select cod_cli from TR000046 where 1=0\\n",
            "select cod_cli from TR000051 where 1=0\\n",
            "select destinatario from TR600004 where codigo=0\\n",
            "select remitente from TR600004 where codigo=0\\n",
            "select destinatario_transito from TR600004 where codigo=0\\n",
            "select Consignatario from TR600004 where codigo=0\\n",
            "select notificar from TR600004 where codigo=0\\n",
            "update TR600004 set destinatario=0\\nwhere destinatario=1\\n",
            "update TR600004 set remitente=0\\nwhere remitente=1\\n",
            "update TR600004 set destinatario_transito=0\\nwhere destinatario_transito=1\\n",
            "update TR600004 set Consignatario=0\\nwhere Consignatario=1\\n",
            "update TR600004 set notificar=0\\nwhere notificar=1\\n",
            "delete from iclientes where codigo = 1\\n",
            "delete from TR600001\\nwhere codigo=1\\n",
        });
    // clang-format on
}

// The second block builds on what the first leaves. Deleting the carrier frees key 1 in TR600110,
// so the company gets 1 again. The TR600010 row inserted by `salvo_nro_doc_rep` stays, and it is
// the row that the company's own update finds. The blocks cannot change places without changing
// the expected texts.
TEST_P(SentenciasMaestras, CompaniesNumberingAndCredentials)
{
    transportista_t tr(db);
    QComboBox combo;
    // clang-format off
    compruebo(
        db,
        [&] {
            tr.inicializo();
            tr.nombre = "trans sa";
            tr.direccion = "calle";
            tr.pais = 858;
            tr.mostrarEnFacturacion = true;
            // Credentials that hold text are bound, so the statement shows `?` for them. The
            // company in the next block leaves them empty and a plain empty literal is expected
            // there.
            tr.userdna = "USR";
            tr.passdna = "secreto";
            // Saving also enters the carrier under category 1, unless that pair is already there;
            // the name check and the two lists below join on it. The company of the next block is
            // entered under category 3.
            tr.salvo();
            tr.cargo_empresa(tr.id());
            tr.existe_nombre("TRANS SA", 0);
            tr.doy_codigo_por_nro_documento("1");
            tr.opciones();
            tr.nombres_por_pais(858);
            tr.salvo_nro_doc_rep(tr.id(), "RUT");
            tr.doy_nro_doc_rep(tr.id());
            tr.eliminar(tr.id());
        },
        QStringList{
            "select empresa_factura from TR600110 where codigo=0\\n",
        } + alta(db, "update TR600110 set nombre='TRANS SA', direccion='CALLE', ciudad='', pais=858, telefono='', telefono1='', fax='', tipo_doc=0, tipodocumentoDGI=0, nro_doc='', contacto='', userdna=?, passdna=?, facturacion=1\\nwhere codigo=1\\n") + QStringList{
            "insert into TR600111 (id_empresa, id_categoria)\\nselect 1, 1 where not exists (select 1 from TR600111 where id_empresa=1 and id_categoria=1)\\n",
            "select * from TR600110\\nwhere codigo=1\\n",
            "select e.codigo from TR600110 e,TR600111 c where e.nombre='TRANS SA'\\nand e.codigo<>0\\nand e.codigo=c.id_empresa\\nand c.id_categoria=1\\n",
            "select codigo from TR600110 where nro_doc='1'\\n",
            "select e.codigo, e.nombre\\nfrom TR600110 e, TR600111 c\\nwhere c.id_empresa=e.codigo\\nand c.id_categoria=1\\norder by e.nombre\\n",
            "select e.codigo, e.nombre\\nfrom TR600110 e, TR600111 c\\nwhere c.id_empresa=e.codigo\\nand c.id_categoria=1\\nand e.pais=858\\n",
            "select * from TR600010 where codigo=1\\n",
            "insert into TR600010 (codigo,nro_doc_rep) values (1,'RUT')\\n",
            "select nro_doc_rep from TR600010 where codigo=1\\n",
            "delete from TR600110\\nwhere codigo=1\\n",
        });

    compruebo(
        db, db_dna(),
        [&] {
            empresa->inicializo();
            empresa->nombre = "PROPIA";
            empresa->tipo_doc_rep = 2;
            empresa->lugar = "MVD";
            empresa->oea = true;
            empresa->vencimientoSeguro = QDate(2030, 1, 31);
            // Numberings added here carry no loaded version, so both saves below write them
            // afresh: the company's rows are deleted, then each numbering gets an insert with key
            // and country and an update with its values.
            Numeracion_t *n = empresa->Numeraciones.add();
            n->pais = 0;
            n->mic = 4;
            n->formato_mic = "UY@0000";
            n = empresa->Numeraciones.add();
            n->pais = 32;
            n->crt = 7;
            n->formato_crt = "AR@00";
            empresa->salvo();
            empresa->vencimientoSeguro = QDate();
            empresa->salvo();
            empresa->cargo(empresa->id());
            // No company has this number. The loaded one stays in the object, as the updates that
            // follow still go to key 1.
            empresa->cargo_por_NumDocumento("X");
            // The number is taken from the document's text: UY0005 under the format `UY@0000`
            // gives 5, where 4 was loaded. So the row of country 0 writes `mic=5` on condition
            // that it still holds 4, and the row of country 32 is saved without its last numbers.
            empresa->seteo_ultimoNew("MIC", "UY0005", 0, 0);
            empresa->filasParaExportar();
            empresa->nombres_con_documentos("TR600007", "empresa");
        },
        QStringList{
            "select empresa_factura from TR600110 where codigo=0\\n",
        } + alta(db, "update TR600110 set nombre='PROPIA', direccion='', ciudad='', pais=0, telefono='', telefono1='', fax='', tipo_doc=0, tipodocumentoDGI=0, nro_doc='', contacto='', userdna='', passdna='', facturacion=0\\nwhere codigo=1\\n") + QStringList{
            "insert into TR600111 (id_empresa, id_categoria)\\nselect 1, 3 where not exists (select 1 from TR600111 where id_empresa=1 and id_categoria=3)\\n",
            "update TR600010 set tipo_doc_rep=2, nro_doc_rep='', tipo_doc_ext=0, nro_doc_ext='', oea=1, celular='', lugar='MVD', nro_permiso='', nro_seguro='', vencimiento_seguro='20300131'\\nwhere codigo=1\\n",
            "delete from TR600018\\nwhere codigo=1\\n",
            "insert into TR600018 (codigo,pais) values (1,0)\\n",
            "update TR600018 set\\nmic=4,\\ncrt=0,\\nformato_mic='UY@0000',\\nformato_crt=''\\nwhere codigo=1 and\\npais=0\\n",
            "insert into TR600018 (codigo,pais) values (1,32)\\n",
            "update TR600018 set\\nmic=0,\\ncrt=7,\\nformato_mic='',\\nformato_crt='AR@00'\\nwhere codigo=1 and\\npais=32\\n",
            "update TR600110 set nombre='PROPIA', direccion='', ciudad='', pais=0, telefono='', telefono1='', fax='', tipo_doc=0, tipodocumentoDGI=0, nro_doc='', contacto='', userdna='', passdna='', facturacion=0, version=version+1\\nwhere codigo=1 and version=0\\n",
            "insert into TR600111 (id_empresa, id_categoria)\\nselect 1, 3 where not exists (select 1 from TR600111 where id_empresa=1 and id_categoria=3)\\n",
            "update TR600010 set tipo_doc_rep=2, nro_doc_rep='', tipo_doc_ext=0, nro_doc_ext='', oea=1, celular='', lugar='MVD', nro_permiso='', nro_seguro='', vencimiento_seguro='18991230'\\nwhere codigo=1\\n",
            "delete from TR600018\\nwhere codigo=1\\n",
            "insert into TR600018 (codigo,pais) values (1,0)\\n",
            "update TR600018 set\\nmic=4,\\ncrt=0,\\nformato_mic='UY@0000',\\nformato_crt=''\\nwhere codigo=1 and\\npais=0\\n",
            "insert into TR600018 (codigo,pais) values (1,32)\\n",
            "update TR600018 set\\nmic=0,\\ncrt=7,\\nformato_mic='',\\nformato_crt='AR@00'\\nwhere codigo=1 and\\npais=32\\n",
            "select * from TR600110\\nwhere codigo=1\\n",
            "select * from TR600010\\nwhere codigo=1\\n",
            "select * from TR600018\\nwhere codigo=1\\n",
            "SELECT codigo\\nFROM TR600010\\nWHERE nro_doc_ext = 'X'\\n",
            // Loaded with their versions, the rows are updated in place while
            // they hold them; a last number goes only when it changed, and only
            // over the number loaded.
            "update TR600018 set\\nmic=5,\\nformato_mic='UY@0000',\\nformato_crt='',\\nversion=1\\nwhere codigo=1 and\\npais=0 and version=0 and mic=4\\n",
            "update TR600018 set\\nformato_mic='',\\nformato_crt='AR@00',\\nversion=1\\nwhere codigo=1 and\\npais=32 and version=0\\n",
            "select count(*) from TR600018\\nwhere codigo=1\\n",
            "select e.codigo, e.nombre, e.direccion, e.ciudad, e.pais, e.telefono, e.telefono1, e.fax, e.tipo_doc, e.nro_doc, e.contacto, a.tipo_doc_rep, a.nro_doc_rep, a.tipo_doc_ext, a.nro_doc_ext, a.lugar, a.oea, a.celular, a.nro_permiso, a.nro_seguro, a.vencimiento_seguro\\nfrom TR600110 e, TR600010 a\\nwhere e.codigo = a.codigo\\norder by e.nombre\\n",
            "select distinct e.nombre from TR600110 e, TR600007 m\\nwhere e.codigo = m.empresa\\norder by nombre\\n",
        }, QStringList{
            "select codigo, nombre from TR600112\\n",
        });
    // clang-format on
}

// Four kinds of record share one recording. The document types run on the reference database and
// have their own list at the end; representatives, offices and packages follow each other in the
// first list, in the order of the calls.
TEST_P(SentenciasMaestras, RepresentativesDocumentTypesOfficesAndPackages)
{
    representante_t rep(db);
    Tipo_Doc_Personal_t tipos(db_dna());
    aduanas_t ofi(db_dna(), db);
    bultos_t bul(db, nullptr);
    // The table is created with its version column but without an index, since creating the unique
    // index is the first office statement expected below.
    ejecuto(db,
            "create table TR600118 (codigo integer, nombre varchar(250), pais integer, codigo_dna varchar(20), "
            "version integer default 0 not null)");
    // clang-format off
    compruebo(
        db, db_dna(),
        [&] {
            rep.inicializo();
            rep.nombre = "REP";
            rep.nro_doc = "9";
            rep.userdna = "U";
            rep.passdna = "P";
            rep.salvo();
            rep.cargo(rep.Codigo);
            rep.doy_codigo(" rep ");
            rep.nombre_existe("REP", 0);
            rep.doy_rep_por_tipo_y_nro_doc(0, 2, "9");
            rep.elimino(rep.Codigo);

            tipos.inicializo();
            tipos.Nombre = "CI";
            tipos.Cod_Pais = 858;
            tipos.Cod_Doc = "1";
            // The fixture stored type 2, so the new type gets 3, one more than the highest key.
            tipos.salvo();
            tipos.Cargo(tipos.Id());
            tipos.doy_codigo("CI", 858);

            ofi.inicializo();
            ofi.Nombre = "PROPIA";
            ofi.Pais = 858;
            ofi.Codigo_DNA = "X1";
            // Offices saved here count downwards, so with an empty table the first one gets -1.
            // The lowest key is read, an update that changes no value runs, and the key is read
            // again before it is inserted. The remaining columns follow in an update that does not
            // touch the version.
            ofi.salvo();
            ofi.Cargo(ofi.id());
            // Loaded with version 0, the office is now saved by an update that asks for that
            // version and raises it.
            ofi.salvo();
            ofi.existe_nombre("PROPIA", 858, 0);
            ofi.eliminar(ofi.id());

            bul.inicializar();
            bul.codigo = "CAJ";
            bul.nombre = "CAJA";
            bul.granel = true;
            // A package has its typed code as key and no number is drawn, so a look-up of CAJ
            // comes before the insert.
            bul.alta();
            bul.cargo("CAJ");
            bul.nombre = "CAJAS";
            // The object keeps its version in step with the row: this update asks for 0 and leaves
            // 1, and the next call asks for 1 without a load in between. With the old number it
            // would match no row.
            bul.modificar();
            bul.modifico_impresion();
            bul.doy_nombre("CAJ");
            bul.eliminar("CAJ");
        },
        alta(db, "update TR600029 set nombre='REP', direccion='', email='', tipo_doc=0, userdna=?, passdna=?, nro_doc='9'\\nwhere codigo=1\\n") + QStringList{
            "select * from TR600029\\nwhere codigo=1\\n",
            "select codigo from TR600029 where nombre='REP'\\n",
            "select codigo from TR600029\\nwhere nombre='REP'\\nand codigo<>0\\n",
            "select codigo from TR600029\\nwhere tipo_doc=2 and \\nnro_doc='9' and \\ncodigo<>0\\n",
            "delete from TR600029\\nwhere codigo=1\\n",
        } + QStringList{
            "create unique index if not exists TR600118PX on TR600118 (codigo)",
            "select min(Codigo) from TR600118\\n",
            "update TR600118 set codigo = codigo\\nwhere codigo = 0\\n",
            "select min(Codigo) from TR600118\\n",
            "insert into TR600118 (codigo) values (-1)\\n",
            "update TR600118 set\\nnombre='PROPIA',\\npais=858,\\ncodigo_dna = 'X1'\\nwhere codigo=-1\\n",
            "select * from TR600118\\nwhere codigo = -1\\n",
            "update TR600118 set\\nnombre='PROPIA',\\npais=858,\\ncodigo_dna = 'X1',\\nversion = version + 1\\nwhere codigo=-1\\nand version = 0\\n",
            "select * from TR600118\\nwhere Nombre='PROPIA'\\nand pais=858\\nand codigo<>0\\n",
            "delete from TR600118\\nwhere codigo = -1\\n",
            "select nombre from DUA00016\\nwhere codigo = 'CAJ'\\n",
            "insert into DUA00016 (codigo,nombre,cod_externo,cod_zezezi,granel) values (\\n'CAJ'\\n,'CAJA'\\n,''\\n,''\\n,1\\n)\\n",
            "select * from DUA00016\\nwhere codigo ='CAJ'\\n",
            "update DUA00016 set\\nnombre = 'CAJAS'\\n,cod_externo = ''\\n,cod_zezezi = ''\\n,granel = 1\\n,version = version + 1\\nwhere codigo = 'CAJ'\\nand version = 0\\n",
            "update DUA00016 set\\ncod_zezezi = ''\\n,granel = 1\\n,version = version + 1\\nwhere codigo = 'CAJ'\\nand version = 1\\n",
            "select nombre from DUA00016 where codigo='CAJ'\\n",
            "delete from DUA00016\\nwhere codigo = 'CAJ'\\n",
        }, alta(db_dna(), "update TR600112 set nombre='CI', Pais=858, Cod_Doc='1'\\nwhere codigo=3\\n") + QStringList{
            // Whether this table has a version column, asked once by the object.
            "select version from TR600112 where codigo=0\\n",
            "select * from TR600112\\nwhere codigo = 3\\n",
            "select codigo from TR600112\\nwhere nombre = 'CI'\\nand pais = 858\\n",
        });
    // clang-format on
}
