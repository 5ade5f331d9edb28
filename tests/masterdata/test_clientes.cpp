/*
 * Checks how a client is stored, looked up, listed and deleted on SQLite and PostgreSQL, and how
 * the tax authority's rules work without a database. The fixture's single clientes_t writes a
 * client in two halves, iclientes for invoicing and TR600001 for transport, with the addendum's
 * lines in iclientesAdendas. Tests save through that object, then read the tables with plain SQL
 * or through a second object, so an error in saving is not hidden by the same error in loading.
 * Building the object creates, completes or fills the tables, so a test that needs an older
 * database prepares it before first calling objeto().
 */
#include <gtest/gtest.h>

#include "core/dberror.h"
#include "core/errores_motor.h"
#include "core/referencias.h"
#include "documents/referencias_documentos.h"
#include "masterdata/clientes.h"
#include "masterdata/clientes_dgi.h"
#include "support/base_prueba.h"
#include "support/dialogos_grabados.h"
#include "support/tablas_prueba.h"

namespace {

// The client tables on both engines, created by the object as on a new database.
class ClientesEnMotor : public PruebaEnMotor {
protected:
    // Built on first use, not in the fixture's set-up, because the constructor already acts on the
    // tables. A test can therefore create an old iclientes or insert transport clients first.
    // Later calls return the same object, still holding the client it last saved or loaded.
    clientes_t &objeto()
    {
        if (!c)
            c = std::make_unique<clientes_t>(db, db);
        return *c;
    }
    // A complete client saved through the object; its code.
    int guardo_cliente(const QString &nombre, int pais = 858, int tipo = 2, const QString &nro = "210001",
                       bool inactivo = false)
    {
        // This is the shared object, so each call replaces the client a test had in it. A test
        // that goes on with an earlier client has to load that one again.
        clientes_t &k = objeto();
        // Clearing first makes the save a new client. Without it the code of the previous client
        // would remain and that client would be overwritten.
        k.inicializo();
        k.Nombre = nombre;
        k.Direccion = "RAMBLA 1";
        k.ciudad = "MONTEVIDEO";
        k.Pais = pais;
        k.TipoDocumento = tipo;
        k.NumeroDocumento = nro;
        k.Inactivo = inactivo;
        // A failed save is reported but does not stop the test, so the code returned is then not
        // that of a stored client.
        EXPECT_NO_THROW(k.salvo(true));
        return k.Codigo;
    }
    // Stays null until objeto() is called. As a member of the derived fixture it is destroyed
    // before the members of the base class.
    std::unique_ptr<clientes_t> c;
};

EN_AMBOS_MOTORES(ClientesEnMotor);

TEST_P(ClientesEnMotor, NewDatabaseSavesAndLoadsBothHalvesWithALongAddendum)
{
    clientes_t &k = objeto();
    // True only for the object whose constructor had to create the tables; the second object
    // further down finds them and reports false.
    EXPECT_TRUE(k.se_creo_tabla);
    k.inicializo();
    // The apostrophe would end an SQL literal if it were not escaped, so the name also tests the
    // quoting in both tables.
    k.Nombre = "TRANSPORTES O'HARA";
    k.Direccion = "AV. ITALIA 1234";
    k.NumeroDocumento = "210000000011";
    k.NumeroDocumentoEFact = "210000000011";
    k.TipoDocumento = 2;
    k.TipoDocumentoDGI = 2;
    k.Pais = 858;
    k.NumeroTelefono = "099";
    k.diasCredito = 45;
    k.razonSocial = "OHARA SA";
    k.TipoDocumentoPDF = "RUT";
    k.ciudad = "MONTEVIDEO";
    k.telefono1 = "2901";
    k.telefono2 = "2902";
    k.fax = "2903";
    k.contacto1 = "ANA";
    k.contacto2 = "LUIS";
    k.email = "a@b.uy";
    k.facturacion = 1;
    k.Despachante = 1;
    // 500 characters, cut at 240, give lines of 240, 240 and 20. A different letter for each line
    // makes a swapped or shifted row visible.
    const QString adenda = QString(240, 'A') + QString(240, 'B') + QString(20, 'C');
    k.setAdenda(adenda);
    ASSERT_NO_THROW(k.salvo(true));
    EXPECT_EQ(k.Codigo, 1);

    // The addendum is stored as three rows in order.
    EXPECT_EQ(valor(db, "select count(*) from iclientesAdendas where codigo=1"), "3");
    // The order column counts from 0, so the third and last line, the 20 letters C, has orden 2.
    EXPECT_EQ(valor(db, "select texto from iclientesAdendas where codigo=1 and orden=2"), QString(20, 'C'));
    EXPECT_EQ(valor(db, "select nombre from TR600001 where codigo=1"), "TRANSPORTES O'HARA");

    // A second object (a later start) reads every field back.
    clientes_t otro(db, db);
    EXPECT_FALSE(otro.se_creo_tabla);
    // The tests that read transport fields such as the city or the telephones back pass true here;
    // the look-up test, which needs only the invoicing half, passes false.
    ASSERT_TRUE(otro.cargo_por_id(1, true));
    EXPECT_EQ(otro.Nombre, k.Nombre);
    EXPECT_EQ(otro.Direccion, k.Direccion);
    EXPECT_EQ(otro.NumeroDocumento, k.NumeroDocumento);
    EXPECT_EQ(otro.NumeroDocumentoEFact, k.NumeroDocumentoEFact);
    EXPECT_EQ(otro.TipoDocumento, 2);
    EXPECT_EQ(otro.TipoDocumentoDGI, 2);
    EXPECT_EQ(otro.Pais, 858);
    EXPECT_EQ(otro.NumeroTelefono, "099");
    EXPECT_EQ(otro.diasCredito, 45);
    EXPECT_EQ(otro.razonSocial, "OHARA SA");
    EXPECT_EQ(otro.TipoDocumentoPDF, "RUT");
    EXPECT_EQ(otro.ciudad, "MONTEVIDEO");
    EXPECT_EQ(otro.telefono1, "2901");
    EXPECT_EQ(otro.telefono2, "2902");
    EXPECT_EQ(otro.fax, "2903");
    EXPECT_EQ(otro.contacto1, "ANA");
    EXPECT_EQ(otro.contacto2, "LUIS");
    EXPECT_EQ(otro.email, "a@b.uy");
    EXPECT_EQ(otro.facturacion, 1);
    EXPECT_EQ(otro.Despachante, 1);
    EXPECT_EQ(otro.lineas_adenda().size(), 3);
    // The text comes back with a line break between stored lines, so it is not identical to what
    // was set: 500 characters become 240 + 1 + 240 + 1 + 20 = 502.
    EXPECT_EQ(otro.Adenda(), QString(240, 'A') + "\n" + QString(240, 'B') + "\n" + QString(20, 'C'));
}

// Characters beyond the Basic Multilingual Plane (two UTF-16 units each)
// come back as they were typed; where the driver cannot pass them (SQLite's,
// in a statement's text) the save is refused with a Spanish message and
// stores nothing, never a cut or changed name.
TEST_P(ClientesEnMotor, ANameWithAnEmojiComesBackIntactOrIsRefused)
{
    // The Ñ and Ú fit in one UTF-16 unit and the two emoji do not, so a name that loses only the
    // emoji can be told from one whose encoding is wrong throughout.
    const QString nombre = QString::fromUtf8("TRANSPORTES \U0001F69A ÑANDÚ \U0001F600");
    clientes_t &k = objeto();
    k.inicializo();
    k.Nombre = nombre;
    k.Pais = 858;
    k.TipoDocumento = 2;
    k.NumeroDocumento = "210001";
    try {
        k.salvo(true);
    } catch (const DbError &e) {
        // A refusal is accepted from SQLite alone; the same exception on PostgreSQL fails the test
        // here. If SQLite does save the name, the test goes on to the comparison below like the
        // other engine.
        EXPECT_EQ(GetParam(), Motor::SQLite) << e.what();
        EXPECT_TRUE(explico_error_motor(e).startsWith(frase_fallo_motor(FalloMotor::FueraDelPlano))) << e.what();
        // The code stays 0, so the object does not claim a row that was never stored. The two
        // counts then show that neither half was left behind.
        EXPECT_EQ(k.Codigo, 0);
        EXPECT_EQ(valor(db, "select count(*) from iclientes"), "0");
        EXPECT_EQ(valor(db, "select count(*) from TR600001"), "0");
        return;
    }
    clientes_t otro(db, db);
    ASSERT_TRUE(otro.cargo_por_id(k.Codigo, true));
    EXPECT_EQ(otro.Nombre, nombre);
    EXPECT_EQ(valor(db, "select nombre from TR600001 where codigo = " + QString::number(k.Codigo)), nombre);
}

// Saving an object that already has a code must update both halves in place, keeping columns the
// program does not know.
TEST_P(ClientesEnMotor, SavingAgainKeepsTheCodeAndUpdatesTheTransportRow)
{
    const int cod = guardo_cliente("CLIENTE UNO");
    // The column is added by the test, so the object's own statements do not name it. Deleting and
    // inserting the row again would lose the 77, while an UPDATE leaves it.
    ejecuto(db, "alter table TR600001 add codOld integer");
    ejecuto(db, "update TR600001 set codOld = 77 where codigo = " + QString::number(cod));
    clientes_t &k = objeto();
    ASSERT_TRUE(k.cargo_por_id(cod, true));
    k.ciudad = "SALTO";
    k.setAdenda("");
    k.salvo(true);
    EXPECT_EQ(k.Codigo, cod);
    EXPECT_EQ(valor(db, "select count(*) from iclientes"), "1");
    EXPECT_EQ(valor(db, "select count(*) from TR600001"), "1");
    EXPECT_EQ(valor(db, "select ciunom from TR600001"), "SALTO");
    // The row is updated, not re-created: what the UPDATE does not name stays.
    EXPECT_EQ(valor(db, "select codOld from TR600001"), "77");
    EXPECT_EQ(valor(db, "select count(*) from iclientesAdendas"), "0");
}

// The same object loads a client with everything and then one with less. Whatever the second
// client lacks must come out empty, not left over from the first.
TEST_P(ClientesEnMotor, LoadingReplacesTheAddendumAndEmptiesMissingTransportData)
{
    clientes_t &k = objeto();
    k.inicializo();
    k.Nombre = "CON ADENDA";
    k.telefono1 = "111";
    k.setAdenda("PRIMERA");
    k.salvo(true);
    const int segundo = guardo_cliente("SIN TRANSPORTE");
    // Leaves the second client only its invoicing half. Loading it must still succeed, with the
    // transport fields empty.
    ejecuto(db, "delete from TR600001 where codigo = " + QString::number(segundo));

    // guardo_cliente has put the second client in the shared object, so client 1 is loaded again
    // to fill the telephone and the addendum. Only then can the next load show that they are
    // cleared.
    ASSERT_TRUE(k.cargo_por_id(1, true));
    EXPECT_EQ(k.telefono1, "111");
    ASSERT_TRUE(k.cargo_por_id(segundo, true));
    EXPECT_EQ(k.Nombre, "SIN TRANSPORTE");
    EXPECT_TRUE(k.lineas_adenda().isEmpty());
    EXPECT_TRUE(k.telefono1.isEmpty());
    EXPECT_TRUE(k.ciudad.isEmpty());
    EXPECT_FALSE(k.cargo_por_id(99, true));
    EXPECT_EQ(k.Nombre, "SIN TRANSPORTE");  // a missing key leaves the object as it was
}

// The rows of the three tables are written together or not at all.
TEST_P(ClientesEnMotor, AFailedSaveWritesNothingAndReportsTheError)
{
    clientes_t &k = objeto();
    // Dropped after objeto() has created it, so the constructor cannot put it back and the
    // transport half of the save has to fail.
    ejecuto(db, "drop table TR600001");
    k.inicializo();
    k.Nombre = "PERDIDO";
    k.setAdenda("TEXTO");
    EXPECT_THROW(k.salvo(true), DbError);
    // The object must not keep a code that no row has; a later save would take it for an existing
    // client.
    EXPECT_EQ(k.Codigo, 0);
    EXPECT_EQ(valor(db, "select count(*) from iclientes"), "0");
    EXPECT_EQ(valor(db, "select count(*) from iclientesAdendas"), "0");
}

TEST_P(ClientesEnMotor, AnOldDatabaseWithoutInvoicingColumnsGetsThem)
{
    // Created before the first objeto(), so the constructor meets an iclientes that lacks columns
    // such as diasCredito and razonSocial. It has to add them, or the save below would fail on
    // names the table does not have.
    ejecuto(db,
            "create table iclientes(codigo integer, nombre varchar(240), direccion varchar(240), "
            "tipodocumento integer, tipodocumentoDGI integer, numerodocumento varchar(100), "
            "numerodocumentoefact varchar(100), pais integer, inactivo integer)");
    clientes_t &k = objeto();
    k.inicializo();
    k.Nombre = "X";
    k.diasCredito = 10;
    k.razonSocial = "X SA";
    ASSERT_NO_THROW(k.salvo(false));
    EXPECT_EQ(valor(db, "select diasCredito from iclientes"), "10");
    EXPECT_EQ(valor(db, "select razonSocial from iclientes"), "X SA");
}

TEST_P(ClientesEnMotor, TransportClientsAreCopiedOnceIntoAnEmptyInvoicingTable)
{
    {
        // This object lives only for the block. It is there for what its constructor does, and the
        // tables stay when it is gone.
        clientes_t primero(db, db);  // creates both tables
    }
    ejecuto(db, "delete from iclientes");
    // Written straight into the transport table, without credit days or an inactive mark, so the
    // values found for those later come from the copy.
    ejecuto(db,
            "insert into TR600001 (codigo, nombre, domicilio, pais, tipo_doc, nro_doc) "
            "values (7, 'SIETE', 'CALLE 7', 858, 2, '777')");
    ejecuto(db,
            "insert into TR600001 (codigo, nombre, domicilio, pais, tipo_doc, nro_doc) "
            "values (9, 'NUEVE', 'CALLE 9', 32, 1, '999')");
    // The copy happens in the constructor, which is why both rows had to be inserted before this
    // call.
    clientes_t &k = objeto();
    EXPECT_EQ(valor(db, "select count(*) from iclientes"), "2");
    EXPECT_EQ(valor(db, "select nombre from iclientes where codigo=9"), "NUEVE");
    // The one transport number, 777, also fills the number used for electronic invoices, which has
    // no column in the insert above.
    EXPECT_EQ(valor(db, "select numerodocumentoefact from iclientes where codigo=7"), "777");
    EXPECT_EQ(valor(db, "select diasCredito from iclientes where codigo=7"), "30");
    EXPECT_EQ(valor(db, "select inactivo from iclientes where codigo=7"), "0");
    EXPECT_EQ(k.Codigo, 0);  // the object is left clear
    // A further start finds iclientes with two rows. Since it is no longer empty nothing is
    // copied, and the count stays at 2 instead of rising to 4.
    clientes_t otra_vez(db, db);
    EXPECT_EQ(valor(db, "select count(*) from iclientes"), "2");
}

// ALFA is active and BETA inactive, with different documents, so each look-up shows whether it
// regards the inactive mark, the document type and the client to leave out.
TEST_P(ClientesEnMotor, LookUpsByNameBusinessNameAndDocument)
{
    const int uno = guardo_cliente("ALFA", 858, 2, "100");
    clientes_t &k = objeto();
    ASSERT_TRUE(k.cargo_por_id(uno, false));
    k.razonSocial = "ALFA SOCIEDAD";
    k.salvo(false);
    const int baja = guardo_cliente("BETA", 858, 2, "200", true);

    EXPECT_EQ(k.DoyCodigo("ALFA"), uno);
    EXPECT_EQ(k.DoyCodigo("ALFA SOCIEDAD"), uno);
    EXPECT_EQ(k.DoyCodigo("NADIE"), 0);
    // The number is given only for the type the client holds: 100 for type 2, an empty text for
    // type 1.
    EXPECT_EQ(k.DoyNumeroDocumentoPorCodigo(uno, 2), "100");
    EXPECT_EQ(k.DoyNumeroDocumentoPorCodigo(uno, 1), "");
    EXPECT_EQ(k.doy_rut(uno), "100");
    // Duplicates count only active clients other than the one given.
    EXPECT_TRUE(k.existe_nombre(0, "ALFA"));
    // The first argument is the client being edited, which must not count as its own duplicate.
    // With 0 no client is left out.
    EXPECT_FALSE(k.existe_nombre(uno, "ALFA"));
    EXPECT_FALSE(k.existe_nombre(0, "BETA"));
    EXPECT_TRUE(k.existe_tipoNumeroDocumento(0, 2, "100"));
    EXPECT_FALSE(k.existe_tipoNumeroDocumento(0, 1, "100"));
    EXPECT_FALSE(k.existe_tipoNumeroDocumento(0, 2, "200"));
    // Unlike existe_nombre, this one takes the name first and counts inactive clients too: BETA is
    // found when the client being edited is ALFA, but not when it is BETA itself.
    EXPECT_TRUE(k.existe("BETA", uno));
    EXPECT_FALSE(k.existe("BETA", baja));
    EXPECT_TRUE(k.existeDocumento(baja, 2, "100"));
    // One above the highest code in use: with clients 1 and 2 stored, the next is 3.
    EXPECT_EQ(k.doy_proximo_codigo(), baja + 1);

    EXPECT_EQ(k.opciones(false).size(), 1);
    const QList<OpcionClave> todos = k.opciones(true);
    ASSERT_EQ(todos.size(), 2);
    EXPECT_EQ(todos[1].clave, QVariant(baja));

    // After this ALFA no longer counts as a duplicate name, like BETA, which was saved inactive.
    k.bajo(uno);
    EXPECT_FALSE(k.existe_nombre(0, "ALFA"));
}

TEST_P(ClientesEnMotor, TheTaxAuthorityTypeIsDerivedWhenMissing)
{
    // For each document type, the tax authority's type put in the row and the one expected after
    // loading.
    struct Caso {
        int tipo, dgi_guardado, dgi_cargado;
    };
    // A stored 0 is derived from the document type: 1 gives 3, 2 gives 2, 3 gives 5, and 4 has no
    // equivalent and stays 0. The last case shows that a stored 5 wins over the 3 that type 1
    // would give.
    const Caso casos[] = {{1, 0, 3}, {2, 0, 2}, {3, 0, 5}, {4, 0, 0}, {1, 5, 5}};
    for (const Caso &cs : casos) {
        SCOPED_TRACE(cs.tipo);
        const int cod =
            guardo_cliente("TIPO " + QString::number(cs.tipo) + QString::number(cs.dgi_guardado), 858, cs.tipo, "1");
        // The column is set behind the object's back, so whatever the save stored in it does not
        // matter and the loading alone is tested.
        ejecuto(db, "update iclientes set tipodocumentoDGI=" + QString::number(cs.dgi_guardado) +
                        " where codigo=" + QString::number(cod));
        clientes_t &k = objeto();
        ASSERT_TRUE(k.cargo(cod, false));
        EXPECT_EQ(k.TipoDocumentoDGI, cs.dgi_cargado);
    }
}

// The reason is a text to show after the client's name; an empty one means the client may be
// deleted.
TEST_P(ClientesEnMotor, DeletionIsRefusedForInvoicedClientsWithDocuments)
{
    const int cod = guardo_cliente("FACTURADO");
    clientes_t &k = objeto();
    // Without the invoicing tables nothing refuses, and nothing raises.
    k.set_facturacion(cod, true);
    EXPECT_TRUE(k.get_facturacion(cod));
    EXPECT_EQ(k.motivo_no_eliminar(cod), "");
    EXPECT_FALSE(k.tieneFacturas(cod));

    // The tables carry only the client column the check needs and a number.
    for (const char *t : {"TR000043", "TR000046", "TR000051"})
        ejecuto(db, QString("create table %1 (numero integer, cod_cli integer)").arg(t));
    // Documents are added from the last reason to the first and earlier rows stay. Each new answer
    // thus also shows the precedence: invoices before receipts, receipts before credit notes.
    ejecuto(db, "insert into TR000051 values (1, " + QString::number(cod) + ")");
    EXPECT_EQ(k.motivo_no_eliminar(cod), "tiene notas de crédito asociadas.");
    ejecuto(db, "insert into TR000046 values (1, " + QString::number(cod) + ")");
    EXPECT_EQ(k.motivo_no_eliminar(cod), "tiene recibos asociados.");
    ejecuto(db, "insert into TR000043 values (1, " + QString::number(cod) + ")");
    EXPECT_EQ(k.motivo_no_eliminar(cod), "tiene facturas asociadas.");
    EXPECT_FALSE(k.tieneFacturas(cod + 1));
    // A client that is not invoiced may go whatever documents name it.
    k.set_facturacion(cod, false);
    EXPECT_EQ(k.motivo_no_eliminar(cod), "");
}

// The CRTs refer to clients through five columns, and deleting a client has to work both before
// that table exists and once it does.
TEST_P(ClientesEnMotor, DeletingClearsTheClientFromTheCrtsWhenTheyExist)
{
    const int cod = guardo_cliente("BORRAR");
    clientes_t &k = objeto();
    k.elimino_con_referencias(cod);  // no CRT table yet
    EXPECT_EQ(valor(db, "select count(*) from iclientes"), "0");
    EXPECT_EQ(valor(db, "select count(*) from TR600001"), "0");

    const int otro = guardo_cliente("OTRO");
    ejecuto(db,
            "create table TR600004 (codigo integer, Consignatario integer, remitente integer, "
            "destinatario integer, destinatario_transito integer, notificar integer)");
    const QString o = QString::number(otro);
    // CRT 1 names the client in all five columns. CRT 2 names client 5 in all of them and must
    // keep it, which shows that only the deleted client's references are cleared.
    ejecuto(db, "insert into TR600004 values (1, " + o + ", " + o + ", " + o + ", " + o + ", " + o + ")");
    ejecuto(db, "insert into TR600004 values (2, 5, 5, 5, 5, 5)");
    registro_referencias_documentos();  // as the documents do at start-up
    k.elimino_con_referencias(otro);
    // The registration is not tied to this fixture's object, so it is undone here to keep it from
    // reaching the tests that run afterwards.
    olvido_referencias();
    // The columns have to hold 0, not null: one null would make the whole sum null and the
    // comparison with 0 would fail.
    EXPECT_EQ(valor(db, "select remitente + destinatario + destinatario_transito from TR600004 where codigo=1"), "0");
    // Every party column lets the client go, the consignee and the party to notify too.
    EXPECT_EQ(valor(db, "select Consignatario + notificar from TR600004 where codigo=1"), "0");
    EXPECT_EQ(valor(db, "select remitente from TR600004 where codigo=2"), "5");
}

// The state reproduced is a transport row whose code is 0 while codOld still holds the right one.
TEST_P(ClientesEnMotor, ClientsLeftWithoutCodeAreListedAndRepaired)
{
    const int cod = guardo_cliente("HUERFANO");
    ejecuto(db, "alter table TR600001 add codOld integer");
    // The order matters: the code is copied to codOld before the next statement sets it to 0, or
    // there would be nothing to repair it from.
    ejecuto(db, "update TR600001 set codOld = codigo where 1=1");
    ejecuto(db, "update TR600001 set codigo = 0 where 1=1");
    clientes_t &k = objeto();
    // Each row lists the old code and the name. Listing changes nothing; the repair is a separate
    // call.
    EXPECT_EQ(k.filas_inconsistentes(), QList<QStringList>{QStringList({QString::number(cod), "HUERFANO"})});
    k.solucionarInconsistencias();
    EXPECT_EQ(valor(db, "select codigo from TR600001"), QString::number(cod));

    // With the table gone the repair cannot run, and its failure must arrive as an AppError whose
    // text opens with the Spanish sentence.
    ejecuto(db, "drop table TR600001");
    try {
        k.solucionarInconsistencias();
        FAIL() << "debia fallar";
    } catch (const AppError &e) {
        EXPECT_TRUE(e.message().startsWith("No fue posible actualizar los codigo. ERROR: "));
    }
}

TEST_P(ClientesEnMotor, SimilarNamesSearchByTheFirstWord)
{
    guardo_cliente("TRANSPORTES DEL SUR");
    guardo_cliente("SUR TRANSPORTES");
    guardo_cliente("AB CARGO");
    guardo_cliente("OTRA COSA");
    clientes_t &k = objeto();
    // The word searched is TRANSPORTES, and it may stand anywhere: one client begins with it and
    // the other ends with it.
    EXPECT_EQ(k.nombres_similares("TRANSPORTES NUEVOS").size(), 2);
    // A first word of two letters searches the whole name.
    const QList<OpcionClave> ab = k.nombres_similares("AB CARGO");
    ASSERT_EQ(ab.size(), 1);
    EXPECT_EQ(ab[0].texto, "AB CARGO");
    // The key is the client's code, and AB CARGO was the third one saved on an empty database.
    EXPECT_EQ(ab[0].clave, QVariant(3));
    EXPECT_TRUE(k.nombres_similares("  ").isEmpty());
}

// The invoiced clients by name, and the clients by company name (their name
// when they have none), active ones or all, each keyed by its code.
TEST_P(ClientesEnMotor, InvoicedAndCompanyNameListingsShowTheirTextAndKey)
{
    // ZETA is saved before ALFA, so the order by name differs from the order by code and the
    // listing below can show which one it follows.
    const int zeta = guardo_cliente("ZETA");
    const int alfa = guardo_cliente("ALFA");
    const int baja = guardo_cliente("BAJA", 858, 2, "210001", true);
    clientes_t &k = objeto();
    k.set_facturacion(zeta, true);
    k.set_facturacion(alfa, true);
    ejecuto(db, "update iclientes set razonSocial = 'ALFA S.A.' where codigo = " + QString::number(alfa));
    const QList<OpcionClave> facturados = k.filas_factura();
    ASSERT_EQ(facturados.size(), 2);
    EXPECT_EQ(facturados[0].texto, "ALFA");
    EXPECT_EQ(facturados[1].clave, QVariant(zeta));

    // Joins text and key as in ALFA S.A./2, so one comparison checks that they belong to the same
    // client.
    const auto textos = [](const QList<OpcionClave> &filas) {
        QStringList t;
        for (const OpcionClave &f : filas)
            t << f.texto + "/" + f.clave.toString();
        return t;
    };
    // Only ALFA has a company name, so ZETA appears under its own name. The entries are looked up
    // with contains because this test does not fix their order.
    const QStringList activos = textos(k.filas_razon_social(false));
    EXPECT_EQ(activos.size(), 2);
    EXPECT_TRUE(activos.contains("ALFA S.A./" + QString::number(alfa))) << activos.join(" ").toStdString();
    EXPECT_TRUE(activos.contains("ZETA/" + QString::number(zeta))) << activos.join(" ").toStdString();
    const QStringList todos = textos(k.filas_razon_social(true));
    EXPECT_EQ(todos.size(), 3);
    EXPECT_TRUE(todos.contains("BAJA/" + QString::number(baja))) << todos.join(" ").toStdString();
}

// Which clients each pick list offers: a country's (every one's with 0),
// active ones or all, business names holding a text (none with a blank one),
// invoiced ones upper-cased; document numbers trimmed, empty ones left out.
TEST_P(ClientesEnMotor, PickListsOfClientsOfferWhatTheirFilterLetsThrough)
{
    // Three clients that differ in country and state: Gama is inactive and in mixed case, to show
    // which lists skip inactive clients and which change the case.
    const int alfa = guardo_cliente("ALFA", 858);
    const int beta = guardo_cliente("BETA", 32);
    const int gama = guardo_cliente("Gama", 858, 2, "210001", true);
    // Writes with plain SQL so that the blanks around a number reach the table exactly as given.
    const auto actualizo = [&](int cod, const QString &nro, const QString &razon) {
        ejecuto(db, "update iclientes set numerodocumento = '" + nro + "', razonSocial = '" + razon +
                        "' where codigo = " + QString::number(cod));
    };
    actualizo(alfa, " 100 ", "ALFA DEL SUR");
    actualizo(beta, "  ", "BETA SUR");
    actualizo(gama, "300", "GAMA DEL SUR");
    clientes_t &k = objeto();
    k.set_facturacion(gama, true);
    const auto textos = [](const QList<OpcionClave> &opciones) {
        QStringList t;
        for (const OpcionClave &o : opciones)
            t << o.texto;
        return t;
    };
    // Used for the document numbers, where the test fixes which ones are offered but not their
    // order.
    const auto ordenados = [&](const QList<OpcionClave> &opciones) {
        QStringList t = textos(opciones);
        t.sort();
        return t;
    };
    struct Caso {
        const char *lista;
        QStringList dados, esperados;
    };
    // The first list of names includes the inactive Gama, while the options by country leave it
    // out. A blank business name applies no filter, so both active clients come back. The
    // invoicing list offers Gama although it is inactive, as GAMA.
    const Caso casos[] = {
        {"nombres_por_pais 858", k.nombres_por_pais(858), {"ALFA", "Gama"}},
        {"nombres_por_pais 0", k.nombres_por_pais(0), {"ALFA", "BETA", "Gama"}},
        {"opciones_por_pais 858", textos(k.opciones_por_pais(858)), {"ALFA"}},
        {"opciones_por_pais 0", textos(k.opciones_por_pais(0)), {"ALFA", "BETA"}},
        {"opciones_numeros_documento activos", ordenados(k.opciones_numeros_documento(false)), {"100"}},
        {"opciones_numeros_documento todos", ordenados(k.opciones_numeros_documento(true)), {"100", "300"}},
        {"opciones_por_razon_social DEL", textos(k.opciones_por_razon_social("DEL")), {"ALFA DEL SUR"}},
        {"opciones_por_razon_social blanco", textos(k.opciones_por_razon_social("  ")), {"ALFA DEL SUR", "BETA SUR"}},
        {"opciones_factura", textos(k.opciones_factura()), {"GAMA"}},
    };
    for (const Caso &c : casos)
        EXPECT_EQ(c.dados, c.esperados) << c.lista;
    // Each item keeps its client's code.
    EXPECT_EQ(k.opciones_por_pais(32).value(0).clave, QVariant(beta));
    EXPECT_EQ(k.opciones_factura().value(0).clave, QVariant(gama));
}

// ---- The tax authority's rules, without a database ----

TEST(ReglasDgi, IdentityCardNumbersKeepOnlyTheirDigitsAsANumber)
{
    // The result is a number, so leading zeros go as well as the punctuation: 0012 gives 12. A
    // text without digits gives 0, not an empty text.
    const std::pair<const char *, const char *> casos[] = {
        {"1.234.567-8", "12345678"}, {"0012", "12"}, {"ABC", "0"}, {"", "0"}, {"0", "0"}, {" 9 8 ", "98"}};
    for (const auto &[entrada, salida] : casos)
        EXPECT_EQ(normalizo_cedula_para_dgi(entrada), QString(salida)) << entrada;
}

TEST(ReglasDgi, DocumentTypeMaps)
{
    // Pairs of the code given and the type expected. Codes without an equivalent give 0, as 1 and
    // 3 do here.
    const int efact[][2] = {{6, 5}, {4, 2}, {2, 3}, {1, 0}, {0, 0}, {3, 0}};
    for (const auto &c : efact)
        EXPECT_EQ(tipo_documento_efact(c[0]), c[1]) << c[0];
    // The same derivation the loading test sees on stored clients, here without a database.
    const int dgi[][2] = {{1, 3}, {2, 2}, {3, 5}, {4, 0}, {0, 0}};
    for (const auto &c : dgi)
        EXPECT_EQ(tipo_dgi_de_tipo_documento(c[0]), c[1]) << c[0];
    // By the tax authority's type when there is one, else by the code given.
    EXPECT_TRUE(es_cedula(3, 9));
    EXPECT_FALSE(es_cedula(2, 1));
    EXPECT_TRUE(es_cedula(0, 1));
    EXPECT_TRUE(es_ruc(2, 9));
    // The tax authority's type 5 decides even though code 2 alone would count as a RUC, as the
    // next line shows.
    EXPECT_FALSE(es_ruc(5, 2));
    EXPECT_TRUE(es_ruc(0, 2));
    EXPECT_FALSE(es_ruc(0, 1));
}

TEST(ReglasDgi, AddendumLinesOf240Characters)
{
    EXPECT_TRUE(corto_adenda("").isEmpty());
    // A text of exactly 240 characters is one line, with no empty second one after it.
    EXPECT_EQ(corto_adenda(QString(240, 'x')).size(), 1);
    const QStringList l = corto_adenda(QString(500, 'x'));
    ASSERT_EQ(l.size(), 3);
    EXPECT_EQ(l[2].size(), 20);
}

TEST_P(ClientesEnMotor, ReceiverDataCheckListsWhatIsMissing)
{
    // Stands ready before the checks run, so that a dialog opened by any of them would be recorded
    // and found in the list examined below.
    DialogosGrabados d;
    clientes_t &k = objeto();
    k.inicializo();
    k.Nombre = "SIN DATOS";
    // Blanks alone count as a missing address, so it is reported together with the city and the
    // country that inicializo() left empty.
    k.Direccion = "  ";
    try {
        k.validar_datos_dgi();
        ADD_FAILURE() << "no refusal";
    } catch (const AppError &e) {
        // All that is missing comes in one message, after the client's name, and each item ends in
        // a carriage return, the last one too.
        EXPECT_EQ(e.message(),
                  "SIN DATOS : Debe indicar Direccion del Receptor\rDebe indicar Ciudad del Receptor\r"
                  "Debe indicar Pais del Receptor\r");
    }
    k.Direccion = "CALLE";
    k.ciudad = "X";
    k.Pais = 858;
    EXPECT_NO_THROW(k.validar_datos_dgi());
    EXPECT_TRUE(d.mensajes.isEmpty());  // the data class shows nothing
    k.TipoDocumento = 2;
    k.NumeroDocumento = "1.234.567-8";
    k.Normalizo_Cedula_para_DGI();
    EXPECT_EQ(k.NumeroDocumento, "12345678");
    k.TipoDocumento = 1;
    k.NumeroDocumento = "0012";
    k.Normalizo_Cedula_para_DGI();
    EXPECT_EQ(k.NumeroDocumento, "0012");
}

}  // namespace
